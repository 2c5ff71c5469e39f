#pragma once
// The one way the renderer and the interface reach OpenGL. The code keeps to the subset that
// OpenGL 3.3 core shares with OpenGL ES 3.0, so the desktop loads its functions through epoxy
// and the browser (WebGL 2) takes the ES 3.0 header as it stands.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
