#!/bin/sh
# Whole-game benchmarks on a release build:
#  1. headless simulation speed of level 100 with the bot (simulated seconds per wall second);
#  2. the overdraw heat map of every screen (overdraw_map), into DIR when given;
#  3. every screen drawn in a real window on Mesa's software OpenGL, at each size and rasteriser
#     thread count, each run paired with a run of the yardstick (frame_yardstick) right after it,
#     both pinned to the same cores: per screen the CPU per frame against the yardstick's (the
#     median of the pairs' ratios, with their range), the p99 interval between presents, the
#     frame rate and the resident memory, medians over the pairs.
# Usage: bench/game/run.sh [build-dir [heat-map-dir]]
#   (default build/release, configured with -DGLINTRAIL_BUILD_BENCH=ON)
# Settings from the environment: SCREENS (default the tour's stops), SIZES (1280x720 2560x1440),
#   THREADS (1 2), PAIRS (3), FRAMES (300 measured frames a run), CORES (the cores to pin to,
#   default 0,1), SKIP (simulation and/or overdraw to leave those out), SHOTS (a folder for each
#   screen's last frame), BOT (set: the bot plays the levels, its own CPU counted with the frame's).
set -eu
build=${1:-build/release}
maps=${2:-}
glintrail=$(find "$build" -name glintrail -type f -perm -u+x | head -n 1)
frames_bin=$(find "$build" -name drawn_frames -type f -perm -u+x | head -n 1)
yardstick_bin=$(find "$build" -name frame_yardstick -type f -perm -u+x | head -n 1)
overdraw_bin=$(find "$build" -name overdraw_map -type f -perm -u+x | head -n 1)
skip=${SKIP:-}

case "$skip" in *simulation*) ;; *)
  line=$("$glintrail" --headless --level 100 --seed 1 --autoplay --frames 36000 --data-dir "$(mktemp -d)" 2>/dev/null | tail -n 1)
  echo "simulation: $line"
  echo "$line" | awk '{ for (i = 1; i <= NF; i++) { split($i, kv, "="); v[kv[1]] = kv[2] }
    sub("s$", "", v["wall"]); printf "simulation speed: %.0fx real time\n", v["frames"] / 60 / v["wall"] }'
esac

case "$skip" in *overdraw*) ;; *)
  if [ -n "$maps" ]; then "$overdraw_bin" "$maps" 2>/dev/null; else "$overdraw_bin" 2>/dev/null; fi
esac

# A display of its own, on a number the server picks, large enough for every size.
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 2560x1440x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
raw=$(mktemp)
trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$fifo" "$raw"' EXIT
read -r number <"$fifo"
export DISPLAY=:$number

screens=${SCREENS:-$("$frames_bin" 2>&1 | sed -n 's/^screens: //p')}
cores=${CORES:-0,1}
echo "drawn frames: ${PAIRS:-3} pairs of ${FRAMES:-300} frames a run, pinned to cores $cores"
for size in ${SIZES:-1280x720 2560x1440}; do
  for threads in ${THREADS:-1 2}; do
    echo "$size, LP_NUM_THREADS=$threads, load at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
    for screen in $screens; do
      bot=""
      [ -n "${BOT:-}" ] && bot=--autoplay
      shot=""
      [ -n "${SHOTS:-}" ] && shot="--screenshot ${SHOTS}/$screen-$size.png"
      pair=1
      while [ "$pair" -le "${PAIRS:-3}" ]; do
        # shellcheck disable=SC2086
        LP_NUM_THREADS=$threads taskset -c "$cores" "$frames_bin" --screen "$screen" --size "$size" \
          --frames "${FRAMES:-300}" $bot $shot 2>/dev/null | sed "s/^/pair=$pair /" >>"$raw" || true
        LP_NUM_THREADS=$threads taskset -c "$cores" "$yardstick_bin" --size "$size" --frames "${FRAMES:-300}" \
          2>/dev/null | sed "s/^/pair=$pair of=$screen /" >>"$raw" || true
        pair=$((pair + 1))
      done
      awk -v size="$size" -v threads="$threads" -v want="$screen" '
        function median(list, n,   i, j, t) {
          for (i = 2; i <= n; i++) { t = list[i]; for (j = i - 1; j >= 1 && list[j] > t; j--) list[j + 1] = list[j]; list[j + 1] = t }
          return n % 2 ? list[(n + 1) / 2] : (list[n / 2] + list[n / 2 + 1]) / 2
        }
        { delete v; for (i = 1; i <= NF; i++) { split($i, kv, "="); v[kv[1]] = kv[2] }
          if (v["size"] != size || v["threads"] != threads) next
          if (v["screen"] == "yardstick") { if (v["of"] != want) next; yard[v["pair"]] = v["cpu_ms"]; ny++; yp99[ny] = v["p99_interval_ms"]; yfps[ny] = v["fps"]; next }
          split(v["screen"], base, "+"); if (base[1] != want) next
          name = v["screen"]; game[v["pair"]] = v["cpu_ms"]; ng++; gcpu[ng] = v["cpu_ms"]; gp99[ng] = v["p99_interval_ms"]; gfps[ng] = v["fps"]; grss[ng] = v["rss_mib"] }
        END {
          if (!ng) { printf "%-22s did not run\n", want; exit }
          n = 0; lo = 1e9; hi = 0
          for (p in game) if (p in yard && yard[p] > 0) { r = game[p] / yard[p]; ratio[++n] = r; if (r < lo) lo = r; if (r > hi) hi = r; ycpu[n] = yard[p] }
          printf "%-22s cpu %6.2f ms / yardstick %5.2f ms = %5.2fx [%4.2f-%4.2f]  p99 interval %6.2f ms (yardstick %5.2f)  %5.1f fps (yardstick %4.1f)  rss %5.0f MiB\n",
            name, median(gcpu, ng), median(ycpu, n), median(ratio, n), lo, hi, median(gp99, ng), median(yp99, ny), median(gfps, ng), median(yfps, ny), median(grss, ng)
        }' "$raw"
    done
  done
done
echo "load at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
