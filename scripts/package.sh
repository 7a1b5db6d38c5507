#!/usr/bin/env bash
# Builds Quorvel in release mode (scripts/setup.sh, the same build as the
# benchmarks') and makes its Debian package, quorvel_<version>_<arch>.deb, in
# the folder given (the current folder by default).
# Run as root or with sudo: setup may install packages.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$root/build-release"
out_dir="$(realpath -m "${1:-.}")"

QUORVEL_BUILD_DIR="$build_dir" QUORVEL_BUILD_TYPE=Release QUORVEL_CMAKE_ARGS="-DQUORVEL_TESTS=OFF" \
  "$root/scripts/setup.sh"

staging="$(mktemp -d)"
trap 'rm -rf "$staging"' EXIT
cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$staging" >/dev/null
mkdir -p "$out_dir"
for deb in "$staging"/*.deb; do
  mv "$deb" "$out_dir/"
  echo "$out_dir/$(basename "$deb")"
done
