#!/usr/bin/env bash
# Installs the build into a temporary staging tree (DESTDIR) and checks it as a packager would:
# every file in its place, the desktop entry and AppStream file valid, and the staged program
# finding its data from where it lies. Headless: the program runs on SDL's dummy drivers.
# Usage: install_tree.sh BUILD_DIR
set -uo pipefail
build=${1:?usage: install_tree.sh BUILD_DIR}
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
prefix=/usr
root=$stage$prefix
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }

DESTDIR=$stage cmake --install "$build" --prefix "$prefix" >"$stage/install.log" 2>&1 \
  || { cat "$stage/install.log"; echo "FAIL: cmake --install"; exit 1; }

for f in bin/quorvane share/quorvane/main.pak \
         share/applications/com.velmora.Quorvane.desktop \
         share/metainfo/com.velmora.Quorvane.metainfo.xml \
         share/man/man6/quorvane.6 \
         share/icons/hicolor/scalable/apps/quorvane.svg \
         share/quorvane/screenshots/title.png share/quorvane/screenshots/main-menu.png; do
  [ -s "$root/$f" ] || fail "missing $prefix/$f"
done
[ -x "$root/bin/quorvane" ] || fail "$prefix/bin/quorvane is not executable"
for size in 16 32 48 64 128 256; do
  icon=$root/share/icons/hicolor/${size}x${size}/apps/quorvane.png
  # The PNG header holds the width and height as big-endian words at bytes 16 and 20.
  dims=$(od -An -tu1 -j16 -N8 "$icon" 2>/dev/null | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$dims" = "${size}x${size}" ] || fail "icon $icon is '$dims', not ${size}x${size}"
done
# Nothing may land outside the prefix.
outside=$(cd "$stage" && find . -mindepth 1 -maxdepth 1 ! -name usr ! -name install.log)
[ -z "$outside" ] || fail "files outside the prefix: $outside"

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/share/applications/com.velmora.Quorvane.desktop" | grep -v ': hint:' | grep . \
    && fail "desktop-file-validate"
  grep -q '^Categories=Game;LogicGame;Education;$' "$root/share/applications/com.velmora.Quorvane.desktop" \
    || fail "desktop entry categories"
else
  fail "desktop-file-validate is not installed (package desktop-file-utils)"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$root/share/metainfo/com.velmora.Quorvane.metainfo.xml" >"$stage/as.log" 2>&1 \
    || { cat "$stage/as.log"; fail "appstreamcli validate"; }
else
  fail "appstreamcli is not installed (package appstream)"
fi

# The staged program, with private per-user folders and a window rather than full screen.
home=$stage/home
mkdir -p "$home/userdata"
printf '\0' >"$home/userdata/fscreen.dat"
run_env=(env -u DISPLAY -u WAYLAND_DISPLAY QUORVANE_HOME="$home" XDG_CONFIG_HOME="$home/config"
         XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR= SDL_AUDIODRIVER=dummy)

# 1. It finds its data in the staging tree, draws its first frame, and a SIGTERM ends it cleanly.
(cd / && exec "${run_env[@]}" SDL_VIDEODRIVER=dummy QUORVANE_TRACE=1 "$root/bin/quorvane" 2>"$stage/run.err") &
pid=$!
for _ in $(seq 600); do grep -q 'QUORVANE_TRACE first_frame' "$stage/run.err" && break; sleep 0.1; done
if grep -q 'QUORVANE_TRACE first_frame' "$stage/run.err"; then
  kill -TERM "$pid"
  for _ in $(seq 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    fail "still running 2 s after SIGTERM"
    kill -KILL "$pid"
  fi
  wait "$pid"; rc=$?
  [ "$rc" = 0 ] || fail "exit code $rc after SIGTERM, not 0"
else
  kill -KILL "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
  cat "$stage/run.err"; fail "the staged program drew no frame within 60 s"
fi
grep -v '^QUORVANE_TRACE\|^Sound is off' "$stage/run.err" | grep . && fail "unexpected messages on standard error"

# 2. Without a display it says so in a player's words, and fails.
out=$(cd / && "${run_env[@]}" "$root/bin/quorvane" 2>&1); rc=$?
[ "$rc" = 1 ] || fail "no display: exit code $rc, not 1"
grep -q "no graphical display was found: neither DISPLAY nor WAYLAND_DISPLAY is set" <<<"$out" \
  || fail "no display: message was: $out"

# 3. Moved away from its data, it names the folders it searched.
mkdir -p "$stage/moved/bin"
cp "$root/bin/quorvane" "$stage/moved/bin/"
out=$(cd / && "${run_env[@]}" SDL_VIDEODRIVER=dummy "$stage/moved/bin/quorvane" 2>&1); rc=$?
[ "$rc" = 1 ] || fail "no data: exit code $rc, not 1"
grep -qF "The game's data (main.pak) was not found. Searched $stage/moved/bin and $stage/moved/share/quorvane." <<<"$out" \
  || fail "no data: message was: $out"
grep -q '\\\|DirectDraw' <<<"$out" && fail "no data: message names Windows things: $out"

if [ "$fails" -gt 0 ]; then
  echo "$fails failed"
  exit 1
fi
echo "staged install checked: $(cd "$root" && find . -type f | wc -l) files"
