#!/usr/bin/env bash
# Builds Quorvel in release mode and runs every benchmark: the Google Benchmark
# programs of bench/, then the start-up time of the program beside that of a
# minimal Qt program, measured from outside under a virtual X display.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$root/build-release"
runs="${1:-21}"

QUORVEL_BUILD_DIR="$build_dir" QUORVEL_BUILD_TYPE=Release QUORVEL_CMAKE_ARGS="-DQUORVEL_TESTS=OFF" \
  "$root/scripts/setup.sh"

echo
echo "== Benchmarks (Google Benchmark, release build, $(nproc) cores) =="
for program in "$build_dir"/bin/*_bench; do
  echo "-- $(basename "$program")"
  (cd "$build_dir/bin" && "$program" --benchmark_min_time=0.2 2>/dev/null | sed -n '/^Benchmark/,$p')
done

echo
echo "== Start-up to the main window shown (median of $runs runs each, taking turns, Xvfb) =="
display=:$((90 + RANDOM % 30))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
for _ in $(seq 1 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.05; done
export DISPLAY=$display XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
{
  read -r minimal minimal_lo minimal_hi
  read -r text text_lo text_hi
  read -r quorvel quorvel_lo quorvel_hi
} < <("$build_dir/bin/startup_timer" "$runs" "$build_dir/bin" \
  "$build_dir/bin/minimal_window" "$build_dir/bin/minimal_text_window" "$build_dir/bin/quorvel")
printf '%-36s %10s %10s %10s\n' "program" "median ms" "min ms" "max ms"
printf '%-36s %10s %10s %10s\n' "minimal Qt window" "$minimal" "$minimal_lo" "$minimal_hi"
printf '%-36s %10s %10s %10s\n' "minimal Qt window with one text" "$text" "$text_lo" "$text_hi"
printf '%-36s %10s %10s %10s\n' "quorvel" "$quorvel" "$quorvel_lo" "$quorvel_hi"
awk -v q="$quorvel" -v m="$minimal" -v t="$text" 'BEGIN {
  printf "ratio quorvel / minimal with one text: %.2f (target at most 1.20)\n", q / t
  printf "ratio quorvel / minimal: %.2f\n", q / m
  printf "ratio minimal with one text / minimal: %.2f\n", t / m
}'

echo
echo "== Peak memory of the running program =="
(cd "$build_dir/bin" && /usr/bin/time -f "%M KB maximum resident set" timeout -s INT 3 ./quorvel) 2>&1 | grep 'maximum resident' || true
