#pragma once
// Builds a GL shader program from the bodies of a vertex and a fragment shader, prefixed with
// the version line of the context (GLSL 3.30 on the desktop, GLSL ES 3.00 on phones and in
// the browser, with the default float precision the caller asks for).
#include <string>

namespace engine {

class GlShader {
public:
    // The linked program, or 0 with `error` saying which stage failed and the driver's log.
    // Needs a current GL context.
    static unsigned Build(bool gles, const char* esPrecision, const char* vertexBody, const char* fragmentBody,
                          std::string& error);
};

}  // namespace engine
