#!/usr/bin/env bash
# Checks the formatting, builds the test tree (with sanitizers; the benchmarks are compiled too, so
# they cannot rot) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/format.sh --check
# A full disk shows up as assembler assertions and unwritable assets, far from its cause: say it first.
free_kib=$(df --output=avail -k . | tail -n 1)
if [ "$free_kib" -lt $((4 * 1024 * 1024)) ]; then
    echo "test.sh: only $((free_kib / 1024)) MiB free here; a fresh test tree needs about 4 GiB" >&2
fi
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DGLINTRAIL_BUILD_TESTS=ON -DGLINTRAIL_BUILD_BENCH=ON -DGLINTRAIL_SANITIZE=ON >/dev/null
cmake --build build/test --parallel "$(nproc)"
if [ ! -f build/web/glintrail.html ]; then
    echo "test.sh: the browser test is skipped: no build/web/glintrail.html (scripts/web.sh builds the page)"
fi
cd build/test
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
