#!/usr/bin/env bash
# Builds Quorvel and its tests (scripts/setup.sh) and runs every test; then runs
# every test again in a build under AddressSanitizer and
# UndefinedBehaviorSanitizer, and each fuzz target for a short while; last,
# checks the sources' formatting (scripts/check-format.sh).
# Run as root or with sudo: setup may install packages.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${QUORVEL_BUILD_DIR:-$root/build}"

"$root/scripts/setup.sh"

run_tests() {
  ctest --test-dir "$1" --output-on-failure --no-tests=error -j2
}

run_tests "$build_dir"

# The sanitizers report through the tests' exit codes; Qt's libraries keep some
# memory to the end, which tests/sanitizer/lsan.supp names.
export LSAN_OPTIONS="suppressions=$root/tests/sanitizer/lsan.supp" UBSAN_OPTIONS="print_stacktrace=1"
QUORVEL_BUILD_DIR="$build_dir-asan" QUORVEL_CMAKE_ARGS="-DQUORVEL_SANITIZE=ON -DQUORVEL_BENCHMARKS=OFF" \
  "$root/scripts/setup.sh"
run_tests "$build_dir-asan"

# libFuzzer needs clang; only the fuzz targets and what they use are built.
fuzz_dir="$build_dir-fuzz"
generator=()
[ -f "$fuzz_dir/CMakeCache.txt" ] || generator=(-G Ninja)
cmake -S "$root" -B "$fuzz_dir" "${generator[@]}" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DQUORVEL_SANITIZE=ON -DQUORVEL_FUZZ=ON -DQUORVEL_TESTS=OFF -DQUORVEL_BENCHMARKS=OFF >/dev/null
cmake --build "$fuzz_dir" -j"$(nproc)" --target fuzz_decode_packet fuzz_food_table
run_tests "$fuzz_dir"

"$root/scripts/check-format.sh"
