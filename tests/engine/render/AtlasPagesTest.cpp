/*
 * Tests the packing of images into shared texture pages by drawing the pages and reading the frame
 * back. Generated images go in through place(), and expectCell() draws a slot with its border and
 * compares each visible pixel with the source image. AtlasPages is a singleton whose pages and
 * counters carry over between tests, so the tests compare against counts taken beforehand. The
 * fixture remembers the slots it was given and frees them in TearDown.
 */
#include "tests/support/GLTestFixture.h"

#include "engine/render/AtlasPages.h"

#include <tuple>

using namespace engine;

namespace {

// Draws a pixel rectangle of a texture at 1:1 with its bottom-left corner at the node's origin.
class TextureWindow : public Node {
public:
    // The rectangle is in texture pixels counted from the top-left, the way slots give their
    // position. The texture is not retained, so it must outlive the node.
    TextureWindow(Texture2D* texture, int x, int y, int w, int h) : m_texture(texture), m_x(x), m_y(y), m_w(w), m_h(h) {}
    void draw() override {
        const float tw = float(m_texture->getPixelsWide()), th = float(m_texture->getPixelsHigh());
        // Pixel edges become fractions of the texture: on a 256 pixel side, x = 64 and w = 32 give
        // u from 0.25 to 0.375. The top row has the smaller v, so v0 goes to the upper corners
        // below.
        const float u0 = m_x / tw, u1 = (m_x + m_w) / tw, v0 = m_y / th, v1 = (m_y + m_h) / th;
        // White leaves the texture's colours as they are, which the pixel comparison depends on.
        const Color4B white(255, 255, 255, 255);
        V3F_C4B_T2F_Quad q;
        q.tl = {{0, float(m_h), 0}, white, {u0, v0}};
        q.bl = {{0, 0, 0}, white, {u0, v1}};
        q.tr = {{float(m_w), float(m_h), 0}, white, {u1, v0}};
        q.br = {{float(m_w), 0, 0}, white, {u1, v1}};
        Renderer::getInstance()->drawQuads(m_texture, &q, 1, BlendFunc::alphaPremultiplied(), getDrawTransform());
    }

private:
    Texture2D* m_texture;
    int m_x, m_y, m_w, m_h;
};

// Opaque pixels that differ at every position (rows top-down).
std::vector<std::uint8_t> pattern(int w, int h, int seed) {
    std::vector<std::uint8_t> rgba(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = rgba.data() + (std::size_t(y) * w + x) * 4;
            // The sums wrap at 256: x = 23 with seed 4 gives 253 + 200 = 453, stored as 197. A
            // step of one pixel changes red by 11 and green by 13, far beyond the tolerance of 1
            // in expectCell(), so a shifted cell shows. The seed tells images of equal size apart.
            p[0] = std::uint8_t(x * 11 + seed * 50);
            p[1] = std::uint8_t(y * 13 + seed * 30);
            p[2] = std::uint8_t((x + y) * 7 + seed);
            // Full alpha makes straight and premultiplied colours the same, so blending writes the
            // values unchanged.
            p[3] = 255;
        }
    }
    return rgba;
}

// w is the row length of the image. There is no bounds check; expectCell() clamps the position
// first.
Color4B at(const std::vector<std::uint8_t>& rgba, int w, int x, int y) {
    const std::uint8_t* p = rgba.data() + (std::size_t(y) * w + x) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

} // namespace

