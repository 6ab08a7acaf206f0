#!/usr/bin/env bash
# Installs what is missing, builds the debug and sanitizer presets and runs the whole suite on both.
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
exit "${status}"
