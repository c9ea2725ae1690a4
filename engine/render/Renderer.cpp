/*
 * Turns quads and triangles given in node space into batched GLES 2 draw calls, and keeps the
 * viewport and scissor box they are drawn with. The draw methods transform vertices on the CPU and
 * append them to one pending batch. prepare() sends that batch first when the new geometry cannot
 * join it, and flush() uploads and draws it. beginFrame() has to come before drawing, so that
 * scale, origin and projection size are current; endFrame() sends what is left. The cached GL
 * state lets flush() skip redundant calls, so it must be voided whenever other code may have
 * changed the real state.
 */
#include "engine/render/Renderer.h"

#include "engine/render/GLView.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {

// Indices are 16 bits wide, so a batch can address vertices 0 to 65535. With a larger limit the
// index casts in the draw methods would wrap and join triangles to the wrong vertices.
constexpr std::size_t kMaxVertices = 65536;
// These locations are bound before linking and used again in flush(), so both programs read the
// same vertex layout without any location lookup.
constexpr GLuint kPosition = 0, kColor = 1, kTexCoord = 2;

// u_projection holds the scale in xy and the offset in zw. flush() sets it to (2/w, 2/h, -1, -1),
// so with a design width of 960, x = 0 lands on -1, 480 on 0 and 960 on 1.
const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform vec4 u_projection;
varying lowp vec4 v_color;
varying highp vec2 v_texCoord;
void main() {
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

// Coordinates in a 2048-pixel atlas page need more than mediump's 10 bits where the GPU has it.
const char* const kTexturedFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying lowp vec4 v_color;
#ifdef GL_FRAGMENT_PRECISION_HIGH
varying highp vec2 v_texCoord;
#else
varying mediump vec2 v_texCoord;
#endif
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// Takes its colour from the vertices alone, which is why flush() can switch the texture coordinate
// array off for this program.
const char* const kColoredFragmentShader = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_FragColor = v_color;
}
)";

// Clamps before scaling, so a component above 1 saturates at 255 instead of wrapping in the cast;
// 0.5 becomes 127.5 and rounds to 128.
std::uint8_t toByte(float f) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f));
}

} // namespace

Renderer* Renderer::getInstance() {
    static Renderer* instance = new Renderer(); // lives to the end of the process
    return instance;
}

// Builds the GL objects on first use and again after resetDeviceObjects() has zeroed the names. It
// needs a current context, and both beginFrame() and flush() call it, so drawing does not depend
// on a separate setup step.
bool Renderer::ensureDeviceObjects() {
    if (m_programs[0] != 0) return true;
    if (m_deviceFailed) return false;
    const std::initializer_list<ShaderProgram::Attribute> attributes = {
        {kPosition, "a_position"}, {kColor, "a_color"}, {kTexCoord, "a_texCoord"}};
    m_programs[0] = ShaderProgram::link(kVertexShader, kTexturedFragmentShader, attributes, "Renderer");
    m_programs[1] = ShaderProgram::link(kVertexShader, kColoredFragmentShader, attributes, "Renderer");
    if (m_programs[0] == 0 || m_programs[1] == 0) {
        m_deviceFailed = true;
        return false;
    }
    for (int i = 0; i < 2; ++i) {
        m_projectionLocation[i] = glGetUniformLocation(m_programs[i], "u_projection");
    }
    // glUniform1i acts on the program in use, so the textured program is made current before its
    // sampler is pointed at texture unit 0, the unit flush() binds to. m_currentProgram is an
    // index into m_programs, not a GL name.
    glUseProgram(m_programs[0]);
    glUniform1i(glGetUniformLocation(m_programs[0], "u_texture"), 0);
    m_currentProgram = 0;
    GLuint buffers[2] = {0, 0};
    glGenBuffers(2, buffers);
    m_vertexBuffer = buffers[0];
    m_indexBuffer = buffers[1];
    m_vertices.reserve(4096);
    m_indices.reserve(6144);
    return true;
}

// The names are dropped without glDelete calls: they belonged to the old context, and in the new
// one the same numbers could name other objects. The caches go back to values that make the next
// flush() set program and texture again.
void Renderer::resetDeviceObjects() {
    m_programs[0] = m_programs[1] = 0;
    m_projectionLocation[0] = m_projectionLocation[1] = -1;
    m_vertexBuffer = m_indexBuffer = 0;
    m_deviceFailed = false;
    m_currentProgram = -1;
    m_boundTexture = ~0u;
    m_currentBlend = BlendFunc{0, 0};
    m_vertices.clear();
    m_indices.clear();
    m_batchTextureObject = nullptr;
    m_scissorStack.clear();
}

