#!/usr/bin/env bash
# Builds Quorvel if needed (scripts/setup.sh) and starts it in the folder that
# holds its data file. Run as root or with sudo: setup may install packages.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${QUORVEL_BUILD_DIR:-$root/build}"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: Quorvel is a desktop program and needs an X11 or Wayland session (DISPLAY or WAYLAND_DISPLAY)." >&2
  echo "Under sudo, keep the session's variables, e.g. sudo --preserve-env=DISPLAY,XAUTHORITY,WAYLAND_DISPLAY,XDG_RUNTIME_DIR $0" >&2
  exit 1
fi

# Only the program and its data, and only the packages they need: the tests,
# benchmarks and their tools are the test command's.
QUORVEL_PACKAGES=run QUORVEL_BUILD_TARGETS="quorvel quorvel_datafiles" "$root/scripts/setup.sh"

# The program reads Quorvel.cds from its working directory.
cd "$build_dir/bin"
if [ "$(id -u)" -eq 0 ] && [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ]; then
  # Built as root; the desktop session belongs to the user who ran sudo.
  exec sudo -u "$SUDO_USER" --preserve-env=DISPLAY,XAUTHORITY,WAYLAND_DISPLAY,XDG_RUNTIME_DIR ./quorvel
fi
exec ./quorvel
