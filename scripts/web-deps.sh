#!/usr/bin/env bash
# The browser build's toolchain and libraries: installs the compiler, a browser and the source
# packages' tools with apt, then builds each library the game links, once, from Debian's own
# source packages into build/web-deps/prefix. Safe to run again: finished libraries are skipped.
# Usage: scripts/web-deps.sh [BUILD_DIR]   (default: build/web-deps)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
DEPS=${1:-$ROOT/build/web-deps}
mkdir -p "$DEPS"
DEPS=$(cd "$DEPS" && pwd)
PREFIX=$DEPS/prefix
SRC=$DEPS/src
JOBS=${JOBS:-6}
mkdir -p "$PREFIX/lib" "$PREFIX/include" "$SRC"

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# The compiler, a browser for the page test, dpkg-source for the source packages, native sqlite's
# build tools for its amalgamation, cwebp for the page's pictures.
tools=(emscripten chromium dpkg-dev tcl webp)
missing=()
for pkg in "${tools[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
# npm may come with a node from elsewhere.
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
    as_root apt-get update
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

# Debian's compiler package runs on Debian's node; a node from elsewhere does not look in
# /usr/share/nodejs, where acorn lives.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export EM_CACHE=${EM_CACHE:-$DEPS/em-cache}
if [ ! -d "$EM_CACHE" ]; then
    cp -a /usr/share/emscripten/cache "$EM_CACHE"
fi
export EM_FROZEN_CACHE=
CFLAGS_WEB="-O2"

