/*
 * Keeps each line in ComponentList<LineRenderer> for its lifetime, exposes its fields and
 * operations for inspection, and edits points by index with bounds checks.
 */
#include "engine/render/line_renderer.h"

#include "engine/core/log.h"
#include "engine/inspect/inspector.h"
#include "engine/render/component_list.h"

namespace rt {

RT_INSPECT(LineRenderer) {
  i.Base<Renderer>();
  RT_FIELDS(i, positions, useWorldSpace, loop, startWidth, endWidth, startColor, endColor,
            alignment);
  RT_OPS(i, positionCount, SetPositionCount, SetPosition, GetPosition);
}

LineRenderer::LineRenderer() {
  ComponentList<LineRenderer>::Add(this);
}

LineRenderer::~LineRenderer() {
  ComponentList<LineRenderer>::Remove(this);
}

void LineRenderer::SetPositionCount(int count) {
  if (count < 0) count = 0;
  // Growing from two points to four repeats the second one twice, which adds zero-length segments
  // until SetPosition moves them.
  Vector3 fill = positions.empty() ? Vector3{} : positions.back();
  positions.resize(static_cast<size_t>(count), fill);
}

void LineRenderer::SetPosition(int index, Vector3 position) {
  if (index < 0 || index >= positionCount()) {
    Log::Error("line renderer '" + object().name() + "': point " + std::to_string(index) +
               " is out of range (" + std::to_string(positionCount()) + " points)");
    return;
  }
  positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  // Unlike in SetPosition, a bad index is not logged, and the zero returned looks just like a
  // point at the origin.
  if (index < 0 || index >= positionCount()) return {};
  return positions[static_cast<size_t>(index)];
}

}  // namespace rt
