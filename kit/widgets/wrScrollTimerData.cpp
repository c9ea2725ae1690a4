/*
 * Creates an autoreleased, stopped pair whose timer must still be set.
 */
#include "kit/widgets/wrScrollTimerData.h"

namespace wrenlib {

wrScrollTimerData* wrScrollTimerData::create() {
    auto* data = new wrScrollTimerData();
    data->autorelease();
    return data;
}

} // namespace wrenlib
