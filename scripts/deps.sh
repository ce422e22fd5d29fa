#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the tools need; only the missing ones.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake pkg-config clang libclang-rt-14-dev clang-format
  # engine: window, pictures, sound, text, the key-value store, property lists
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libsqlite3-dev libpugixml-dev
  # services: messages, checksums, HTTP, JSON, zip packages
  libprotobuf-c-dev protobuf-c-compiler protobuf-compiler zlib1g-dev libcurl4-openssl-dev rapidjson-dev libminizip-dev
  # asset generator: vector drawing, MP3 encoding, fonts
  libcairo2-dev libfreetype-dev libmp3lame-dev fonts-dejavu-core
  # tests and benchmarks: test peers, the JVM of the bridge test, a display for the real renderer
  libgtest-dev libgmock-dev libbenchmark-dev python3 python3-protobuf openjdk-17-jdk-headless
  xvfb xdotool xauth libgl1-mesa-dri libglx-mesa0
  # the Debian package: its manual page from --help, its checks
  help2man lintian
)

missing=()
for package in "${packages[@]}"; do
  dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "deps: installing ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
