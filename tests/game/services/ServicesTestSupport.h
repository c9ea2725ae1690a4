#pragma once

// Loads the service fixtures' localisation (en, de, and "xx", a hostile table) for one test.

#include "kit/resources/wrLocalizationManager.h"

#include <gtest/gtest.h>

#include <string>

namespace servicestest {

inline std::string fixture(const std::string& relative) {
    return std::string(LB_TEST_FIXTURES) + "/services/" + relative;
}

inline void loadLocalization(const char* language = "en") {
    wrenlib::wrLocalizationManager* manager = wrenlib::wrLocalizationManager::getInstance();
    ASSERT_TRUE(manager->loadLocalization(fixture("loc/config.json").c_str()));
    if (std::string(language) != "en") {
        ASSERT_TRUE(manager->setCurrentLanguage(language));
    }
}

} // namespace servicestest
