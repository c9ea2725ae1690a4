/*
 * Checks the constants of the service settings without contacting a service: each value must match
 * a regular expression for its form as a whole, and the section ids must differ from one another,
 * since an id entered twice would still pass the check of its form.
 */
#include "game/services/KrBuildSettings.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

TEST(KrBuildSettings, ValuesHaveTheirForms) {
    struct Case {
        const char* name;
        const char* value;
        const char* pattern;
    };
    // The link needs a lower-case scheme, "://" and then at least one printable ASCII character,
    // with spaces and double quotes excluded.
    const Case cases[] = {
        {"KrMarketLink", kerrow::KrMarketLink, "[a-z][a-z0-9+.-]*://[!#-~]+"},
        {"KrChartboostAppId", kerrow::KrChartboostAppId, "[0-9a-f]{24}"},
        {"KrChartboostAppSignature", kerrow::KrChartboostAppSignature, "[0-9a-f]{40}"},
        {"KrAdMobUnitId", kerrow::KrAdMobUnitId, "[0-9a-f]{15}"},
        {"KrKiipAppKey", kerrow::KrKiipAppKey, "[0-9a-f]{32}"},
        {"KrKiipAppSecret", kerrow::KrKiipAppSecret, "[0-9a-f]{32}"},
        {"KrTestFlightAppToken", kerrow::KrTestFlightAppToken, "[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"},
        {"KrFlurryApiKey", kerrow::KrFlurryApiKey, "[0-9A-Z]{20}"},
        {"KrLeadBoltSectionIdClouds", kerrow::KrLeadBoltSectionIdClouds, "[0-9]{9}"},
        {"KrLeadBoltSectionIdBaloons", kerrow::KrLeadBoltSectionIdBaloons, "[0-9]{9}"},
        {"KrLeadBoltSectionIdBubbles", kerrow::KrLeadBoltSectionIdBubbles, "[0-9]{9}"},
        {"KrLeadBoltSectionIdInterstitial", kerrow::KrLeadBoltSectionIdInterstitial, "[0-9]{9}"},
        {"KrLeadBoltSectionIdOffewall", kerrow::KrLeadBoltSectionIdOffewall, "[0-9]{9}"},
    };
    for (const Case& c : cases) {
        // A null value ends the test here, because building a std::string from null is undefined;
        // a wrong form is recorded and the loop goes on.
        ASSERT_NE(c.value, nullptr) << c.name;
        // The message names the setting only: the values are secrets.
        EXPECT_TRUE(std::regex_match(std::string(c.value), std::regex(c.pattern))) << c.name << " has the wrong form";
    }
}

TEST(KrBuildSettings, SectionIdsDiffer) {
    const std::string ids[] = {kerrow::KrLeadBoltSectionIdClouds, kerrow::KrLeadBoltSectionIdBaloons,
                               kerrow::KrLeadBoltSectionIdBubbles, kerrow::KrLeadBoltSectionIdInterstitial,
                               kerrow::KrLeadBoltSectionIdOffewall};
    // j starts after i, so the five ids give ten pairs, each compared once.
    for (std::size_t i = 0; i < std::size(ids); ++i)
        for (std::size_t j = i + 1; j < std::size(ids); ++j) EXPECT_NE(ids[i], ids[j]) << i << " " << j;
}
