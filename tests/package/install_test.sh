#!/usr/bin/env bash
# The Debian packages of a build tree, unpacked into a throw-away root and run from there: the
# installed program plays from the installed files alone, with the build tree out of its reach,
# holds no path of the building machine and exits as its manual says; the listing, launcher
# entry, icons, fonts and manual page are what a desktop and Debian expect.
# Usage: install_test.sh BUILD_DIR [PACKAGE_DIR]   (PACKAGE_DIR: where cpack already made them)
set -euo pipefail
build=$(realpath "$1")
source_dir=$(realpath "$(dirname "$0")/../..")
work=$(mktemp -d)
moved=""
restore() {
  [ -z "$moved" ] || mv "$moved" "$build/assets"
  rm -rf "$work"
}
trap restore EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
need() { command -v "$1" >/dev/null || fail "$1 is not installed (scripts/deps.sh installs it)"; }

if [ -n "${2:-}" ]; then
  out=$(realpath "$2")
else
  out=$work/out
  cpack -G DEB -B "$out" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack"; }
fi
program_deb=$(ls "$out"/glintrail_*.deb)
data_deb=$(ls "$out"/glintrail-data_*_all.deb)

# The program's package: what it needs, from the libraries it links and those it opens itself.
fields=$(dpkg-deb --field "$program_deb" Package Version Architecture Depends Section)
echo "$fields"
version=$(dpkg-deb --field "$program_deb" Version)
for dependency in "glintrail-data (= $version)" libsdl2-2.0-0 libsqlite3-0 libcurl4 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libmp3lame0; do
  grep -qF -- "$dependency" <<<"$(dpkg-deb --field "$program_deb" Depends)" || fail "Depends does not name $dependency"
done
grep -q '^Section: games' <<<"$fields" || fail "not in the games section"
[ "$(dpkg-deb --field "$data_deb" Architecture)" = all ] || fail "the data package is not architecture-independent"
grep -q fonts-dejavu-core <<<"$(dpkg-deb --field "$data_deb" Depends)" || fail "the data package does not depend on the fonts it links"
dpkg-deb -c "$program_deb" | grep 'usr/share/glintrail/' >/dev/null && fail "the program's package holds data"

root=$work/root
dpkg -x "$program_deb" "$root"
dpkg -x "$data_deb" "$root"
app_id=com.fernquill.glintrail
for file in usr/games/glintrail usr/share/applications/$app_id.desktop usr/share/metainfo/$app_id.metainfo.xml \
            usr/share/icons/hicolor/scalable/apps/glintrail.svg usr/share/man/man6/glintrail.6.gz \
            usr/share/doc/glintrail/copyright usr/share/doc/glintrail-data/copyright \
            usr/share/glintrail/assets/welcomelayer.plist; do
  [ -e "$root/$file" ] || fail "the packages lack /$file"
done

# Icons: the theme's PNG sizes, each its size.
for size in 16 32 48 64 128 256; do
  icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/glintrail.png
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  # The PNG header's width and height, big-endian at bytes 16 and 20.
  read -r w0 w1 w2 w3 h0 h1 h2 h3 < <(od -An -tu1 -j16 -N8 "$icon")
  width=$(( (w0 << 24) | (w1 << 16) | (w2 << 8) | w3 ))
  height=$(( (h0 << 24) | (h1 << 16) | (h2 << 8) | h3 ))
  [ "$width x $height" = "$size x $size" ] || fail "the ${size}x${size} icon is $width x $height"
done

# Fonts: links to Debian's DejaVu files under the names the game loads.
for font in HelveticaNeue.ttf HelveticaNeue-Medium.ttf; do
  link=$root/usr/share/glintrail/assets/fonts/$font
  [ -L "$link" ] || fail "$font is not a link"
  target=$(readlink "$link")
  [ "${target#/}" = "$target" ] || fail "$font links to an absolute path: $target"
  [ -f "/usr/share/fonts/truetype/dejavu/$(basename "$target")" ] || fail "$font links to $target, which fonts-dejavu-core lacks"
done
# fonts-dejavu-core, as the system that installs the packages has it.
mkdir -p "$root/usr/share/fonts/truetype"
ln -s /usr/share/fonts/truetype/dejavu "$root/usr/share/fonts/truetype/dejavu"

