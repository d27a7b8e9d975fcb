#pragma once
// Draws the UI draw list over the frame (renderer internals).

#include "engine/render/gl_program.h"
#include "engine/render/gpu_resources.h"
#include "engine/ui/draw_list.h"

namespace rt::gl {

/// Draws `list` in order with alpha blending, clipped by each quad's scissor rectangle, in a
/// width x height pixel space (origin bottom-left). Returns the number of draw calls.
int DrawUi(const UiDrawList& list, Resources& res, Program& flat, unsigned vao, unsigned vbo,
           int width, int height);

}  // namespace rt::gl
