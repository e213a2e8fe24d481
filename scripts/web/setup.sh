#!/usr/bin/env bash
# Everything the web build and its browser test need: the Debian packages (emscripten, chromium),
# the platform libraries built from Debian's sources (build/web-deps) and the test's npm packages.
# Safe to run again: with everything present it only checks.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/setup.sh --web
scripts/web/deps.sh
# The browser test's packages, as the lock file pins them.
lock=tests/web/package-lock.json
stamp=tests/web/node_modules/.qv-lock
if [ ! -f "$stamp" ] || ! cmp -s "$lock" "$stamp"; then
  echo "web setup: installing the browser test's npm packages"
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
  cp "$lock" "$stamp"
fi