// Works out how design points map to framebuffer pixels. The results feed the projection in
// flush() and the scissor conversion in pointsToPixels(), so both follow the same mapping.
void Renderer::updateViewport() {
    GLView* view = Director::getInstance()->getOpenGLView();
    if (view != nullptr && view->getFrameSize().width > 0) {
        Size design = view->getDesignResolutionSize();
        if (design.width <= 0 || design.height <= 0) design = view->getFrameSize();
        const Rect& vp = view->getViewPortRect();
        m_scaleX = view->getScaleX() > 0 ? view->getScaleX() : 1.0f;
        m_scaleY = view->getScaleY() > 0 ? view->getScaleY() : 1.0f;
        m_designWidth = design.width;
        m_designHeight = design.height;
        if (vp.size.width > 0 && vp.size.height > 0) {
            m_originX = vp.origin.x;
            m_originY = vp.origin.y;
        } else {
            // Without a usable viewport rectangle the scaled design area is centred in the frame.
            // A 1000 x 600 frame with a 960 x 540 design at scale 1 gets the origin (20, 30).
            m_originX = (view->getFrameSize().width - design.width * m_scaleX) * 0.5f;
            m_originY = (view->getFrameSize().height - design.height * m_scaleY) * 0.5f;
        }
    } else {
        // With no sized view, one point is one pixel and the design size is taken from the
        // viewport GL has at this moment.
        GLint vp[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, vp);
        m_scaleX = m_scaleY = 1;
        m_originX = m_originY = 0;
        m_designWidth = float(vp[2]);
        m_designHeight = float(vp[3]);
    }
    glViewport(static_cast<GLint>(std::lround(m_originX)), static_cast<GLint>(std::lround(m_originY)),
               static_cast<GLsizei>(std::lround(m_designWidth * m_scaleX)),
               static_cast<GLsizei>(std::lround(m_designHeight * m_scaleY)));
}

// Geometry still pending from outside a frame is discarded here, not drawn. The clear colour is
// read at this point, so a later setClearColor() shows from the next frame on.
void Renderer::beginFrame() {
    m_vertices.clear();
    m_indices.clear();
    m_batchTextureObject = nullptr;
    m_scissorStack.clear();
    m_drawCalls = 0;
    ensureDeviceObjects();
    updateViewport();
    // glClear respects the scissor test, so a box left on would limit the clear to its own area.
    // The test has to be off before the clear below.
    setScissor(false, Rect());
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glClearColor(m_clearColor.r, m_clearColor.g, m_clearColor.b, m_clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT);
    // Other code may have touched GL state between frames.
    m_currentProgram = -1;
    m_boundTexture = ~0u;
    m_currentBlend = BlendFunc{0, 0};
}

// The flush draws a pending batch with the object names currently held, so after a lost context
// resetDeviceObjects() belongs before this call.
void Renderer::restoreDefaultState() {
    flush();
    m_scissorStack.clear();
    m_enclosingViewBox = false;
    setScissor(false, Rect());
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blending was set just above, so its cache can hold the real state. Program and texture are
    // not set here, so theirs are voided.
    m_currentBlend = BlendFunc::alphaPremultiplied();
    m_currentProgram = -1;
    m_boundTexture = ~0u;
}

// The flush comes first so that the last batch is still clipped by the box it was drawn under, and
// so that it is counted in m_drawCallsLastFrame. Boxes pushed but not popped are then dropped and
// do not reach the next frame.
void Renderer::endFrame() {
    flush();
    if (!m_scissorStack.empty()) {
        m_scissorStack.clear();
        setScissor(false, Rect());
    }
    m_drawCallsLastFrame = m_drawCalls;
}

// Must be called right before appending, with the number of vertices about to be added: the
// overflow test relies on it. Batches keep the drawing order, so textures used in the order A, B,
// A take three draw calls, not two.
void Renderer::prepare(Program program, unsigned textureName, const Texture2D* texture, const BlendFunc& blend,
                       std::size_t vertices) {
    if (!m_vertices.empty() &&
        (m_batchProgram != program || m_batchTexture != textureName || m_batchBlend != blend ||
         m_vertices.size() + vertices > kMaxVertices)) {
        flush();
    }
    m_batchProgram = program;
    m_batchTexture = textureName;
    m_batchTextureObject = texture;
    m_batchBlend = blend;
}

