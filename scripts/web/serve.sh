#!/usr/bin/env bash
# Serves the web build (build/web/site) on 127.0.0.1 and prints the address to open.
# Usage: scripts/web/serve.sh [PORT]   (default 8080; 0 picks a free port)
set -euo pipefail
cd "$(dirname "$0")/../.."
exec node scripts/web/serve.mjs --dir build/web/site --port "${1:-8080}"
