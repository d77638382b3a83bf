#!/usr/bin/env bash
# Draws the README's pictures of the play scene into docs/: the real scene, driven through its own
# panel and dialogs at a fixed frame time, so the same build gives the same pictures.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build --preset default -j8 --target play_render_tests
BUSGAME_TEST_PICTURES="$PWD/docs" SDL_AUDIODRIVER=dummy ./build/default/tests/game/scenes/play_render_tests
ls docs/play-*.png