void Renderer::drawQuads(Texture2D* texture, const V3F_C4B_T2F_Quad* quads, std::size_t count,
                         const BlendFunc& blend, const AffineTransform& t) {
    if (texture == nullptr || texture->getName() == 0 || quads == nullptr || count == 0) return;
    // A region's coordinates run over its image: they are mapped into its page, and the batch
    // is the page's, shared by every image on it.
    const Texture2D* page = texture->getAtlasPage();
    // Scale and offset take image coordinates to page coordinates. An image 64 pixels wide at x =
    // 512 in a 2048-pixel page gives su = 0.03125 and ou = 0.25, so u = 1 becomes 0.28125. Without
    // a page, 1 and 0 leave the coordinates as they are.
    float su = 1, sv = 1, ou = 0, ov = 0;
    if (page != nullptr) {
        const float pw = float(page->getPixelsWide()), ph = float(page->getPixelsHigh());
        su = float(texture->getPixelsWide()) / pw;
        sv = float(texture->getPixelsHigh()) / ph;
        ou = float(texture->getRegionX()) / pw;
        ov = float(texture->getRegionY()) / ph;
    }
    const Texture2D* batchTexture = page != nullptr ? page : texture;
    while (count > 0) {
        // At most 16384 quads go in one round, which fills a batch exactly: the last quad starts
        // at vertex 65532 and its highest index is 65535.
        const std::size_t chunk = std::min(count, kMaxVertices / 4);
        prepare(Program::Textured, texture->getName(), batchTexture, blend, chunk * 4);
        for (std::size_t q = 0; q < chunk; ++q) {
            const auto base = static_cast<std::uint16_t>(m_vertices.size());
            const V3F_C4B_T2F* corners[4] = {&quads[q].tl, &quads[q].bl, &quads[q].tr, &quads[q].br};
            for (const V3F_C4B_T2F* c : corners) {
                const float x = c->vertices.x, y = c->vertices.y;
                m_vertices.push_back({t.a * x + t.c * y + t.tx, t.b * x + t.d * y + t.ty, c->colors.r, c->colors.g,
                                      c->colors.b, c->colors.a, ou + c->texCoords.u * su, ov + c->texCoords.v * sv});
            }
            // The corners were appended as tl, bl, tr, br, so the two triangles are tl-bl-tr and
            // tr-bl-br, sharing the diagonal.
            const std::uint16_t idx[6] = {base, std::uint16_t(base + 1), std::uint16_t(base + 2),
                                          std::uint16_t(base + 2), std::uint16_t(base + 1), std::uint16_t(base + 3)};
            m_indices.insert(m_indices.end(), idx, idx + 6);
        }
        quads += chunk;
        count -= chunk;
    }
}

void Renderer::drawColoredTriangles(const V2F_C4B_T2F* vertices, std::size_t count, const BlendFunc& blend,
                                    const AffineTransform& t) {
    if (vertices == nullptr) return;
    // Leftover vertices that make no full triangle are dropped: a count of 8 draws 6. The chunk
    // below is likewise a multiple of three, at most 65535, so no triangle is split between
    // batches.
    count -= count % 3;
    while (count > 0) {
        const std::size_t chunk = std::min(count, kMaxVertices - kMaxVertices % 3);
        prepare(Program::Colored, 0, nullptr, blend, chunk);
        for (std::size_t i = 0; i < chunk; ++i) {
            const V2F_C4B_T2F& v = vertices[i];
            const float x = v.vertices.x, y = v.vertices.y;
            m_indices.push_back(static_cast<std::uint16_t>(m_vertices.size()));
            m_vertices.push_back({t.a * x + t.c * y + t.tx, t.b * x + t.d * y + t.ty, v.colors.r, v.colors.g,
                                  v.colors.b, v.colors.a, 0, 0});
        }
        vertices += chunk;
        count -= chunk;
    }
}

void Renderer::drawSolidRect(const Point& o, const Point& d, const Color4F& color, const AffineTransform& t) {
    // Premultiplies in floating point and rounds once. The colour (1, 0.5, 0) at alpha 0.5 becomes
    // the bytes 128, 64, 0 and 128.
    const Color4B c(toByte(color.r * color.a), toByte(color.g * color.a), toByte(color.b * color.a), toByte(color.a));
    if (c.a == 0) return;
    const V2F_C4B_T2F v[6] = {{{o.x, o.y}, c, {}}, {{d.x, o.y}, c, {}}, {{d.x, d.y}, c, {}},
                              {{o.x, o.y}, c, {}}, {{d.x, d.y}, c, {}}, {{o.x, d.y}, c, {}}};
    drawColoredTriangles(v, 6, BlendFunc::alphaPremultiplied(), t);
}

