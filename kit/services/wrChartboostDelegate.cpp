/*
 * A dying delegate drops itself from the Chartboost service that points to it.
 */
#include "kit/services/wrChartboostDelegate.h"

#include "kit/services/wrChartboost.h"

namespace wrenlib {

wrChartboostDelegate::~wrChartboostDelegate() {
    wrChartboost::forgetDelegate(this);
}

} // namespace wrenlib