# Source entries for the suites the machine already installs from; added when first needed.
SOURCES=/etc/apt/sources.list.d/glintrail-web-src.sources
sources_ready=
need_sources() {
    [ -n "$sources_ready" ] && return
    sources_ready=1
    local listed
    listed=$(apt-cache showsrc zlib 2>/dev/null || true)
    case "$listed" in *Package:*) return ;; esac
    if [ ! -f "$SOURCES" ]; then
        local tmp f
        tmp=$(mktemp)
        # Each Debian entry of the deb822 files again, as a source entry.
        for f in /etc/apt/sources.list.d/*.sources; do
            [ "$f" = "$SOURCES" ] && continue
            grep -q '^URIs: .*debian' "$f" || continue
            sed -n 's/^Types: deb$/Types: deb-src/;p' "$f" >>"$tmp"
            echo >>"$tmp"
        done
        as_root install -m 644 "$tmp" "$SOURCES"
        rm -f "$tmp"
    fi
    as_root apt-get update
}

# Unpacks source package $1 into $SRC/$1 (the suite's newest version, else the main suite's).
fetch() {
    local pkg=$1
    if [ -d "$SRC/$pkg" ]; then
        return
    fi
    need_sources
    local work=$SRC/.fetch-$pkg
    rm -rf "$work"
    mkdir -p "$work"
    (cd "$work" && { apt-get source -qq "$pkg" >/dev/null 2>&1 || apt-get source -qq "$pkg/bookworm" >/dev/null; })
    local dir
    dir=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n1)
    mv "$dir" "$SRC/$pkg"
    rm -rf "$work"
}

stamp() { [ -f "$PREFIX/.done-$1" ]; }
done_() { touch "$PREFIX/.done-$1"; }

step() { echo "web-deps: $*" >&2; }

# zlib: its configure script; its CMake build names the library differently.
if ! stamp zlib; then
    step zlib
    fetch zlib
    (cd "$SRC/zlib" && CFLAGS="$CFLAGS_WEB" emconfigure ./configure --static --prefix="$PREFIX" >/dev/null &&
        emmake make -j"$JOBS" libz.a >/dev/null && cp libz.a "$PREFIX/lib/" && cp zlib.h zconf.h "$PREFIX/include/")
    done_ zlib
fi

# minizip: Debian builds it from zlib's own sources too.
if ! stamp minizip; then
    step minizip
    (cd "$SRC/zlib/contrib/minizip" && mkdir -p "$PREFIX/include/minizip" &&
        for f in ioapi unzip zip; do emcc $CFLAGS_WEB -I"$PREFIX/include" -c $f.c -o $f.o; done &&
        emar rcs "$PREFIX/lib/libminizip.a" ioapi.o unzip.o zip.o &&
        cp ioapi.h unzip.h zip.h crypt.h "$PREFIX/include/minizip/")
    done_ minizip
fi

# RapidJSON is headers only: the system's package, which scripts/deps.sh installs.
if ! stamp rapidjson; then
    step rapidjson
    [ -d /usr/include/rapidjson ] || as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y rapidjson-dev
    cp -r /usr/include/rapidjson "$PREFIX/include/"
    done_ rapidjson
fi

cmake_lib() {
    local name=$1 dir=$2
    shift 2
    emcmake cmake -S "$dir" -B "$dir/build-web" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
        -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF "$@" >/dev/null
    cmake --build "$dir/build-web" -j"$JOBS" >/dev/null
    cmake --install "$dir/build-web" >/dev/null
}

if ! stamp libpng; then
    step libpng
    fetch libpng1.6
    cmake_lib libpng "$SRC/libpng1.6" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include" -DPNG_ARM_NEON=off
    done_ libpng
fi

if ! stamp freetype; then
    step freetype
    fetch freetype
    cmake_lib freetype "$SRC/freetype" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
        -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include"
    done_ freetype
fi

if ! stamp sdl2; then
    step "SDL2 (its configure step takes a few minutes)"
    fetch libsdl2
    (cd "$SRC/libsdl2" && mkdir -p build-web && cd build-web &&
        emconfigure ../configure --host=wasm32-unknown-emscripten --prefix="$PREFIX" --disable-shared --enable-static \
            --disable-pthreads --disable-threads --disable-assembly --disable-cpuinfo >/dev/null &&
        emmake make -j"$JOBS" >/dev/null && emmake make install >/dev/null)
    done_ sdl2
fi

# libwebp: the page's pictures are WebP, a third the size of their PNG and JPEG.
if ! stamp libwebp; then
    step libwebp
    fetch libwebp
    cmake_lib libwebp "$SRC/libwebp" -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF \
        -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF -DWEBP_BUILD_WEBPINFO=OFF \
        -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF -DWEBP_ENABLE_SIMD=OFF -DWEBP_USE_THREAD=OFF
    done_ libwebp
fi

sdl_cmake_flags=(-DSDL2_DIR="$PREFIX/lib/cmake/SDL2" -DSDL2_INCLUDE_DIR="$PREFIX/include/SDL2")

if ! stamp sdl2_image-webp; then
    step SDL2_image
    fetch libsdl2-image
    cmake_lib sdl2_image "$SRC/libsdl2-image" "${sdl_cmake_flags[@]}" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
        -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
        -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=ON -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF
    done_ sdl2_image-webp
fi

if ! stamp sdl2_mixer; then
    step SDL2_mixer
    fetch libsdl2-mixer
    cmake_lib sdl2_mixer "$SRC/libsdl2-mixer" "${sdl_cmake_flags[@]}" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
        -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_VORBIS=STB \
        -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_WAVPACK=OFF \
        -DSDL2MIXER_SAMPLES=OFF
    done_ sdl2_mixer
fi

if ! stamp sdl2_ttf; then
    step SDL2_ttf
    fetch libsdl2-ttf
    cmake_lib sdl2_ttf "$SRC/libsdl2-ttf" "${sdl_cmake_flags[@]}" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
        -DSDL2TTF_SAMPLES=OFF -DFREETYPE_LIBRARY="$PREFIX/lib/libfreetype.a" \
        -DFREETYPE_INCLUDE_DIRS="$PREFIX/include/freetype2" -Dfreetype_DIR="$PREFIX/lib/cmake/freetype"
    done_ sdl2_ttf
fi

# sqlite: the amalgamation is made natively, then compiled on its own without threads, and
# without the write-ahead log, which needs shared memory the page does not have.
if ! stamp sqlite-nowal; then
    step sqlite
    fetch sqlite3
    (cd "$SRC/sqlite3" && mkdir -p build-native && cd build-native && { [ -f sqlite3.c ] ||
        { ../configure >/dev/null && make sqlite3.c >/dev/null; }; } &&
        emcc $CFLAGS_WEB -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL -c sqlite3.c -o sqlite3.o &&
        emar rcs "$PREFIX/lib/libsqlite3.a" sqlite3.o && cp sqlite3.h sqlite3ext.h "$PREFIX/include/")
    done_ sqlite-nowal
fi

# protobuf-c: the runtime only; the generator stays the native one.
if ! stamp protobuf-c; then
    step protobuf-c
    fetch protobuf-c
    (cd "$SRC/protobuf-c" && mkdir -p "$PREFIX/include/protobuf-c" &&
        emcc $CFLAGS_WEB -I. -c protobuf-c/protobuf-c.c -o protobuf-c.o &&
        emar rcs "$PREFIX/lib/libprotobuf-c.a" protobuf-c.o && cp protobuf-c/protobuf-c.h "$PREFIX/include/protobuf-c/")
    done_ protobuf-c
fi

if ! stamp pugixml; then
    step pugixml
    fetch pugixml
    cmake_lib pugixml "$SRC/pugixml" -DPUGIXML_BUILD_TESTS=OFF
    done_ pugixml
fi

# The browser test's driver, pinned, in the build tree (never committed). It drives the
# system's chromium and downloads no browser of its own.
PLAYWRIGHT_VERSION=1.66.1
NODE_DIR=$DEPS/node
if [ ! -f "$NODE_DIR/node_modules/playwright-core/package.json" ] ||
    ! grep -q "\"version\": \"$PLAYWRIGHT_VERSION\"" "$NODE_DIR/node_modules/playwright-core/package.json"; then
    step "playwright-core $PLAYWRIGHT_VERSION"
    mkdir -p "$NODE_DIR"
    [ -f "$NODE_DIR/package.json" ] || echo '{ "private": true }' >"$NODE_DIR/package.json"
    PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --prefix "$NODE_DIR" --no-audit --no-fund --save-exact \
        "playwright-core@$PLAYWRIGHT_VERSION" >/dev/null
fi

echo "web-deps: libraries in $PREFIX"