void Renderer::drawRect(const Point& o, const Point& d, const Color4F& color, const AffineTransform& t,
                        float lineWidth) {
    const Color4B c(toByte(color.r * color.a), toByte(color.g * color.a), toByte(color.b * color.a), toByte(color.a));
    if (c.a == 0) return;
    // One pixel expressed in world points, using the smaller scale so that the line is at least a
    // pixel wide on both axes. At a scale of 2 this is 0.5.
    if (lineWidth <= 0) lineWidth = 1.0f / std::max(0.0001f, std::min(m_scaleX, m_scaleY));
    // Each side is a strip of the line width just inside the rectangle (in world space), so the
    // outline covers the rectangle's outermost pixels and nothing outside it.
    const Point corners[4] = {t.apply(o), t.apply({d.x, o.y}), t.apply(d), t.apply({o.x, d.y})};
    const Point centre = (corners[0] + corners[2]) * 0.5f;
    std::vector<V2F_C4B_T2F> v;
    v.reserve(24);
    for (int i = 0; i < 4; ++i) {
        const Point a = corners[i], b = corners[(i + 1) % 4];
        const Point dir = b - a;
        const float len = dir.length();
        if (len <= 0) continue;
        // The normal of the side, turned to point at the centre. The sign has to be tested because
        // a mirroring transform reverses the order of the corners.
        Point n(-dir.y / len, dir.x / len);
        if (n.dot(centre - a) < 0) n = -n;
        // Twice the distance from the side to the centre is the rectangle's full extent in that
        // direction. A line width of 10 on a rectangle 4 points high is cut to 4, so the strip
        // does not pass the opposite side.
        const float w = std::min(lineWidth, std::fabs(n.dot(centre - a)) * 2);
        const Point q[4] = {a, a + n * w, b, b + n * w};
        const int order[6] = {0, 1, 2, 2, 1, 3};
        for (int k : order) v.push_back({{q[k].x, q[k].y}, c, {}});
    }
    // The corners are already in world space, so the identity keeps the transform from being
    // applied twice.
    drawColoredTriangles(v.data(), v.size(), BlendFunc::alphaPremultiplied(), AffineTransform::identity());
}

// Sends the pending batch and empties it; with nothing pending it makes no GL call. Code that
// changes state affecting pending geometry, such as the scissor box, has to call this before the
// change.
void Renderer::flush() {
    if (m_vertices.empty()) return;
    if (!ensureDeviceObjects()) {
        // Without programs the geometry cannot be drawn, so it is discarded; kept, it would pile
        // up from call to call.
        m_vertices.clear();
        m_indices.clear();
        return;
    }
    const int program = m_batchProgram == Program::Textured ? 0 : 1;
    if (m_currentProgram != program) {
        glUseProgram(m_programs[program]);
        m_currentProgram = program;
    }
    const float w = m_designWidth > 0 ? m_designWidth : 1.0f;
    const float h = m_designHeight > 0 ? m_designHeight : 1.0f;
    // Uniforms belong to a program and the design size can change between frames, so the
    // projection is sent with each batch.
    glUniform4f(m_projectionLocation[program], 2.0f / w, 2.0f / h, -1.0f, -1.0f);
    if (m_batchProgram == Program::Textured && m_boundTexture != m_batchTexture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, m_batchTexture);
        m_boundTexture = m_batchTexture;
    }
    if (m_currentBlend != m_batchBlend) {
        if (m_batchBlend == BlendFunc::disable()) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
            glBlendFunc(m_batchBlend.src, m_batchBlend.dst);
        }
        m_currentBlend = m_batchBlend;
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(Vertex)), m_vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_indices.size() * sizeof(std::uint16_t)),
                 m_indices.data(), GL_STREAM_DRAW);
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, r)));
    if (m_batchProgram == Program::Textured) {
        glEnableVertexAttribArray(kTexCoord);
        glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, u)));
    } else {
        glDisableVertexAttribArray(kTexCoord);
    }
    // With an element buffer bound, the last argument is a byte offset into it, so nullptr means
    // its start.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_indices.size()), GL_UNSIGNED_SHORT, nullptr);
    ++m_drawCalls;
    m_vertices.clear();
    m_indices.clear();
    m_batchTextureObject = nullptr;
}

