#!/usr/bin/env bash
# Checks the Debian packages as a user would meet them: builds them (packaging/build-deb.sh),
# runs lintian, installs them into a scratch root with dpkg, starts the installed program from
# its desktop entry's Exec line under a private X server and checks that the game's window with
# its title screen appears, then purges the packages and checks that nothing is left but the
# player's own files in their home. Slow (a whole package build): not part of ctest.
#
#   packaging/check-deb.sh [--no-build] [OUTDIR]     (--no-build checks the packages in OUTDIR)
#
# Needs lintian, xvfb, xdotool, x11-utils and imagemagick; installs what is missing.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=1 out=
while [ $# -gt 0 ]; do
  case $1 in
    --no-build) build=0 ;;
    -h|--help) sed -n '2,10p' "$0"; exit 0 ;;
    -*) echo "check-deb.sh: unknown option $1" >&2; exit 2 ;;
    *) out=$1 ;;
  esac
  shift
done
out=${out:-$repo/build-deb}

missing=()
for p in lintian xvfb xdotool x11-utils imagemagick; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

[ "$build" = 1 ] && "$repo/packaging/build-deb.sh" "$out"
out=$(cd "$out" && pwd)
shopt -s nullglob
debs=("$out"/quorvane_*.deb "$out"/quorvane-data_*.deb)
[ ${#debs[@]} = 2 ] || { echo "check-deb.sh: expected quorvane and quorvane-data in $out" >&2; exit 1; }
changes=("$out"/quorvane_*.changes)

fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }
scratch=$(mktemp -d)
xpid=
cleanup() {
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

# 1. lintian: no errors and no warnings (informational tags are printed, overrides are honoured).
echo "== lintian"
lintian --info --display-info --fail-on error,warning "${changes[@]:-${debs[@]}}" | tee "$scratch/lintian.txt" \
  || fail "lintian reports errors or warnings"

# 2. Install into a scratch root. Its dependencies are this machine's own libraries, which the
#    installed program uses, so dpkg is told not to look for them in the scratch root.
echo "== install into $scratch/root"
root=$scratch/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg_root=(dpkg --root="$root" --force-not-root --force-depends --force-script-chrootless --log=/dev/null)
"${dpkg_root[@]}" -i "${debs[@]}" >"$scratch/dpkg.log" 2>&1 || { cat "$scratch/dpkg.log"; fail "dpkg -i"; }
for f in usr/games/quorvane usr/share/games/quorvane/main.pak usr/share/man/man6/quorvane.6.gz \
         usr/share/applications/com.velmora.Quorvane.desktop usr/share/metainfo/com.velmora.Quorvane.metainfo.xml \
         usr/share/icons/hicolor/48x48/apps/quorvane.png usr/share/doc/quorvane/copyright \
         usr/share/doc/quorvane-data/copyright; do
  [ -e "$root/$f" ] || fail "not installed: /$f"
done

# 3. Start it the way the desktop does: the Exec line of its desktop entry, the command looked up
#    in the installed PATH folders (Debian's PATH has /usr/games), under a private X server.
echo "== start from the desktop entry under Xvfb"
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/com.velmora.Quorvane.desktop" | head -n 1)
read -r -a argv <<<"${exec_line//%[fFuUdDnNickvm]/}"
cmd=${argv[0]}
if [[ $cmd != /* ]]; then
  for d in usr/local/bin usr/bin usr/local/games usr/games; do
    [ -x "$root/$d/$cmd" ] && { cmd=/$d/$cmd; break; }
  done
fi
[ -x "$root$cmd" ] || fail "Exec=$exec_line: $cmd is not an installed program"
home=$scratch/home
mkdir -p "$home"
for n in $(seq 110 170); do [ -e "/tmp/.X$n-lock" ] || break; done
Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 & xpid=$!
# A loaded machine may take seconds to bring the server up: wait for it, up to 30 s.
for _ in $(seq 300); do DISPLAY=":$n" xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
DISPLAY=":$n" xdpyinfo >/dev/null 2>&1 || fail "the Xvfb server on :$n did not start"
(cd "$home" && exec env -i PATH=/usr/bin:/bin HOME="$home" DISPLAY=":$n" XDG_RUNTIME_DIR= \
   SDL_AUDIODRIVER=dummy "$root$cmd" "${argv[@]:1}" >"$scratch/run.out" 2>&1) & pid=$!
win=
for _ in $(seq 300); do
  win=$(DISPLAY=":$n" xdotool search --onlyvisible --name '^Quorvane$' 2>/dev/null | head -n 1 || true)
  [ -n "$win" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.2
done
if [ -z "$win" ]; then
  cat "$scratch/run.out"; fail "no window titled Quorvane appeared within 60 s"
else
  sleep 4   # the title fades in
  DISPLAY=":$n" import -window root "$out/check-title.png"
  # The title screen is drawn, not a black or blank window: many colours on screen.
  colours=$(convert "$out/check-title.png" -format '%k' info:)
  echo "window $(DISPLAY=":$n" xdotool getwindowname "$win"), screenshot $out/check-title.png, $colours colours"
  [ "$colours" -gt 200 ] || fail "the title screen is blank ($colours colours)"
fi
kill -TERM "$pid" 2>/dev/null; rc=0; wait "$pid" || rc=$?; pid=
[ "$rc" = 0 ] || fail "exit code $rc after SIGTERM"
grep -v '^Sound is off' "$scratch/run.out" | grep . && fail "unexpected output from the game"
kill "$xpid"; xpid=

# 4. Purge: nothing may remain in the root but dpkg's own records, and in the home only the
#    player's own files (the game's folders under .local/share, .config and .cache).
echo "== purge"
"${dpkg_root[@]}" --purge quorvane quorvane-data >>"$scratch/dpkg.log" 2>&1 || { cat "$scratch/dpkg.log"; fail "dpkg --purge"; }
left=$(cd "$root" && find . -mindepth 1 ! -path './var' ! -path './var/lib' ! -path './var/lib/dpkg' \
       ! -path './var/lib/dpkg/*' | sort)
[ -z "$left" ] || fail "left behind after purge: $left"
ls "$root/var/lib/dpkg/info" | grep -q '^quorvane' && fail "dpkg still lists quorvane files"
others=$(cd "$home" && find . -mindepth 1 | grep -v '^\./\(\.local\|\.local/share\|\.config\|\.cache\)$' \
         | grep -v '^\./\.\(local/share\|config\|cache\)/velmora\(/\|$\)' || true)
[ -z "$others" ] || fail "the game wrote outside its own folders in the home: $others"
echo "player files kept in the home: $(cd "$home" && find . -type f | sort | tr '\n' ' ')"

if [ "$fails" -gt 0 ]; then
  echo "$fails failed"
  exit 1
fi
echo "package checked: lintian clean, installs, starts from its desktop entry, purges cleanly"
