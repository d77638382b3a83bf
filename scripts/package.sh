#!/usr/bin/env bash
# Builds the release preset and makes the Debian package; prints the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh >&2
cmake --preset release >&2
cmake --build --preset release -j"$(nproc)" >&2
(cd build/release && cpack -G DEB >&2)
ls "$PWD"/build/release/busgame_*.deb
