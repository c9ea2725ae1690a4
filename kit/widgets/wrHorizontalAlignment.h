#pragma once

namespace wrenlib {

// Where a scroll view places content that is narrower than itself, or shows first. Values other
// than these are allowed (they keep the previous placement).
enum wrHorizontalAlignment : int {
    wrHorizontalAlignmentLeft = 0,
    wrHorizontalAlignmentCenter = 1,
    wrHorizontalAlignmentRight = 2
};

}  // namespace wrenlib
