/*
 * Compiles the vertex stage, then the fragment stage, links them and releases both stage objects,
 * so the caller is left owning a single program. The first step that fails fills `error`, frees
 * what was made before it and makes Build return 0; on success `error` is left untouched.
 */
#include "engine/render/GlShader.h"

#include "engine/platform/OpenGl.h"

namespace engine {

namespace {

GLuint Compile(GLenum type, const std::string& source, std::string& error) {
    GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint okay = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &okay);
    if (!okay) {
        char log[2048] = {0};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader did not compile: " + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

unsigned GlShader::Build(bool gles, const char* esPrecision, const char* vertexBody, const char* fragmentBody,
                         std::string& error) {
    const std::string header =
        gles ? std::string("#version 300 es\nprecision ") + esPrecision + " float;\n" : "#version 330 core\n";
    GLuint vs = Compile(GL_VERTEX_SHADER, header + vertexBody, error);
    // Without a vertex shader the fragment stage is not tried, so `error` keeps the first failure.
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, header + fragmentBody, error) : 0;
    if (!fs) {
        if (vs) glDeleteShader(vs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // An attached shader is only flagged here; GL frees it once the program that uses it is
    // deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint okay = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &okay);
    if (!okay) {
        char log[2048] = {0};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("shaders did not link: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace engine
