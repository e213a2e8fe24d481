#!/usr/bin/env bash
# Sets up and builds the web version into build/web/site (index.html, .js, .wasm, .data).
# Open it with scripts/web/serve.sh.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/web/setup.sh
cmake --preset web >/dev/null
cmake --build --preset web -j "${QV_JOBS:-6}"
