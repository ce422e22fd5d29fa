#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the tools need; only the missing ones.
# scripts/deps.sh --package: only what building the release tree and its packages needs.
set -euo pipefail

build=(
  # toolchain (dpkg-dev: the build flags and the packages' computed Depends)
  build-essential cmake pkg-config dpkg-dev
  # engine: window, pictures, sound, text, the key-value store, property lists
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libsqlite3-dev libpugixml-dev
  # services: messages, checksums, HTTP, JSON, zip packages
  libprotobuf-c-dev protobuf-c-compiler protobuf-compiler zlib1g-dev libcurl4-openssl-dev rapidjson-dev libminizip-dev
  # asset generator: vector drawing, MP3 encoding, fonts
  libcairo2-dev libfreetype-dev libmp3lame-dev fonts-dejavu-core
)
package=(
  # the Debian packages: the manual page from --help, the checks of the packages, the listing
  # and the launcher entry
  help2man lintian appstream desktop-file-utils
)
tests=(
  # the fuzz targets, the formatting check
  clang libclang-rt-14-dev clang-format
  # tests and benchmarks: test peers, the JVM of the bridge test, a display for the real renderer
  # (and the X library the window tests read the display through, and a window manager on it)
  libgtest-dev libgmock-dev libbenchmark-dev python3 python3-protobuf openjdk-17-jdk-headless
  xvfb xdotool x11-utils xauth libgl1-mesa-dri libglx-mesa0 libx11-dev openbox
)

packages=("${build[@]}" "${package[@]}")
[ "${1:-}" = "--package" ] || packages+=("${tests[@]}")

missing=()
for name in "${packages[@]}"; do
  dpkg -s "$name" >/dev/null 2>&1 || missing+=("$name")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "deps: installing ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
