/*
 * Hands out one process-wide settings object, built on first use.
 */
#include "engine/render/Configuration.h"

namespace engine {

Configuration* Configuration::getInstance() {
    static Configuration configuration;
    return &configuration;
}

} // namespace engine
