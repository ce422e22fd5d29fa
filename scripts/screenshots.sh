#!/usr/bin/env bash
# Plays a new player's way through every screen and overlay headless and writes a picture of
# each into DIR: scripts/screenshots.sh DIR
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: scripts/screenshots.sh DIR" >&2
  exit 2
fi
mkdir -p "$1"
dir=$(cd "$1" && pwd)
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build/screenshots -DCMAKE_BUILD_TYPE=Release -DGLINTRAIL_BUILD_TESTS=ON >/dev/null
cmake --build build/screenshots --parallel "${JOBS:-$(nproc)}" --target e2e_tests >/dev/null
GLINTRAIL_SCREENSHOT_DIR="$dir" build/screenshots/tests/e2e/e2e_tests --gtest_filter='ScreenshotsTest.*' \
  --gtest_brief=1
ls -1 "$dir"
