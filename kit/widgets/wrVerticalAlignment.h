#pragma once

namespace wrenlib {

// Where a scroll view places content that is smaller than itself, or shows first.
enum wrVerticalAlignment { wrVerticalAlignmentTop = 0, wrVerticalAlignmentCenter = 1, wrVerticalAlignmentBottom = 2 };

} // namespace wrenlib
