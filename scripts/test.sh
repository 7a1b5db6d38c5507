#!/usr/bin/env bash
# Builds Quorvel and its tests (scripts/setup.sh) and runs every test.
# Run as root or with sudo: setup may install packages.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${QUORVEL_BUILD_DIR:-$root/build}"

"$root/scripts/setup.sh"

run_tests() {
  ctest --test-dir "$1" --output-on-failure -j2
}

run_tests "$build_dir"