// Has to run while the GL texture still exists, because the pending batch is drawn with it here.
// For an atlas image the batch records the page, so deleting the image alone does not force a
// flush. The binding is forgotten because GL may hand the same name to a new texture.
void Renderer::textureWillBeDeleted(const Texture2D* texture) {
    if (!m_vertices.empty() && m_batchTextureObject == texture) flush();
    m_boundTexture = ~0u;
}

// Rounds the edges, not the size, so boxes that touch in points also touch in pixels. At a scale
// of 1.5 and origin 0, the spans 0 to 1 and 1 to 2 become 0 to 2 and 2 to 3, with no gap or
// overlap. A negative size, which glScissor rejects, becomes zero.
Rect Renderer::pointsToPixels(const Rect& r) const {
    const float x0 = std::round(m_originX + r.getMinX() * m_scaleX);
    const float y0 = std::round(m_originY + r.getMinY() * m_scaleY);
    const float x1 = std::round(m_originX + r.getMaxX() * m_scaleX);
    const float y1 = std::round(m_originY + r.getMaxY() * m_scaleY);
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

// Pending geometry was queued under the old box, so it has to be sent before glScissor changes it.
void Renderer::applyScissorInPoints(const Rect& worldPoints) {
    flush();
    const Rect px = pointsToPixels(worldPoints);
    glScissor(static_cast<GLint>(px.origin.x), static_cast<GLint>(px.origin.y),
              static_cast<GLsizei>(px.size.width), static_cast<GLsizei>(px.size.height));
}

// The callers in this class have flushed or cleared the batch before they get here, so turning the
// test on or off does not touch earlier geometry.
void Renderer::setScissor(bool enabled, const Rect& box) {
    // Through the GL view when there is one, so that its record of the scissor state stays true.
    GLView* view = Director::getInstance()->getOpenGLView();
    if (view != nullptr) {
        view->setScissorEnabled(enabled);
        if (enabled) view->setScissorInPoints(box.origin.x, box.origin.y, box.size.width, box.size.height);
    } else {
        flush();
        if (enabled) {
            glEnable(GL_SCISSOR_TEST);
            applyScissorInPoints(box);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
    }
}

void Renderer::pushScissor(const Rect& worldPoints) {
    flush();
    if (m_scissorStack.empty()) {
        // Code that clips through the GL view directly (a clipping scene) may have the test on
        // already: its box encloses this one and comes back when this one is popped.
        GLView* view = Director::getInstance()->getOpenGLView();
        // Read at the first push alone: from then on the view's record holds the boxes set by this
        // stack, not the one below it.
        m_enclosingViewBox = view != nullptr && view->isScissorEnabled();
        if (m_enclosingViewBox) m_viewBox = view->getScissorRect();
    }
    Rect box = worldPoints;
    // The stack stores boxes already cut to their surroundings, so the top entry is enough to clip
    // against. With 0 to 100 on top, pushing 50 to 150 stores 50 to 100. A box that misses the
    // outer one is stored with zero size, and still needs its own pop.
    const Rect* outer = !m_scissorStack.empty() ? &m_scissorStack.back() : (m_enclosingViewBox ? &m_viewBox : nullptr);
    if (outer != nullptr) {
        box = outer->intersectsRect(worldPoints) ? outer->intersection(worldPoints) : Rect(worldPoints.origin, Size(0, 0));
    }
    m_scissorStack.push_back(box);
    setScissor(true, box);
}

// Sends what was drawn inside the box before widening it. A pop on an empty stack changes no
// scissor state.
void Renderer::popScissor() {
    flush();
    if (m_scissorStack.empty()) return;
    m_scissorStack.pop_back();
    if (!m_scissorStack.empty()) {
        setScissor(true, m_scissorStack.back());
    } else if (m_enclosingViewBox) {
        setScissor(true, m_viewBox);
    } else {
        setScissor(false, Rect());
    }
}

Rect Renderer::getScissorRect() const {
    if (!m_scissorStack.empty()) return m_scissorStack.back();
    GLView* view = Director::getInstance()->getOpenGLView();
    return view != nullptr && view->isScissorEnabled() ? view->getScissorRect() : Rect();
}

} // namespace engine
