/*
 * Compiles two shader stages, links them into a program and sets uniforms through a cache of
 * locations. Compile hands the driver's log back to Build, which adds the program's name and the
 * stage. Build must succeed before Use or the setters, and all GL work here, destruction included,
 * needs a current context.
 */
#include "engine/render/gl_program.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <vector>

namespace rt::gl {
namespace {

unsigned Compile(GLenum stage, const char* source, std::string& log) {
  GLuint s = glCreateShader(stage);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // At least one char, so that an empty log still reads as a terminated string.
    std::vector<char> text(static_cast<size_t>(len > 1 ? len : 1));
    glGetShaderInfoLog(s, len, nullptr, text.data());
    log = text.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

Program::~Program() {
  if (id_) glDeleteProgram(id_);
}

bool Program::Build(const char* name, const char* vertex, const char* fragment,
                    std::string& error) {
  std::string log;
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex, log);
  if (!vs) {
    error = std::string("shader '") + name + "' (vertex) did not compile: " + log;
    return false;
  }
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, log);
  if (!fs) {
    // The vertex shader has already compiled and would leak on this early exit.
    glDeleteShader(vs);
    error = std::string("shader '") + name + "' (fragment) did not compile: " + log;
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // Attached shaders are only marked here; GL frees them along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char text[1024] = {0};
    glGetProgramInfoLog(id_, sizeof(text), nullptr, text);
    error = std::string("shader '") + name + "' did not link: " + text;
    glDeleteProgram(id_);
    id_ = 0;
    return false;
  }
  return true;
}

bool Program::Build(const char* name, const char* header, const char* vertex, const char* fragment,
                    std::string& error) {
  // Nothing is inserted between the parts, so the header must end with a newline if its last line
  // is a directive.
  std::string vs = std::string(header) + vertex, fs = std::string(header) + fragment;
  return Build(name, vs.c_str(), fs.c_str(), error);
}

void Program::Use() const {
  glUseProgram(id_);
}

int Program::Loc(const char* uniform) {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  int loc = glGetUniformLocation(id_, uniform);
  // A missing uniform is cached as -1 too, so GL is asked once per name.
  locations_.emplace(uniform, loc);
  return loc;
}

void Program::SetColor4(const char* uniform, Color c) {
  glUniform4f(Loc(uniform), c.r, c.g, c.b, c.a);
}

void Program::SetColor3(const char* uniform, Color c, float scale) {
  glUniform3f(Loc(uniform), c.r * scale, c.g * scale, c.b * scale);
}

void Program::SetMatrix(const char* uniform, const Matrix4& m) {
  // GL_FALSE passes the matrix untransposed, so its 16 floats must be stored column by column.
  glUniformMatrix4fv(Loc(uniform), 1, GL_FALSE, m.m.data());
}

}  // namespace rt::gl
