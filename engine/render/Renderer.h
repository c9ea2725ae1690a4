#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/V3F_C4B_T2F_Quad.h"

#include <cstdint>
#include <vector>

namespace engine {

class Texture2D;

// The GLES 2 renderer. Nodes hand it quads and triangles in their own space together with their
// draw transform (node to world, in design points); it transforms them on the CPU, projects the
// design area onto the GL view, and batches consecutive geometry with the same texture, blend
// function and shader into one draw call. A batch goes out when that state changes, when the
// scissor box changes and at the end of the frame. GL thread only; a context must be current.
class Renderer : public RenderBackend {
public:
    static Renderer* getInstance();

    // RenderBackend: the director calls these around the scene's visit. beginFrame sets the
    // viewport and projection from the director's GL view and clears the frame.
    void beginFrame() override;
    void endFrame() override;
    // Sends what is pending, then sets the GL state the renderer starts from (premultiplied
    // blending on, no scissor, depth test and culling off) and forgets what it believed was
    // bound, so the next batch sets everything again.
    void restoreDefaultState() override;

    // Textured quads; colours are used as given (premultiplied for premultiplied textures).
    void drawQuads(Texture2D* texture, const V3F_C4B_T2F_Quad* quads, std::size_t count,
                   const BlendFunc& blend, const AffineTransform& transform);
    // Untextured triangles (count vertices, three per triangle); colours as given.
    void drawColoredTriangles(const V2F_C4B_T2F* vertices, std::size_t count, const BlendFunc& blend,
                              const AffineTransform& transform);
    // A filled rectangle between two corners in the node's space; the colour is straight alpha
    // and is premultiplied here (drawn with the premultiplied blend function).
    void drawSolidRect(const Point& origin, const Point& destination, const Color4F& color,
                       const AffineTransform& transform);
    // The outline of that rectangle, drawn just inside it; lineWidth in world points (0: one
    // pixel). With drawSolidRect this is the debug rectangle of a node.
    void drawRect(const Point& origin, const Point& destination, const Color4F& color,
                  const AffineTransform& transform, float lineWidth = 0);

    // Sends the pending batch.
    void flush();

    // Restricts drawing to a rectangle in world points, intersected with the enclosing box (a
    // box that does not overlap it draws nothing). Pairs with popScissor, which restores the
    // enclosing box or switches the test off. A scissor set on the GL view directly
    // (setScissorEnabled + setScissorInPoints) before the first push counts as the enclosing box.
    void pushScissor(const Rect& worldPoints);
    void popScissor();
    bool isScissorActive() const { return !m_scissorStack.empty(); }
    // The current box in world points (zero when none); includes a box set on the GL view.
    Rect getScissorRect() const;
    // Applies a box in world points directly (the GL view's scissor setter ends here).
    void applyScissorInPoints(const Rect& worldPoints);

    // World points to framebuffer pixels with the current viewport.
    Rect pointsToPixels(const Rect& points) const;
    float getPointScaleX() const { return m_scaleX; }
    float getPointScaleY() const { return m_scaleY; }

    // Draw calls sent since the frame began, and in the last finished frame.
    unsigned getDrawCalls() const { return m_drawCalls; }
    unsigned getDrawCallsLastFrame() const { return m_drawCallsLastFrame; }

    void setClearColor(const Color4F& color) { m_clearColor = color; }
    const Color4F& getClearColor() const { return m_clearColor; }

    // Called by textures; flushes a batch that uses the texture / forgets the cached binding.
    void textureWillBeDeleted(const Texture2D* texture);
    void textureBindingChanged() { m_boundTexture = ~0u; }

    // After the GL context was lost and re-created: forgets every GL object of the old context
    // (they are rebuilt on the next draw) and any pending geometry.
    void resetDeviceObjects();

private:
    Renderer() = default;
    enum class Program { Textured, Colored };
    struct Vertex {
        float x, y;
        std::uint8_t r, g, b, a;
        float u, v;
    };
    void prepare(Program program, unsigned textureName, const Texture2D* texture, const BlendFunc& blend,
                 std::size_t vertices);
    bool ensureDeviceObjects();
    void updateViewport();
    void setScissor(bool enabled, const Rect& box);

    // GL objects (0 until made)
    unsigned m_programs[2] = {0, 0};
    int m_projectionLocation[2] = {-1, -1};
    unsigned m_vertexBuffer = 0;
    unsigned m_indexBuffer = 0;
    bool m_deviceFailed = false;

    // cached GL state
    int m_currentProgram = -1;
    unsigned m_boundTexture = ~0u;
    BlendFunc m_currentBlend{0, 0};

    // pending batch
    Program m_batchProgram = Program::Textured;
    unsigned m_batchTexture = 0;
    const Texture2D* m_batchTextureObject = nullptr;
    BlendFunc m_batchBlend;
    std::vector<Vertex> m_vertices;
    std::vector<std::uint16_t> m_indices;

    // viewport: pixels per point and the pixel position of the design origin
    float m_scaleX = 1, m_scaleY = 1;
    float m_originX = 0, m_originY = 0;
    float m_designWidth = 0, m_designHeight = 0;
    std::vector<Rect> m_scissorStack;
    bool m_enclosingViewBox = false; // the GL view's scissor was on below the stack
    Rect m_viewBox;
    Color4F m_clearColor{0, 0, 0, 1};

    unsigned m_drawCalls = 0;
    unsigned m_drawCallsLastFrame = 0;
};

} // namespace engine
