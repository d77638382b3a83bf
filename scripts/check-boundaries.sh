#!/usr/bin/env bash
# Fails when game code (src/game) includes an SDL, OpenGL, EGL, epoxy or Bullet header or a
# platform backend header: the game sees the platform's own headers only. Run by ctest.
#   scripts/check-boundaries.sh [SOURCE_ROOT]   (default: the folder above this script)
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
game="$root/src/game"
[ -d "$game" ] || { echo "check-boundaries: no folder $game" >&2; exit 2; }

forbidden='SDL[^/"]*\.h|SDL2/|GL/|GLES[0-9]*/|OpenGL/|EGL/|KHR/|epoxy/|btBullet[A-Za-z]*\.h|Bullet(Collision|Dynamics|SoftBody)/|LinearMath/|bullet/|backends/'
pattern="^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($forbidden)"

if hits=$(grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.inl' "$pattern" "$game"); then
    echo "Game code includes what only the platform's backends may include:" >&2
    echo "$hits" | sed "s|^$root/||" >&2
    exit 1
fi
echo "check-boundaries: src/game includes platform headers only"
