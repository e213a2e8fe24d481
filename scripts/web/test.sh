#!/usr/bin/env bash
# Builds the web version and runs its browser test: headless Chromium opens the page served on
# 127.0.0.1. Screenshots and the page's console go to build/web/test-output.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/web/build.sh
cd tests/web
exec timeout 600 node --test --test-reporter=spec browser.test.mjs
