#!/usr/bin/env bash
# Plays a new player's way through every screen and overlay headless and writes a picture of
# each into DIR: scripts/screenshots.sh DIR [--size WxH]... [--all-sizes]
# With sizes, the pictures of each go into DIR/WxH; --all-sizes takes the six window shapes the
# layout is checked at.
set -euo pipefail
usage() {
  echo "usage: scripts/screenshots.sh DIR [--size WxH]... [--all-sizes]" >&2
  exit 2
}
[ $# -ge 1 ] || usage
mkdir -p "$1"
dir=$(cd "$1" && pwd)
shift
sizes=()
while [ $# -gt 0 ]; do
  case "$1" in
    --size) [ $# -ge 2 ] && [[ "$2" =~ ^[0-9]+x[0-9]+$ ]] || usage; sizes+=("$2"); shift 2 ;;
    --all-sizes) sizes+=(1280x720 1024x768 1000x750 2400x1080 1920x1080 2560x1440); shift ;;
    *) usage ;;
  esac
done
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build/screenshots -DCMAKE_BUILD_TYPE=Release -DGLINTRAIL_BUILD_TESTS=ON >/dev/null
cmake --build build/screenshots --parallel "${JOBS:-$(nproc)}" --target e2e_tests >/dev/null
shoot() {
  GLINTRAIL_SCREENSHOT_DIR="$1" GLINTRAIL_SCREENSHOT_SIZE="$2" build/screenshots/tests/e2e/e2e_tests \
    --gtest_filter='ScreenshotsTest.*' --gtest_brief=1
  ls -1 "$1"
}
if [ ${#sizes[@]} -eq 0 ]; then
  shoot "$dir" ""
else
  for size in "${sizes[@]}"; do
    mkdir -p "$dir/$size"
    shoot "$dir/$size" "$size"
  done
fi
