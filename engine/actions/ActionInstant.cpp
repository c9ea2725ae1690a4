#include "engine/actions/ActionInstant.h"

namespace engine {

void ActionInstant::step(float) { update(1); }

} // namespace engine
