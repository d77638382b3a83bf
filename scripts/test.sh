#!/usr/bin/env bash
# Installs the Debian packages, builds with the given preset (default: "default") and runs the tests.
#   ./scripts/test.sh [-j N] [default|asan|...]     (or JOBS=N; the default is every core)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"
preset=default
while [ $# -gt 0 ]; do
  case "$1" in
    -j) jobs="${2:?-j needs a number of jobs}"; shift 2 ;;
    -j*) jobs="${1#-j}"; shift ;;
    *) preset="$1"; shift ;;
  esac
done
case "$jobs" in ''|*[!0-9]*|0) echo "test.sh: the job count must be a whole number from 1, not '$jobs'" >&2; exit 2 ;; esac
./scripts/install-deps.sh
cmake --preset "$preset"
cmake --build --preset "$preset" -j"$jobs"
ctest --preset "$preset" -j"$jobs"
