#!/usr/bin/env bash
# Installs what is missing on a Debian 12 machine, fetches the USDA SR24 food
# archive and builds Quorvel (program, data, tests and benchmarks, or only the
# targets QUORVEL_BUILD_TARGETS names) into build/.
# QUORVEL_PACKAGES=run installs only what building and running the program
# need; by default the tests', benchmarks' and package's tools come too.
# Safe to run again: every step skips work that is already done.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${QUORVEL_BUILD_DIR:-$root/build}"
build_type="${QUORVEL_BUILD_TYPE:-RelWithDebInfo}"

# Building the program and its data, and running it.
run_packages=(build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libarchive-dev libxcb1-dev libfontconfig-dev
  fonts-liberation xdg-utils
  qt6-base-private-dev  # a line edit's text layout, for the screen-reader interface
)
# The tests, benchmarks and fuzz targets, and making and checking the Debian package.
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  xvfb xauth xdotool x11-utils imagemagick time locales
  dpkg-dev file desktop-file-utils appstream lintian
  at-spi2-core dbus dbus-bin python3-pyatspi gir1.2-atspi-2.0
  openbox)

packages=("${run_packages[@]}")
case "${QUORVEL_PACKAGES:-all}" in
  run) ;;
  all) packages+=("${test_packages[@]}") ;;
  *) echo "QUORVEL_PACKAGES is run or all, not ${QUORVEL_PACKAGES}" >&2; exit 2 ;;
esac

sudo_cmd=""; [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
# The tests start the program as a user whose decimal symbol is a comma.
if [ "${QUORVEL_PACKAGES:-all}" = all ] && ! locale -a 2>/dev/null | grep -qx 'de_DE\.utf8'; then
  $sudo_cmd localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi

# The food data: USDA SR24 as Debian's cronometer package carries it. Only the
# one archive is unpacked; the package itself is never installed.
jar="$root/.data/usda_sr24.jar"
if [ ! -s "$jar" ]; then
  echo "Fetching the USDA SR24 food data (Debian package cronometer)"
  tmp="$(mktemp -d)"; trap 'rm -rf "$tmp"' EXIT
  (cd "$tmp" && apt-get download cronometer >/dev/null 2>&1 || { apt-get update -qq && apt-get download cronometer >/dev/null; })
  dpkg-deb --fsys-tarfile "$tmp"/cronometer_*.deb | tar -x -C "$tmp" ./usr/share/cronometer/usda_sr24.jar
  mkdir -p "$root/.data"
  mv "$tmp/usr/share/cronometer/usda_sr24.jar" "$jar"
fi

# ccache, where a developer has it, lets a fresh clone or a second build
# folder reuse what another tree of the same sources compiled.
launcher=()
if command -v ccache >/dev/null && [ ! -f "$build_dir/CMakeCache.txt" ]; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
export CCACHE_BASEDIR="$root"

generator=()
command -v ninja >/dev/null && [ ! -f "$build_dir/CMakeCache.txt" ] && generator=(-G Ninja)
cmake -S "$root" -B "$build_dir" "${generator[@]}" "${launcher[@]}" -DCMAKE_BUILD_TYPE="$build_type" \
  -DQUORVEL_SR24_JAR="$jar" ${QUORVEL_CMAKE_ARGS:-} >/dev/null
# QUORVEL_BUILD_TARGETS names what to build (run.sh: the program and its data); everything when unset.
targets=()
for target in ${QUORVEL_BUILD_TARGETS:-}; do targets+=(--target "$target"); done
cmake --build "$build_dir" -j"$(nproc)" "${targets[@]}"
