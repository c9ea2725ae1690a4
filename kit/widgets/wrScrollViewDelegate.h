#pragma once

#include "engine/base/Point.h"

namespace wrenlib {

class wrScrollView;

// Told after every change of a scroll view's content position.
class wrScrollViewDelegate {
public:
    // relative: the content's position divided by the content node's own size (0 where that
    // size is 0).
    virtual void scrollViewDidScroll(const engine::Point& /*relative*/, wrScrollView* /*view*/) {}

protected:
    ~wrScrollViewDelegate() = default;
};

}  // namespace wrenlib
