#!/usr/bin/env bash
# Builds a release tree and runs the game: ./play.sh [ARGS]
# ./play.sh --web [PORT] builds the browser version instead and serves it on loopback.
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = "--web" ]; then
    shift
    exec scripts/web.sh --serve "$@"
fi
scripts/deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --parallel "$(nproc)" >/dev/null
exec build/release/platform/desktop/glintrail "$@"
