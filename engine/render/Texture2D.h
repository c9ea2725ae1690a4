#pragma once

#include "engine/base/Object.h"
#include "engine/base/Retained.h"
#include "engine/base/Size.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Image;

// A GL texture holding RGBA pixels. Its content size is in points: the pixel size divided by
// the director's content scale factor at creation. Textures must be made, used and released on
// the GL thread while a GL context is current.
//
// A texture may be a region of a shared atlas page (see AtlasPages): its sizes are the image's
// and texture coordinates given for it run over the image as usual; the renderer maps them into
// the page and batches by the page. Its GL name is the page's.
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

    // A premultiplied texture of transparent black pixels (kept, to be filled by updateRegion).
    bool initBlank(int pixelsWide, int pixelsHigh);
    // Copies premultiplied RGBA pixels into a shared atlas page when the image is small enough
    // for one (the texture becomes a region of the page), else uploads them as initWithDataUnkept
    // does (and for a texture set to nearest filtering). A region keeps no pixels of its own:
    // the page keeps them. For textures of files, which the file restores.
    bool initWithDataPacked(const void* rgba, int pixelsWide, int pixelsHigh);
    // As initWithData, keeping no copy of the bytes: for a texture that its source file restores.
    bool initWithDataUnkept(const void* rgba, int pixelsWide, int pixelsHigh);

    int getPixelsWide() const { return m_pixelsWide; }
    int getPixelsHigh() const { return m_pixelsHigh; }
    Size getContentSizeInPixels() const { return Size(float(m_pixelsWide), float(m_pixelsHigh)); }
    // In points.
    const Size& getContentSize() const { return m_contentSize; }
    // The GL texture holding the pixels: the page's for a region.
    unsigned getName() const { return m_page ? m_page->m_name : m_name; }

    // The page a region lies in (null for a texture of its own) and the region's top-left pixel
    // in it.
    Texture2D* getAtlasPage() const { return m_page.get(); }
    int getRegionX() const { return m_regionX; }
    int getRegionY() const { return m_regionY; }

    bool hasPremultipliedAlpha() const { return m_premultiplied; }

    // Replaces a w x h rectangle of the pixels, its top-left corner at (x, y) (rows top-down,
    // w * h * 4 bytes in the texture's alpha form). Kept pixels are updated too, so the new
    // content survives a context loss. Nothing pending is flushed, so that filling free room of
    // a texture does not break the batch that draws from it: quads of this frame already handed
    // to the renderer see the new pixels too. A region leaves its page first (its border would
    // no longer repeat its edges). False when the rectangle is not inside the texture.
    bool updateRegion(int x, int y, int w, int h, const void* rgba);

    // Linear filtering (the default) / nearest filtering. Nearest filtering moves a region out
    // of its page into a texture of its own (a page is filtered linearly for all its images).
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
    void dropKeptPixels() { m_keptPixels.reset(); }
    // Every texture alive now, for reloading after a context loss.
    static std::vector<Texture2D*> allTextures();

private:
    bool upload(const void* rgba, int w, int h);
    // Gives a region's pixels a texture of its own; false when they cannot be had.
    bool leavePage();
    // Returns a region's room to its page; the texture is no longer a region.
    void giveBackRegion();
    // Keeps a copy of the pixels of the current size (zeros when rgba is null); false when
    // there is no memory for it.
    bool keepPixels(const void* rgba);
    void setContentSizeFor(int pixelsWide, int pixelsHigh, const Size& contentSize);
    void applyFilter();

    unsigned m_name = 0;
    int m_pixelsWide = 0;
    int m_pixelsHigh = 0;
    Size m_contentSize;
    bool m_premultiplied = true;
    bool m_antiAlias = true;
    std::string m_sourcePath;
    struct FreeBytes {
        void operator()(std::uint8_t* bytes) const { std::free(bytes); }
    };
    // m_pixelsWide * m_pixelsHigh * 4 bytes or null. From calloc, so that the rows of a blank
    // page that nothing was written to stay untouched zero memory.
    std::unique_ptr<std::uint8_t, FreeBytes> m_keptPixels;
    Retained<Texture2D> m_page; // set for a region
    int m_regionX = 0, m_regionY = 0;
};

} // namespace engine
