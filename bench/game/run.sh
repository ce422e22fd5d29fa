#!/bin/sh
# Whole-game benchmarks on a release build:
#  1. headless simulation speed of level 100 with the bot (simulated seconds per wall second);
#  2. every screen drawn in a real window on Mesa's software OpenGL, with one and with two
#     rasteriser threads, against the yardstick drawn in the same run (drawn_frames);
#  3. the overdraw heat map of every screen (overdraw_map), into DIR when given.
# Usage: bench/game/run.sh [build-dir [heat-map-dir [drawn_frames options]]]
#   (default build/release, configured with -DGLINTRAIL_BUILD_BENCH=ON; --whole draws as before
#   the renderer left out hidden pixels)
set -eu
build=${1:-build/release}
maps=${2:-}
shift $(($# < 2 ? $# : 2))
glintrail=$(find "$build" -name glintrail -type f -perm -u+x | head -n 1)
frames_bin=$(find "$build" -name drawn_frames -type f -perm -u+x | head -n 1)
overdraw_bin=$(find "$build" -name overdraw_map -type f -perm -u+x | head -n 1)

line=$("$glintrail" --headless --level 100 --seed 1 --autoplay --frames 36000 --data-dir "$(mktemp -d)" 2>/dev/null | tail -n 1)
echo "simulation: $line"
echo "$line" | awk '{ for (i = 1; i <= NF; i++) { split($i, kv, "="); v[kv[1]] = kv[2] }
  sub("s$", "", v["wall"]); printf "simulation speed: %.0fx real time\n", v["frames"] / 60 / v["wall"] }'

if [ -n "$maps" ]; then
  "$overdraw_bin" "$maps" 2>/dev/null
else
  "$overdraw_bin" 2>/dev/null
fi

# A display of its own, on a number the server picks, so nothing else shares the window.
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$fifo"' EXIT
read -r number <"$fifo"
DISPLAY=:$number "$frames_bin" --frames "${FRAMES:-240}" "$@" 2>/dev/null
