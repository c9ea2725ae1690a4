# Identifiers and secrets chosen at build time. The defaults are harmless placeholders of the
# right form; real values come from the cache (-D...) or an untracked local file.
if(EXISTS ${CMAKE_SOURCE_DIR}/local-settings.cmake)
  include(${CMAKE_SOURCE_DIR}/local-settings.cmake)
endif()

# The game's store link and its advertising, analytics and social ids. A value of the wrong form
# stops the configuration; the message names the setting, never its value.
set(KrMarketLink "market://details?id=com.kerrow.ladybugbrain" CACHE STRING "store page link of the game")
set(KrChartboostAppId "000000000000000000000000" CACHE STRING "Chartboost application id (24 lower-case hex digits)")
set(KrChartboostAppSignature "0000000000000000000000000000000000000000" CACHE STRING
    "Chartboost application signature (40 lower-case hex digits)")
set(KrAdMobUnitId "000000000000000" CACHE STRING "AdMob unit id (15 lower-case hex digits)")
set(KrKiipAppKey "00000000000000000000000000000000" CACHE STRING "Kiip application key (32 lower-case hex digits)")
set(KrKiipAppSecret "00000000000000000000000000000000" CACHE STRING
    "Kiip application secret (32 lower-case hex digits)")
set(KrTestFlightAppToken "00000000-0000-0000-0000-000000000000" CACHE STRING
    "TestFlight application token (lower-case hex groups of 8-4-4-4-12)")
set(KrFlurryApiKey "PLACEHOLDER000000000" CACHE STRING "Flurry API key (20 upper-case letters and digits)")
set(KrLeadBoltSectionIdClouds "000000001" CACHE STRING "LeadBolt section id (9 decimal digits)")
set(KrLeadBoltSectionIdBaloons "000000002" CACHE STRING "LeadBolt section id (9 decimal digits)")
set(KrLeadBoltSectionIdBubbles "000000003" CACHE STRING "LeadBolt section id (9 decimal digits)")
set(KrLeadBoltSectionIdInterstitial "000000004" CACHE STRING "LeadBolt section id (9 decimal digits)")
set(KrLeadBoltSectionIdOffewall "000000005" CACHE STRING "LeadBolt section id (9 decimal digits)")

function(lb_check_setting name pattern)
  if(NOT "${${name}}" MATCHES "^${pattern}$")
    message(FATAL_ERROR "build setting ${name} does not have its required form")
  endif()
endfunction()
set(_hex "[0-9a-f]")
string(REPEAT "${_hex}" 24 _hex24)
string(REPEAT "${_hex}" 40 _hex40)
string(REPEAT "${_hex}" 15 _hex15)
string(REPEAT "${_hex}" 32 _hex32)
string(REPEAT "${_hex}" 8 _hex8)
string(REPEAT "${_hex}" 4 _hex4)
string(REPEAT "${_hex}" 12 _hex12)
string(REPEAT "[0-9A-Z]" 20 _flurry)
string(REPEAT "[0-9]" 9 _section)
lb_check_setting(KrMarketLink "[a-z][a-z0-9+.-]*://[!#-~]+")
lb_check_setting(KrChartboostAppId "${_hex24}")
lb_check_setting(KrChartboostAppSignature "${_hex40}")
lb_check_setting(KrAdMobUnitId "${_hex15}")
lb_check_setting(KrKiipAppKey "${_hex32}")
lb_check_setting(KrKiipAppSecret "${_hex32}")
lb_check_setting(KrTestFlightAppToken "${_hex8}-${_hex4}-${_hex4}-${_hex4}-${_hex12}")
lb_check_setting(KrFlurryApiKey "${_flurry}")
foreach(_s Clouds Baloons Bubbles Interstitial Offewall)
  lb_check_setting(KrLeadBoltSectionId${_s} "${_section}")
endforeach()
# The link may hold characters that a C string literal needs escaped.
string(REPLACE "\\" "\\\\" KrMarketLinkLiteral "${KrMarketLink}")
string(REPLACE "\"" "\\\"" KrMarketLinkLiteral "${KrMarketLinkLiteral}")
configure_file(${CMAKE_SOURCE_DIR}/game/services/KrBuildSettings.cpp.in
               ${CMAKE_BINARY_DIR}/generated/KrBuildSettings.cpp @ONLY)
set(LB_BUILD_SETTINGS_SOURCE ${CMAKE_BINARY_DIR}/generated/KrBuildSettings.cpp)