class AtlasPagesTest : public GLTestFixture {
protected:
    void TearDown() override {
        for (const AtlasPages::Slot& slot : m_slots) pages()->freeSlot(slot);
        GLTestFixture::TearDown();
    }
    AtlasPages* pages() { return AtlasPages::getInstance(); }
    // Records the slot for TearDown, but just on success, since a refused image leaves nothing to
    // free.
    bool place(const std::vector<std::uint8_t>& rgba, int w, int h, AtlasPages::Slot& out) {
        if (!pages()->place(rgba.data(), w, h, out)) return false;
        m_slots.push_back(out);
        return true;
    }
    // Draws the slot with its border at (1, 1) and checks every pixel of it against the image
    // with its edges repeated. A cell larger than the frame is checked at its top-left corner,
    // or at its bottom-right one.
    void expectCell(const AtlasPages::Slot& slot, const std::vector<std::uint8_t>& rgba, bool bottomRight = false) {
        const int b = AtlasPages::kBorder;
        const int cw = slot.width + 2 * b, ch = slot.height + 2 * b;
        // Leaves one frame pixel free on every side of the window, which is drawn at (1, 1).
        const int ww = std::min(cw, kWidth - 2), wh = std::min(ch, kHeight - 2);
        const int ox = bottomRight ? cw - ww : 0, oy = bottomRight ? ch - wh : 0; // window in the cell
        m_scene->removeAllChildren();
        // slot.x and slot.y point at the image itself, so the border is subtracted to reach the
        // corner of the cell.
        auto* window = new TextureWindow(slot.page, slot.x - b + ox, slot.y - b + oy, ww, wh);
        window->autorelease();
        window->setPosition(Point(1, 1));
        m_scene->addChild(window);
        drawFrame();
        int wrong = 0;
        for (int row = 0; row < wh; ++row) {
            for (int col = 0; col < ww; ++col) {
                // Clamping yields the repeated edge: for an image 20 wide, columns left of it read
                // column 0 and columns right of it read column 19.
                const int sx = std::clamp(ox + col - b, 0, slot.width - 1);
                const int sy = std::clamp(oy + row - b, 0, slot.height - 1);
                // Row 0 of the window is its top: the highest GL row of it.
                const auto near = colorNear(pixel(1 + col, wh - row), at(rgba, slot.width, sx, sy), 1);
                // Counts every mismatch but describes the first three, so one misplaced cell does
                // not flood the output.
                if (!near && ++wrong <= 3) {
                    ADD_FAILURE() << "cell pixel " << ox + col << "," << oy + row << " of a " << slot.width << "x"
                                  << slot.height << " image: " << near.message();
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
    // Slots the test still holds. A test that frees one itself must take it out of here, or
    // TearDown would free it a second time.
    std::vector<AtlasPages::Slot> m_slots;
};

TEST_F(AtlasPagesTest, PlacesImagesApartWithTheirEdgesRepeatedAround) {
    // The sizes mix thin, tall and single-pixel images, and 20 x 12 comes twice with different
    // seeds, so mixing up the two would show.
    const std::vector<std::pair<int, int>> sizes = {{20, 12}, {1, 1}, {7, 30}, {33, 5}, {20, 12}, {16, 16}, {3, 40}};
    const std::size_t uploadsBefore = pages()->getUploadCount();
    std::vector<std::vector<std::uint8_t>> images;
    std::vector<AtlasPages::Slot> slots;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const auto [w, h] = sizes[i];
        images.push_back(pattern(w, h, int(i)));
        AtlasPages::Slot slot;
        ASSERT_TRUE(place(images.back(), w, h, slot)) << w << "x" << h;
        ASSERT_NE(slot.page, nullptr);
        EXPECT_EQ(slot.page->getPixelsWide(), AtlasPages::kPageSide);
        EXPECT_EQ(slot.page->getPixelsHigh(), AtlasPages::kPageSide);
        EXPECT_EQ(std::tie(slot.width, slot.height), std::tie(w, h));
        EXPECT_GE(slot.x, AtlasPages::kBorder);
        EXPECT_GE(slot.y, AtlasPages::kBorder);
        EXPECT_LE(slot.x + w + AtlasPages::kBorder, AtlasPages::kPageSide);
        EXPECT_LE(slot.y + h + AtlasPages::kBorder, AtlasPages::kPageSide);
        slots.push_back(slot);
    }
    EXPECT_EQ(pages()->getUploadCount(), uploadsBefore + sizes.size());
    // No two cells (border included) on one page overlap.
    const int b = AtlasPages::kBorder;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        for (std::size_t j = i + 1; j < slots.size(); ++j) {
            const auto& p = slots[i];
            const auto& q = slots[j];
            // Cells may touch but not overlap. With a border of 1, an image at x = 1 and 20 wide
            // has a cell ending at 22, so a neighbour to its right may start at x = 23.
            const bool apart = p.page != q.page || p.x + p.width + b <= q.x - b || q.x + q.width + b <= p.x - b ||
                               p.y + p.height + b <= q.y - b || q.y + q.height + b <= p.y - b;
            EXPECT_TRUE(apart) << "cells " << i << " and " << j << " overlap";
        }
    }
    // Drawn after all the images are placed, so an upload that spills into an earlier cell is
    // caught.
    for (std::size_t i = 0; i < slots.size(); ++i) expectCell(slots[i], images[i]);
}

TEST_F(AtlasPagesTest, OpensAPageWhenNoneHasRoom) {
    // A cell of the largest packed side takes more than half a page each way: one per page.
    const int side = AtlasPages::kMaxPackedSide;
    const std::vector<std::uint8_t> big = pattern(side, side, 3);
    const std::size_t before = pages()->getPageCount();
    // Each existing page can take at most one such cell, so two more images than pages force new
    // pages to open, even if the old ones are empty.
    std::vector<AtlasPages::Slot> slots(before + 2);
    for (auto& slot : slots) ASSERT_TRUE(place(big, side, side, slot));
    for (std::size_t i = 0; i < slots.size(); ++i) {
        for (std::size_t j = i + 1; j < slots.size(); ++j) EXPECT_NE(slots[i].page, slots[j].page);
    }
    EXPECT_GE(pages()->getPageCount(), slots.size());
    EXPECT_GT(pages()->getPageCount(), before);
    expectCell(slots.back(), big);
    expectCell(slots.back(), big, true);

    // Giving every slot back empties the pages: the same images fit again without a new page.
    const std::size_t opened = pages()->getPageCount();
    // slots keeps its old values, but m_slots has to be emptied after the freeing; the second
    // round of place() fills it again.
    for (const auto& slot : m_slots) pages()->freeSlot(slot);
    m_slots.clear();
    for (auto& slot : slots) ASSERT_TRUE(place(big, side, side, slot));
    EXPECT_EQ(pages()->getPageCount(), opened);
}

TEST_F(AtlasPagesTest, RefusesEmptyAndTooLargeImages) {
    const int max = AtlasPages::kMaxPackedSide;
    // Large enough for the biggest refused shape, (max + 1) x 4 pixels of 4 bytes, so a wrongly
    // accepted image would still be read within the buffer.
    const std::vector<std::uint8_t> pixels(std::size_t(max + 1) * 4 * 4, 255);
    const std::size_t uploads = pages()->getUploadCount();
    const std::vector<std::pair<int, int>> refused = {{0, 4}, {4, 0}, {-1, 4}, {max + 1, 4}, {4, max + 1}};
    for (const auto& [w, h] : refused) {
        AtlasPages::Slot slot;
        EXPECT_FALSE(pages()->place(pixels.data(), w, h, slot)) << w << "x" << h;
        EXPECT_EQ(slot.page, nullptr);
    }
    AtlasPages::Slot none;
    EXPECT_FALSE(pages()->place(nullptr, 4, 4, none));
    EXPECT_EQ(pages()->getUploadCount(), uploads);
    // The limit is inclusive: a side of exactly max is accepted.
    AtlasPages::Slot longest;
    EXPECT_TRUE(place(std::vector<std::uint8_t>(std::size_t(max) * 4, 255), max, 1, longest));
}

TEST_F(AtlasPagesTest, GivenBackRoomIsReused) {
    const std::vector<std::uint8_t> a = pattern(37, 23, 1), c = pattern(37, 23, 2);
    AtlasPages::Slot first, keep, again;
    ASSERT_TRUE(place(a, 37, 23, first));
    ASSERT_TRUE(place(a, 37, 23, keep)); // keeps the page in use
    pages()->freeSlot(first);
    // first was recorded first, so it is the front entry. Left in place, it would make TearDown
    // free the spot that again now holds.
    m_slots.erase(m_slots.begin());
    ASSERT_TRUE(place(c, 37, 23, again));
    // The same size must get exactly the freed spot back. The new image has another seed, so
    // leftover pixels of the old one would fail the check below.
    EXPECT_EQ(std::tie(again.page, again.x, again.y), std::tie(first.page, first.x, first.y));
    expectCell(again, c);
    expectCell(keep, a);
}

TEST_F(AtlasPagesTest, PagesKeepTheirPixelsThroughARecreatedContext) {
    const std::vector<std::uint8_t> image = pattern(24, 18, 4);
    AtlasPages::Slot slot;
    ASSERT_TRUE(place(image, 24, 18, slot));
    expectCell(slot, image);
    // The slot is used again without a new place(), so the page object must survive and get a
    // texture holding the old pixels.
    ASSERT_TRUE(m_view->recreateContext());
    EXPECT_NE(slot.page->getName(), 0u);
    expectCell(slot, image);
    // Images placed after the loss land in the restored pages and show too.
    const std::vector<std::uint8_t> later = pattern(9, 9, 5);
    AtlasPages::Slot next;
    ASSERT_TRUE(place(later, 9, 9, next));
    expectCell(next, later);
    // Checks the first image once more, since the later upload went in after the restore and must
    // not have disturbed it.
    expectCell(slot, image);
}
