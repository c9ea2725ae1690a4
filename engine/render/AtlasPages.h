#pragma once

#include "engine/base/Retained.h"
#include "engine/render/Texture2D.h"

#include <cstddef>
#include <vector>

namespace engine {

// Shared texture pages that small images are copied into, so that quads of different images
// can go out in one draw call. Pages are ordinary textures (premultiplied RGBA, linear
// filtering) that keep their pixels, so the context-loss reload restores them like any other.
// Texture coordinates in a page are page coordinates: pixel / kPageSide, v = 0 the top row.
// GL thread only; a singleton that lives to the end of the process.
class AtlasPages {
public:
    static AtlasPages* getInstance();

    static constexpr int kPageSide = 2048;      // pixels
    static constexpr int kMaxPackedSide = 1024; // larger images are not packed
    static constexpr int kBorder = 2;           // pixels around each image repeating its edges

    // A pixel rectangle in a page (the image itself, without its border). The page is borrowed:
    // the set keeps it.
    struct Slot {
        Texture2D* page = nullptr;
        int x = 0, y = 0, width = 0, height = 0;
    };

    // Copies w x h premultiplied RGBA pixels (rows top-down) into free room on a page (opening
    // a new page when none has room), with a border of kBorder pixels repeating the image's
    // edge pixels so that linear filtering does not bleed in neighbours. False when w or h is 0
    // or above kMaxPackedSide, or GL fails.
    bool place(const void* rgba, int w, int h, Slot& out);

    // Gives the slot's room back for later images (its page stays). A page whose slots are all
    // given back is emptied for reuse.
    void freeSlot(const Slot& slot);

    std::size_t getPageCount() const { return m_pages.size(); }
    // Sub-image uploads since start.
    std::size_t getUploadCount() const { return m_uploads; }
    // The page at the index (in opening order); null past the end.
    Texture2D* getPage(std::size_t index) const;

private:
    AtlasPages() = default;

    // A row of images of at most its height, filled from the left.
    struct Shelf {
        int y = 0, height = 0, usedWidth = 0;
    };
    // A cell (image and border) given back.
    struct Cell {
        int x = 0, y = 0, width = 0, height = 0;
    };
    struct Page {
        Retained<Texture2D> texture;
        std::vector<Shelf> shelves;
        std::vector<Cell> freeCells;
        int usedHeight = 0; // rows below the last shelf are free
        std::size_t liveSlots = 0;
    };
    // Finds room for a w x h cell (border included) on the page; false when there is none.
    static bool reserve(Page& page, int w, int h, int& x, int& y);
    bool openPage();

    std::vector<Page> m_pages;
    std::size_t m_uploads = 0;
};

} // namespace engine
