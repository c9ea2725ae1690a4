#include "game/services/KrChartboostDelegate.h"

#include "game/services/KrChartboost.h"

namespace kerrow {

KrChartboostDelegate::~KrChartboostDelegate() {
    KrChartboost::forgetDelegate(this);
}

} // namespace kerrow
