# Identifiers and secrets chosen at build time. The defaults are harmless placeholders of the
# right form; real values come from the cache (-D...) or an untracked local file.
if(EXISTS ${CMAKE_SOURCE_DIR}/local-settings.cmake)
  include(${CMAKE_SOURCE_DIR}/local-settings.cmake)
endif()
