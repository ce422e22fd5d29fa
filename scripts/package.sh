#!/usr/bin/env bash
# Builds the release tree with Debian's build flags (hardening included), makes its Debian
# packages (build/release/glintrail_<version>_<arch>.deb and glintrail-data_<version>_all.deb),
# checks them (the install test, then lintian with every tag shown, failing on any that has no
# override) and prints their names.
# JOBS=N sets the build's parallel jobs; without it, DEB_BUILD_OPTIONS' parallel=N, else one a core.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --package

jobs=${JOBS:-}
if [ -z "$jobs" ]; then
  jobs=$(sed -n 's/.*\bparallel=\([0-9][0-9]*\).*/\1/p' <<<"${DEB_BUILD_OPTIONS:-}")
fi
jobs=${jobs:-$(nproc)}

flag() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_FLAGS="$(flag CPPFLAGS) $(flag CFLAGS)" \
  -DCMAKE_CXX_FLAGS="$(flag CPPFLAGS) $(flag CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flag LDFLAGS)" \
  -DCMAKE_SHARED_LINKER_FLAGS="$(flag LDFLAGS)" >/dev/null
cmake --build build/release --parallel "$jobs"

out=build/release/packages
rm -rf "$out"
cpack -G DEB -B "$out" --config build/release/CPackConfig.cmake >/dev/null
debs=("$out"/glintrail_*.deb "$out"/glintrail-data_*.deb)

tests/package/install_test.sh build/release "$out"

# lintian needs no privileges, and is not meant to run with them.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chmod -R a+rX "$out"
  as_user=(runuser -u nobody -- env HOME=/tmp)
fi
"${as_user[@]}" lintian --info --display-info --pedantic --fail-on error,warning,info,pedantic "${debs[@]}"
printf '%s\n' "${debs[@]}"
