#!/usr/bin/env bash
# Builds the Debian packages (quorvane, quorvane-data and the debug symbols) from the committed
# state of this checkout, in a clean copy, offline, with Debian's packages only.
#
#   packaging/build-deb.sh [--twice] [--no-ccache] [OUTDIR]
#
# OUTDIR (default build-deb/) receives the .deb files, the .buildinfo and .changes files and
# SHA256SUMS. --twice builds a second time from nothing in the same place and fails unless every
# package is byte for byte the same. Missing build tools and build dependencies are installed
# with apt-get (through sudo when not root). DEB_BUILD_OPTIONS defaults to "parallel=1"; add
# nocheck to skip the test suite. ccache is used when it is installed (it only speeds the
# compiler up; --no-ccache builds without it).
set -euo pipefail
shopt -s nullglob
repo=$(cd "$(dirname "$0")/.." && pwd)
twice=0 ccache=1 out=
while [ $# -gt 0 ]; do
  case $1 in
    --twice) twice=1 ;;
    --no-ccache) ccache=0 ;;
    -h|--help) sed -n '2,13p' "$0"; exit 0 ;;
    -*) echo "build-deb.sh: unknown option $1" >&2; exit 2 ;;
    *) out=$1 ;;
  esac
  shift
done
out=$(mkdir -p "${out:-$repo/build-deb}" && cd "${out:-$repo/build-deb}" && pwd)
export DEB_BUILD_OPTIONS=${DEB_BUILD_OPTIONS:-parallel=1}

sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo
install_missing() {
  [ $# -gt 0 ] || return 0
  echo "Installing: $*"
  $sudo apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$@"
}
tools=()
for p in dpkg-dev debhelper fakeroot git; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || tools+=("$p")
done
install_missing "${tools[@]}"
# The build dependencies from debian/control, as dpkg-checkbuilddeps names the unmet ones.
unmet=$(cd "$repo" && dpkg-checkbuilddeps 2>&1 | sed -n 's/.*Unmet build dependencies: //p' \
        | sed 's/([^)]*)//g; s/<[^>]*>//g; s/|[^ ]*//g')
# shellcheck disable=SC2086
install_missing $unmet

if [ -n "$(git -C "$repo" status --porcelain)" ]; then
  echo "build-deb.sh: note: uncommitted changes are not in the package (it is built from HEAD)" >&2
fi
version=$(cd "$repo" && dpkg-parsechangelog -S Version)
commit=$(git -C "$repo" rev-parse --short HEAD)
# A fixed place, so that two builds see the same paths; nothing of it may end up in a package.
work=${TMPDIR:-/tmp}/quorvane-deb
if [ "$ccache" = 1 ] && command -v ccache >/dev/null; then
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
fi

build_once() { # $1: folder for this build's packages
  rm -rf "$work"
  mkdir -p "$work/quorvane-$version" "$1"
  git -C "$repo" archive --format=tar HEAD | tar -x -C "$work/quorvane-$version"
  echo "Building quorvane $version ($commit) in $work (DEB_BUILD_OPTIONS=$DEB_BUILD_OPTIONS)"
  (cd "$work/quorvane-$version" && nice -n 10 dpkg-buildpackage -b -us -uc) >"$1/build.log" 2>&1 \
    || { tail -40 "$1/build.log"; echo "build-deb.sh: the build failed; the whole log is $1/build.log" >&2; exit 1; }
  rm -f "$1"/*.deb "$1"/*.ddeb "$1"/*.buildinfo "$1"/*.changes
  mv "$work"/*.deb "$work"/*.ddeb "$work"/*.buildinfo "$work"/*.changes "$1"/
  # No package may name the folder it was built in.
  local leaks=0 pkg
  for pkg in "$1"/*.deb "$1"/*.ddeb; do
    if dpkg-deb --fsys-tarfile "$pkg" | grep -aqF "$work"; then
      echo "build-deb.sh: $(basename "$pkg") holds the build path $work" >&2
      leaks=1
    fi
  done
  [ "$leaks" = 0 ] || exit 1
  (cd "$1" && sha256sum -- *.deb *.ddeb >SHA256SUMS)
  rm -rf "$work"
}

build_once "$out"
echo "Packages in $out:"
cat "$out/SHA256SUMS"
if [ "$twice" = 1 ]; then
  second=$out/second
  build_once "$second"
  echo "Second build:"
  cat "$second/SHA256SUMS"
  if cmp -s "$out/SHA256SUMS" "$second/SHA256SUMS"; then
    echo "reproducible: both builds gave byte-identical packages"
  else
    echo "build-deb.sh: NOT reproducible; the files that differ:" >&2
    for pkg in "$out"/*.deb "$out"/*.ddeb; do
      other=$second/$(basename "$pkg")
      cmp -s "$pkg" "$other" && continue
      diff <(dpkg-deb --fsys-tarfile "$pkg" | tar -tv --full-time) \
           <(dpkg-deb --fsys-tarfile "$other" | tar -tv --full-time) | head -20 >&2 || true
      diff <(dpkg-deb -I "$pkg" md5sums 2>/dev/null) <(dpkg-deb -I "$other" md5sums 2>/dev/null) >&2 || true
    done
    exit 1
  fi
fi
