#pragma once

namespace wrenlib {

// Where a scroll view places content that is narrower than itself, or shows first.
enum wrHorizontalAlignment {
    wrHorizontalAlignmentLeft = 0,
    wrHorizontalAlignmentCenter = 1,
    wrHorizontalAlignmentRight = 2
};

} // namespace wrenlib
