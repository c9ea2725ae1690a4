#pragma once

#include "engine/base/Object.h"
#include "engine/base/Retained.h"
#include "engine/base/Size.h"
#include "engine/base/String.h"

namespace wrenlib {

// One offered art package: its name (also its directory's name) and the resolution in pixels
// its images are drawn for.
class wrArtPackageInfo : public engine::Object {
public:
    static wrArtPackageInfo* create(const char* name);

    const char* getKey() const { return m_name->getCString(); }
    void setResolution(const engine::Size& resolution) { m_resolution = resolution; }
    engine::Size getResolution() const { return m_resolution; }

    explicit wrArtPackageInfo(const char* name);

private:
    engine::Retained<engine::String> m_name;
    engine::Size m_resolution{0, 0};
};

} // namespace wrenlib
