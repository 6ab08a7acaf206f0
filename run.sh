#!/usr/bin/env bash
# Installs what is missing, builds the release preset and runs the game with the given flags.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target macaron-shop
exec build/release/src/app/macaron-shop "$@"
