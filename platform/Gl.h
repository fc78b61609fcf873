#pragma once

// The OpenGL functions: desktop GL 3.3 through libepoxy, or OpenGL ES 3.0 (WebGL 2) in a browser. The game
// calls only what both have.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
