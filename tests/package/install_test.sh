#!/usr/bin/env bash
# Builds the Debian package of this build tree, unpacks it into a throw-away root and plays the
# installed program headless against the asset pack installed with it; lintian must find no
# error. Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB -B "$work/out" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$work"/out/glintrail_*.deb)

fields=$(dpkg-deb --field "$deb" Package Version Architecture Depends Section)
echo "$fields"
grep -q '^Depends: .*libsdl2-2.0-0' <<<"$fields" || fail "Depends does not name SDL: computed from the program?"
grep -q '^Depends: .*libsqlite3-0' <<<"$fields" || fail "Depends does not name SQLite"
grep -q '^Depends: .*libcurl4' <<<"$fields" || fail "Depends does not name libcurl, which the program opens itself"
grep -q '^Depends: .*libsdl2-mixer-2.0-0' <<<"$fields" || fail "Depends does not name SDL_mixer, which the program opens itself"
grep -q '^Depends: .*libsdl2-ttf-2.0-0' <<<"$fields" || fail "Depends does not name SDL_ttf, which the program opens itself"
grep -q '^Section: games' <<<"$fields" || fail "not in the games section"

root="$work/root"
dpkg -x "$deb" "$root"
for file in usr/games/glintrail usr/share/applications/glintrail.desktop \
            usr/share/icons/hicolor/scalable/apps/glintrail.svg usr/share/man/man6/glintrail.6.gz \
            usr/share/doc/glintrail/copyright usr/share/glintrail/assets/welcomelayer.plist; do
  [ -e "$root/$file" ] || fail "the package lacks /$file"
done
zcat "$root/usr/share/man/man6/glintrail.6.gz" | grep -q 'headless' || fail "the manual page does not list --headless"

# No --assets: the program must find the pack installed beside it.
data="$work/data"
env -u DISPLAY SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 \
  "$root/usr/games/glintrail" --headless --frames 200 --data-dir "$data" --screenshot "$work/menu.png" \
  >"$work/run.log" 2>&1 || { cat "$work/run.log" >&2; fail "the installed program did not run"; }
[ -s "$work/menu.png" ] || fail "no screenshot"
grep -q 'LayerWelcome scene = ' "$data/glintrail.log" || fail "the installed program did not reach the main menu"
grep -q "welcomelayer.plist\" not found" "$data/glintrail.log" && fail "the installed assets were not found"

if command -v lintian >/dev/null; then
  lintian --fail-on error "$deb" || fail "lintian found errors"
else
  echo "lintian is not installed: not checked"
fi
echo "installed and ran: $deb"
