#!/usr/bin/env bash
# Drawing benchmarks on this machine's real renderers: builds a release tree, starts Xvfb :99
# (Mesa's OpenGL behind it) and runs bench_render, then prints the engine/raw ratios.
# Extra arguments go to the benchmark (e.g. --benchmark_filter=GameFrame).
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/deps.sh
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DGLINTRAIL_BUILD_BENCH=ON >/dev/null
cmake --build build/bench --target bench_render --parallel 8 >/dev/null

display=:99
if [ ! -e /tmp/.X11-unix/X99 ]; then
  Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill "$xvfb"' EXIT
  for _ in $(seq 50); do [ -e /tmp/.X11-unix/X99 ] && break; sleep 0.1; done
fi

out=build/bench/render.json
DISPLAY="$display" SDL_AUDIODRIVER=dummy build/bench/bench/render/bench_render \
  --benchmark_out="$out" --benchmark_out_format=json "$@"
python3 bench/render/ratios.py "$out"
