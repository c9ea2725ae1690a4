#pragma once

#include "engine/base/Object.h"
#include "engine/base/Size.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Image;

// A GL texture holding RGBA pixels. Its content size is in points: the pixel size divided by
// the director's content scale factor at creation. Textures must be made, used and released on
// the GL thread while a GL context is current.
class Texture2D : public Object {
public:
    Texture2D();
    ~Texture2D() override;

    // Uploads the image's pixels (kept, as with initWithData); the texture is premultiplied when
    // the image is.
    bool initWithImage(Image* image);
    // Uploads RGBA pixels (rows top-down, width * height * 4 bytes). contentSize in points; a
    // zero size means pixels / content scale factor. The bytes are kept so that the texture can
    // be uploaded again after the GL context is lost.
    bool initWithData(const void* rgba, int pixelsWide, int pixelsHigh, const Size& contentSize = {},
                      bool premultiplied = true);
    // As initWithData, keeping the given bytes themselves (moved, not copied); false also when
    // they are not pixelsWide * pixelsHigh * 4 bytes.
    bool initWithPixels(std::vector<std::uint8_t>&& rgba, int pixelsWide, int pixelsHigh, const Size& contentSize = {},
                        bool premultiplied = true);

    int getPixelsWide() const { return m_pixelsWide; }
    int getPixelsHigh() const { return m_pixelsHigh; }
    Size getContentSizeInPixels() const { return Size(float(m_pixelsWide), float(m_pixelsHigh)); }
    // In points.
    const Size& getContentSize() const { return m_contentSize; }
    unsigned getName() const { return m_name; }
    bool hasPremultipliedAlpha() const { return m_premultiplied; }

    // Linear filtering (the default) / nearest filtering.
    void setAntiAliasTexParameters();
    void setAliasTexParameters();
    bool isAntiAlias() const { return m_antiAlias; }

    // The file the texture was decoded from, used to upload it again after a context loss
    // (set by the texture cache).
    void setSourcePath(const std::string& fullPath) { m_sourcePath = fullPath; }
    const std::string& getSourcePath() const { return m_sourcePath; }

    // Makes a new GL texture from the kept bytes or the source file (after the old context went
    // away: the old name is forgotten, not deleted). False when neither is available.
    bool reload();
    // Forgets the kept bytes of initWithData (when a source file can restore the texture).
    void dropKeptPixels() { m_keptPixels.clear(); m_keptPixels.shrink_to_fit(); }
    // Every texture alive now, for reloading after a context loss.
    static std::vector<Texture2D*> allTextures();

private:
    bool upload(const void* rgba, int w, int h);
    void setContentSizeFor(int pixelsWide, int pixelsHigh, const Size& contentSize);
    void applyFilter();

    unsigned m_name = 0;
    int m_pixelsWide = 0;
    int m_pixelsHigh = 0;
    Size m_contentSize;
    bool m_premultiplied = true;
    bool m_antiAlias = true;
    std::string m_sourcePath;
    std::vector<std::uint8_t> m_keptPixels;
};

} // namespace engine
