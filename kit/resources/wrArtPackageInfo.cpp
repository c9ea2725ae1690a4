/*
 * Pairs a package name with a resolution that stays (0, 0) until set; a null name becomes empty
 * text.
 */
#include "kit/resources/wrArtPackageInfo.h"

namespace wrenlib {

wrArtPackageInfo::wrArtPackageInfo(const char* name) : m_name(engine::String::create(name ? name : "")) {}

wrArtPackageInfo* wrArtPackageInfo::create(const char* name) {
    auto* info = new wrArtPackageInfo(name);
    info->autorelease();
    return info;
}

} // namespace wrenlib
