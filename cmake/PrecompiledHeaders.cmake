# Precompiled headers for the libraries and the test binaries. Most of a translation unit's compile time
# here went to parsing the standard library, fmt and GoogleTest again in every file (about 2 s of a test
# file's 3.4 s); one precompiled set per kind is built once and reused by every target of that kind.
# Off by default: the release and fuzz presets compile every file on its own includes alone, so a file
# that forgets an include it uses still fails to build there.
option(MACARON_PCH "Use precompiled headers (the presets test.sh builds turn this on)" OFF)

set(MACARON_PCH_STD_HEADERS
    <algorithm> <array> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <filesystem> <functional> <limits>
    <map> <memory> <optional> <set> <string> <string_view> <unordered_map> <utility> <vector>
    <fmt/format.h>)

if(MACARON_PCH)
  # One anchor target per kind; every other target reuses its precompiled header. A reused header only
  # fits targets built with the same flags, so the anchors get the same warnings as everyone.
  add_library(macaron_pch_std STATIC ${PROJECT_SOURCE_DIR}/cmake/pch/anchor.cpp)
  target_link_libraries(macaron_pch_std PRIVATE fmt::fmt)
  target_precompile_headers(macaron_pch_std PRIVATE ${MACARON_PCH_STD_HEADERS})
  macaron_target_settings(macaron_pch_std)
endif()

# macaron_precompiled_headers(TARGET): the standard set for a library or program.
function(macaron_precompiled_headers target)
  if(MACARON_PCH)
    target_precompile_headers(${target} REUSE_FROM macaron_pch_std)
  endif()
endfunction()

# macaron_test_precompiled_headers(TARGET): the standard set and GoogleTest, for a test binary. Call after
# find_package(GTest).
function(macaron_test_precompiled_headers target)
  if(MACARON_PCH)
    if(NOT TARGET macaron_pch_tests)
      add_library(macaron_pch_tests STATIC ${PROJECT_SOURCE_DIR}/cmake/pch/anchor.cpp)
      target_link_libraries(macaron_pch_tests PRIVATE fmt::fmt GTest::gtest)
      target_precompile_headers(macaron_pch_tests PRIVATE ${MACARON_PCH_STD_HEADERS} <gtest/gtest.h>)
      macaron_target_settings(macaron_pch_tests)
    endif()
    target_precompile_headers(${target} REUSE_FROM macaron_pch_tests)
  endif()
endfunction()
