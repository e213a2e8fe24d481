#!/usr/bin/env bash
# Sets up and builds everything, runs the browser test of the web version, then every other test
# (debug build with address and undefined-behaviour sanitizers); ctest's summary comes last.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset dev >/dev/null
cmake --build --preset dev
scripts/web/test.sh
ctest --preset dev
