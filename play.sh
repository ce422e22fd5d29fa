#!/usr/bin/env bash
# Builds a release tree and runs the game: ./play.sh [ARGS]
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --parallel "$(nproc)" >/dev/null
exec build/release/platform/desktop/glintrail "$@"
