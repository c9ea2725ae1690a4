#pragma once

namespace wrenlib {

// Where a scroll view places content that is lower than itself, or shows first. Values other than
// these are allowed (they keep the previous placement).
enum wrVerticalAlignment : int {
    wrVerticalAlignmentTop = 0,
    wrVerticalAlignmentCenter = 1,
    wrVerticalAlignmentBottom = 2
};

}  // namespace wrenlib