# The store listing and the launcher entry: valid, and one id.
if command -v appstreamcli >/dev/null && command -v desktop-file-validate >/dev/null; then
  appstreamcli validate --pedantic --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" ||
    fail "appstreamcli finds fault with the listing"
  desktop-file-validate "$root/usr/share/applications/$app_id.desktop" || fail "desktop-file-validate finds fault"
else
  echo "SKIPPED: appstreamcli or desktop-file-validate is not installed (scripts/deps.sh installs them)"
fi
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$root/usr/share/metainfo/$app_id.metainfo.xml" ||
  fail "the listing does not launch the desktop entry"

manual=$(zcat "$root/usr/share/man/man6/glintrail.6.gz")
for section in DESCRIPTION OPTIONS '"HOW TO PLAY"' '"RESULT LINE"' '"EXIT STATUS"' ENVIRONMENT FILES; do
  grep -qx "\.SH $section" <<<"$manual" || fail "the manual page has no $section section"
done

# No path of the building machine. A sanitized build keeps its sources' names for its reports,
# which the release build (scripts/package.sh runs this test on it too) has none of.
program=$root/usr/games/glintrail
paths=$(strings "$program" | grep -F -e "$build" -e "$source_dir" || true)
# Not grep -q: nm cut short by a closed pipe would fail the pipeline.
if nm -D "$program" | grep ' U __asan_init' >/dev/null; then
  echo "sanitized program: the sources' names in its reports are left out of the check"
  paths=$(grep -Ev '\.(c|cc|cpp|h|hpp|inc)$' <<<"$paths" || true)
fi
[ -z "$paths" ] || fail "the installed program holds paths of the build machine:
$(head -5 <<<"$paths")"
readelf -S "$program" | grep '\.comment' >/dev/null && fail "the installed program keeps its .comment section"

# Plays with only the installed files in reach: the source and build trees are hidden behind
# empty folders in a mount namespace of its own, or else the build tree's pack moves away.
hide=()
if unshare --mount --map-root-user true 2>/dev/null; then
  cat >"$work/hidden.sh" <<HIDE
#!/bin/sh
mount -t tmpfs none "$source_dir" || exit 125
[ ! -e "$build/CMakeCache.txt" ] || mount -t tmpfs none "$build" || exit 125
exec "\$@"
HIDE
  chmod +x "$work/hidden.sh"
  hide=(unshare --mount --map-root-user "$work/hidden.sh")
else
  moved=$build/assets.moved-by-install-test
  mv "$build/assets" "$moved"
fi
play() {
  (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 \
    "${hide[@]}" "$program" --headless --mute "$@")
}

data=$work/data
play --frames 200 --data-dir "$data" --screenshot "$work/menu.png" >"$work/run.log" 2>&1 ||
  { cat "$work/run.log" >&2; fail "the installed program did not run"; }
[ -s "$work/menu.png" ] || fail "no screenshot"
grep -q 'LayerWelcome scene = ' "$data/glintrail.log" || fail "the installed program did not reach the main menu"
grep -q 'not found' "$data/glintrail.log" && fail "files of the pack were not found: $(grep 'not found' "$data/glintrail.log" | head -3)"

# A level from the installed pack, and the exit status of each outcome with its result line.
expect_exit() {
  local want=$1 outcome=$2
  shift 2
  local status=0
  play --data-dir "$work/level-data" "$@" >"$work/level.log" 2>&1 || status=$?
  [ "$status" -eq "$want" ] || { tail -5 "$work/level.log" >&2; fail "$* exits $status, not $want"; }
  grep -Eq "^$outcome score=[0-9]+ frames=[0-9]+ wall=[0-9.]+s" "$work/level.log" ||
    fail "$* does not end with a '$outcome' result line: $(tail -1 "$work/level.log")"
}
expect_exit 3 playing --level 1 --frames 30
expect_exit 0 won --level 1 --autoplay --seed 1
# Nobody shoots: the chain reaches the hole whatever the bots would do.
expect_exit 4 lost --level 1 --frames 36000

# The build tree's pack is back where it was: nothing was lost.
if [ -n "$moved" ]; then
  mv "$moved" "$build/assets"
  moved=""
fi
echo "installed and ran: $program_deb $data_deb"
