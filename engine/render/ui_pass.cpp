/*
 * Turns UI quads into triangles and draws them with one shader program and one vertex buffer that
 * is refilled for each run. A run is a stretch of neighbouring quads with the same texture and
 * clip, so overlapping pictures keep their list order. Depth testing is on and blending and
 * scissoring are off on return, while face culling stays off.
 */
#include "engine/render/ui_pass.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <vector>

#include "engine/render/dynamic_geometry.h"
#include "engine/render/render_math.h"

namespace rt::gl {
namespace {

bool SameClip(const UiQuad& a, const UiQuad& b) {
  // A negative width means unclipped, so the other three numbers do not matter.
  if (a.clip[2] < 0 && b.clip[2] < 0) return true;
  for (int i = 0; i < 4; ++i) {
    if (a.clip[i] != b.clip[i]) return false;
  }
  return true;
}

}  // namespace

int DrawUi(const UiDrawList& list, Resources& res, Program& flat, unsigned vao, unsigned vbo,
           int width, int height) {
  flat.Use();
  const Matrix4 pixels = Matrix4::Pixels(static_cast<float>(width), static_cast<float>(height));
  glUniformMatrix4fv(flat.Loc("uViewProj"), 1, GL_FALSE, pixels.m.data());
  glUniform1i(flat.Loc("uTex"), 0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own source factor so coverage adds up: 0.5 drawn over 0 stores 0.5, where
  // GL_SRC_ALPHA would store 0.25.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  int calls = 0;
  std::vector<FlatVertex> run;
  const auto& quads = list.quads;
  for (size_t i = 0; i < quads.size();) {
    // Consecutive quads with the same picture and clip keep their order in one call.
    size_t j = i;
    run.clear();
    while (j < quads.size() && quads[j].texture == quads[i].texture &&
           SameClip(quads[j], quads[i])) {
      const UiQuad& q = quads[j];
      FlatVertex v[4];
      for (int k = 0; k < 4; ++k) {
        v[k] = {q.corners[k].x, q.corners[k].y, 0,         q.uvs[k].x, q.uvs[k].y, q.color.r,
                q.color.g,      q.color.b,      q.color.a, 0,          1};
      }
      // Two triangles share the diagonal from corner 0 to corner 2, so a quad costs six vertices.
      run.insert(run.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
      ++j;
    }
    const UiQuad& first = quads[i];
    if (first.clip[2] >= 0 && first.clip[3] >= 0) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(static_cast<GLint>(std::floor(first.clip[0])),
                static_cast<GLint>(std::floor(first.clip[1])),
                static_cast<GLsizei>(std::ceil(first.clip[2])),
                static_cast<GLsizei>(std::ceil(first.clip[3])));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    bool flip = false;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, res.TextureFor(first.texture, flip));
    glUniform1f(flat.Loc("uFlipV"), flip ? 1.f : 0.f);
    // Replacing the whole store lets the driver keep the old one for a draw still reading it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(run.size() * sizeof(FlatVertex)),
                 run.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(run.size()));
    ++calls;
    i = j;
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  return calls;
}

}  // namespace rt::gl
