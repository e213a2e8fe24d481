#!/usr/bin/env bash
# Sets up, builds (debug with address and undefined-behaviour sanitizers) and runs every test,
# then builds the web version and runs its browser test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset dev >/dev/null
cmake --build --preset dev
ctest --preset dev
scripts/web/test.sh
