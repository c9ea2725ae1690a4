#pragma once

// Values chosen at build time (CMake cache variables of the same names). The ids and keys are
// secrets of the maker's accounts: pass them to their services only, never print or log them.
// The store link is public.

namespace kerrow {

// The game's store page.
extern const char* const KrMarketLink;
// 24 and 40 lower-case hexadecimal digits.
extern const char* const KrChartboostAppId;
extern const char* const KrChartboostAppSignature;
// 15 lower-case hexadecimal digits.
extern const char* const KrAdMobUnitId;
// 32 lower-case hexadecimal digits each.
extern const char* const KrKiipAppKey;
extern const char* const KrKiipAppSecret;
// Lower-case hexadecimal groups of 8, 4, 4, 4 and 12 digits joined by hyphens.
extern const char* const KrTestFlightAppToken;
// 20 upper-case letters and digits.
extern const char* const KrFlurryApiKey;
// Nine decimal digits each.
extern const char* const KrLeadBoltSectionIdClouds;
extern const char* const KrLeadBoltSectionIdBaloons;
extern const char* const KrLeadBoltSectionIdBubbles;
extern const char* const KrLeadBoltSectionIdInterstitial;
extern const char* const KrLeadBoltSectionIdOffewall;

} // namespace kerrow
