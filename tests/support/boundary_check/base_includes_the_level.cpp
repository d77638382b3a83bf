// Never part of the game: a file of the base folder that includes a folder above it. Compiled with
// the base's include roots alone it must fail, on that include.
#include "level/LevelManager.h"
