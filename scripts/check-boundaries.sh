#!/usr/bin/env bash
# Fails when game code (src/game) includes an SDL, OpenGL, EGL, epoxy or Bullet header or a
# platform backend header: the game sees the platform's own headers only. Also fails on an include
# that climbs out of its folder ("../"), which would get past the folders' own include roots
# (src/game/CMakeLists.txt), through which the build checks what each folder may use. Run by ctest.
#   scripts/check-boundaries.sh [SOURCE_ROOT]   (default: the folder above this script)
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
game="$root/src/game"
[ -d "$game" ] || { echo "check-boundaries: no folder $game" >&2; exit 2; }

forbidden='SDL[^/"]*\.h|SDL2/|GL/|GLES[0-9]*/|OpenGL/|EGL/|KHR/|epoxy/|btBullet[A-Za-z]*\.h|Bullet(Collision|Dynamics|SoftBody)/|LinearMath/|bullet/|backends/'
pattern="^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($forbidden)"

climbing='^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*/)?\.\./'

failed=0
sources=(--include='*.h' --include='*.hpp' --include='*.cpp' --include='*.inl')
if hits=$(grep -rnE "${sources[@]}" "$pattern" "$game"); then
    echo "Game code includes what only the platform's backends may include:" >&2
    echo "$hits" | sed "s|^$root/||" >&2
    failed=1
fi
if hits=$(grep -rnE "${sources[@]}" "$climbing" "$game"); then
    echo "Game code includes by a path out of its folder; include \"folder/file.h\" instead:" >&2
    echo "$hits" | sed "s|^$root/||" >&2
    failed=1
fi
[ "$failed" = 0 ] || exit 1
echo "check-boundaries: src/game includes platform headers only"
