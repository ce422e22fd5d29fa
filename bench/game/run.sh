#!/bin/sh
# Whole-game benchmarks on a release build:
#  1. headless simulation speed of level 100 with the bot (simulated seconds per wall second);
#  2. the drawn game under Xvfb with the accelerated renderer (median and p99 frame time).
# Usage: bench/game/run.sh [build-dir]   (default build/release, configured with -DGLINTRAIL_BUILD_BENCH=ON)
set -eu
build=${1:-build/release}
glintrail=$(find "$build" -name glintrail -type f -perm -u+x | head -n 1)
frames_bin=$(find "$build" -name drawn_game_frames -type f -perm -u+x | head -n 1)

line=$("$glintrail" --headless --level 100 --seed 1 --autoplay --frames 36000 | tail -n 1)
echo "simulation: $line"
echo "$line" | awk '{ for (i = 1; i <= NF; i++) { split($i, kv, "="); v[kv[1]] = kv[2] }
  sub("s$", "", v["wall"]); printf "simulation speed: %.0fx real time\n", v["frames"] / 60 / v["wall"] }'

display=:97
Xvfb "$display" -screen 0 1280x720x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
sleep 1
DISPLAY=$display "$frames_bin" 1000
