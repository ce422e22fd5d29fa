#!/usr/bin/env bash
# Builds the game for the browser into build/web/ (the page is build/web/glintrail.html): a
# native release tree first, for its asset pack, then an emscripten tree of the game, then the
# page's parts (platform/web/stage_page.py).
# Usage: scripts/web.sh [--serve [PORT]]   --serve also serves the page on loopback (default
# port 8800) until interrupted.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD

serve=
port=8800
while [ $# -gt 0 ]; do
    case "$1" in
    --serve)
        serve=1
        if [ $# -gt 1 ] && [[ "$2" =~ ^[0-9]+$ ]]; then
            port=$2
            shift
        fi
        ;;
    -h | --help)
        sed -n '2,5p' "$0" | sed 's/^# \{0,1\}//'
        exit 0
        ;;
    *)
        echo "web.sh: unknown argument: $1 (try --help)" >&2
        exit 2
        ;;
    esac
    shift
done
if [ -n "$serve" ] && { [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; }; then
    echo "web.sh: port $port is not in 1...65535" >&2
    exit 2
fi

JOBS=${JOBS:-$(nproc)}
export JOBS
scripts/deps.sh
scripts/web-deps.sh "$ROOT/build/web-deps"

# The asset pack comes from the native generator.
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --parallel "$JOBS" --target asset_pack >/dev/null

export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export EM_CACHE=$ROOT/build/web-deps/em-cache
export EM_FROZEN_CACHE=
# Another compiler than the native tree's warns about other things: warnings stay warnings here.
emcmake cmake -S . -B build/web -DCMAKE_BUILD_TYPE=Release -DGLINTRAIL_WERROR=OFF -DGLINTRAIL_WEB_PREFIX="$ROOT/build/web-deps/prefix" \
    >/dev/null
cmake --build build/web --parallel "$JOBS" --target glintrail_web
# The page's parts from the asset pack, the engine gzipped, the offline copy's worker.
rm -f build/web/glintrail.data
python3 platform/web/stage_page.py --assets build/release/assets --page build/web --jobs "$JOBS"
echo "web.sh: the page is build/web/glintrail.html"

if [ -n "$serve" ]; then
    echo "web.sh: serving on http://127.0.0.1:$port/glintrail.html (Ctrl-C ends)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web
fi
