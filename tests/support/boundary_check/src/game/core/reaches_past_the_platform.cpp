// Never compiled: a game file that breaks the boundary in each way the check must catch.
#include <SDL.h>
#include "engine/engine.h"
  #  include "backends/sdl/sdl_input.h"
#include <btBulletDynamicsCommon.h>
#include <epoxy/gl.h>
#include <GL/gl.h>
#include "../scenes/play_scene.h"
