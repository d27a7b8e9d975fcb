#pragma once
// A linked shader program with cached uniform locations (renderer internals).

#include <string>
#include <unordered_map>

#include "engine/math/color.h"
#include "engine/render/render_math.h"

namespace rt::gl {

class Program {
 public:
  Program() = default;
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  /// Compiles and links; false with `error` naming the stage and the driver's message.
  bool Build(const char* name, const char* vertex, const char* fragment, std::string& error);
  /// Like Build, with `header` (version line and defines) put before both sources.
  bool Build(const char* name, const char* header, const char* vertex, const char* fragment,
             std::string& error);
  void Use() const;
  /// The uniform's location, -1 when the program lacks it (setting -1 is a no-op in GL).
  int Loc(const char* uniform);
  /// Uniform setters on this program (which must be in use).
  void SetColor4(const char* uniform, Color c);
  /// rgb times `scale`.
  void SetColor3(const char* uniform, Color c, float scale = 1.f);
  void SetMatrix(const char* uniform, const Matrix4& m);
  unsigned id() const { return id_; }

 private:
  unsigned id_ = 0;
  std::unordered_map<std::string, int> locations_;
};

/// The renderer's shaders (GLSL 3.30 core).
extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kFlatVertex;
extern const char* const kFlatFragment;
extern const char* const kEdgeVertex;
extern const char* const kEdgeFragment;

}  // namespace rt::gl
