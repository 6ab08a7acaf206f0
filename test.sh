#!/usr/bin/env bash
# Installs what is missing, builds the debug and sanitizer presets and runs the whole suite on both,
# then gives every loader a short libFuzzer run.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps

jobs="$(nproc)"
status=0
for preset in debug asan; do
  echo "=== ${preset}: configure and build"
  cmake --preset "${preset}"
  cmake --build --preset "${preset}" -j"${jobs}"
  echo "=== ${preset}: tests"
  if ! ctest --preset "${preset}" -j"${jobs}"; then
    status=1
  fi
done

# A 30-second libFuzzer run of every loader, three at a time (about a minute and a half with the
# fuzz build), when clang with libFuzzer is here.
echo "=== fuzz: 30 s per loader"
if printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' |
  clang++ -x c++ -fsanitize=fuzzer,address,undefined -o /dev/null - >/dev/null 2>&1; then
  if ! FUZZ_BUILD_JOBS="${jobs}" scripts/fuzz --smoke 30; then
    status=1
  fi
else
  echo "fuzz: SKIPPED, clang++ with libFuzzer (-fsanitize=fuzzer) is not installed"
fi
exit "${status}"
