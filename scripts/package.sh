#!/usr/bin/env bash
# Builds a release tree and its Debian package (build/release/glintrail_<version>_<arch>.deb),
# then checks the package with lintian when it is installed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --parallel "$(nproc)"
(cd build/release && cpack -G DEB)
deb=$(ls -t build/release/glintrail_*.deb | head -1)
if command -v lintian >/dev/null; then
  lintian --fail-on error "$deb"
fi
echo "$deb"
