/*
 * Packs small images into shared texture pages and takes their room back. place looks for a cell
 * through reserve, page by page, and opens a page when none has room. It then uploads the image
 * with its border and hands out a slot. freeSlot returns that cell to its page, where reserve
 * looks before it turns to the shelves. A page's shelves, free cells, used height and live count
 * describe the same area and must change together.
 */
#include "engine/render/AtlasPages.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace engine {

AtlasPages* AtlasPages::getInstance() {
    static AtlasPages* instance = new AtlasPages(); // lives to the end of the process
    return instance;
}

Texture2D* AtlasPages::getPage(std::size_t index) const {
    return index < m_pages.size() ? m_pages[index].texture.get() : nullptr;
}

bool AtlasPages::reserve(Page& page, int w, int h, int& x, int& y) {
    // A given-back cell that holds the new one, the smallest that does.
    auto freed = page.freeCells.end();
    for (auto it = page.freeCells.begin(); it != page.freeCells.end(); ++it) {
        if (it->width >= w && it->height >= h &&
            (freed == page.freeCells.end() || it->width * it->height < freed->width * freed->height)) {
            freed = it;
        }
    }
    if (freed != page.freeCells.end()) {
        x = freed->x;
        y = freed->y;
        // The position is copied out first because erase invalidates the iterator. The whole cell
        // is taken, even when the new one is smaller.
        page.freeCells.erase(freed);
        return true;
    }
    // The lowest shelf that is tall enough and has the width left wastes least.
    Shelf* best = nullptr;
    for (Shelf& shelf : page.shelves) {
        if (shelf.height >= h && kPageSide - shelf.usedWidth >= w && (best == nullptr || shelf.height < best->height)) {
            best = &shelf;
        }
    }
    // A much taller shelf would waste its height: a new one fits better while there is room.
    if (best != nullptr && best->height > h + h / 2 && kPageSide - page.usedHeight >= h) best = nullptr;
    // For a cell 20 high, a shelf of height 30 is kept (20 + 10), while one of 31 was dropped
    // above if 20 free rows remain.
    if (best == nullptr) {
        if (kPageSide - page.usedHeight < h || w > kPageSide) return false;
        page.shelves.push_back(Shelf{page.usedHeight, h, 0});
        page.usedHeight += h;
        best = &page.shelves.back();
    }
    x = best->usedWidth;
    y = best->y;
    best->usedWidth += w;
    return true;
}

bool AtlasPages::openPage() {
    Retained<Texture2D> texture(new Texture2D());
    texture->release(); // the holder keeps the only reference
    const std::vector<std::uint8_t> clear(std::size_t(kPageSide) * kPageSide * 4, 0);
    if (!texture->initWithData(clear.data(), kPageSide, kPageSide, Size(), true)) return false;
    m_pages.push_back(Page{texture, {}, {}, 0, 0});
    return true;
}

bool AtlasPages::place(const void* rgba, int w, int h, Slot& out) {
    if (rgba == nullptr || w <= 0 || h <= 0 || w > kMaxPackedSide || h > kMaxPackedSide) return false;
    // A 10 x 6 image takes a 14 x 10 cell. The largest image takes 1028 x 1028, which an empty
    // page of side 2048 can hold.
    const int cellW = w + 2 * kBorder, cellH = h + 2 * kBorder;
    int x = 0, y = 0;
    Page* page = nullptr;
    for (Page& candidate : m_pages) {
        if (reserve(candidate, cellW, cellH, x, y)) {
            page = &candidate;
            break;
        }
    }
    if (page == nullptr) {
        if (!openPage() || !reserve(m_pages.back(), cellW, cellH, x, y)) return false;
        // Taken only after openPage, since adding a page may move the vector's elements.
        page = &m_pages.back();
    }

    // The image with its edge rows and columns repeated kBorder times around it.
    std::vector<std::uint8_t> cell(std::size_t(cellW) * cellH * 4);
    const auto* src = static_cast<const std::uint8_t*>(rgba);
    for (int row = 0; row < cellH; ++row) {
        // For h = 3 the seven cell rows read source rows 0, 0, 0, 1, 2, 2, 2. The corners thus
        // repeat the corner pixels.
        const int sy = std::min(std::max(row - kBorder, 0), h - 1);
        const std::uint8_t* srcRow = src + std::size_t(sy) * w * 4;
        std::uint8_t* dst = cell.data() + std::size_t(row) * cellW * 4;
        for (int i = 0; i < kBorder; ++i) {
            std::memcpy(dst + i * 4, srcRow, 4);
            std::memcpy(dst + (kBorder + w + i) * 4, srcRow + (w - 1) * 4, 4);
        }
        std::memcpy(dst + kBorder * 4, srcRow, std::size_t(w) * 4);
    }
    if (!page->texture->updateRegion(x, y, cellW, cellH, cell.data())) return false;
    ++m_uploads;
    ++page->liveSlots;
    out = Slot{page->texture.get(), x + kBorder, y + kBorder, w, h};
    return true;
}

void AtlasPages::freeSlot(const Slot& slot) {
    for (Page& page : m_pages) {
        if (page.texture.get() != slot.page) continue;
        if (page.liveSlots == 0) return;
        // With no slot left, free cells must go along with the shelves: one kept behind would
        // overlap the shelves that start again at row 0.
        if (--page.liveSlots == 0) {
            page.shelves.clear();
            page.freeCells.clear();
            page.usedHeight = 0;
        } else {
            page.freeCells.push_back(
                Cell{slot.x - kBorder, slot.y - kBorder, slot.width + 2 * kBorder, slot.height + 2 * kBorder});
        }
        return;
    }
}

} // namespace engine
