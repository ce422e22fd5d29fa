#!/usr/bin/env bash
# Checks the formatting, builds the test tree (with sanitizers; the benchmarks are compiled too, so
# they cannot rot) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/format.sh --check
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DGLINTRAIL_BUILD_TESTS=ON -DGLINTRAIL_BUILD_BENCH=ON -DGLINTRAIL_SANITIZE=ON >/dev/null
cmake --build build/test --parallel "$(nproc)"
if [ ! -f build/web/glintrail.html ]; then
    echo "test.sh: the browser test is skipped: no build/web/glintrail.html (scripts/web.sh builds the page)"
fi
cd build/test
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
