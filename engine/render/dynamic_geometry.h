#pragma once
// Geometry rebuilt on the CPU for each camera: line ribbons, sprites and particles, as
// triangles of flat (unlit) vertices grouped by texture and blend (renderer internals).

#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace rt {

class LineRenderer;
class SpriteRenderer;
class ParticleSystem;

namespace gl {

struct FlatVertex {
  float x, y, z;
  float u, v;
  float r, g, b, a;
  float fillCoord, fillLimit;  ///< discarded where fillCoord > fillLimit
};

struct FlatBatch {
  std::shared_ptr<Texture> texture;
  BlendMode blend = BlendMode::Transparent;
  int sortingOrder = 0;
  float distance = 0;  ///< from the camera, for far-to-near order
  std::vector<FlatVertex> vertices;
};

/// What the builders need to know of the camera.
struct ViewInfo {
  Vector3 position;
  Vector3 right;
  Vector3 up;
  Vector3 forward;
};

/// Appends the ribbon of `line` (nothing for fewer than two points).
bool BuildLine(LineRenderer& line, const ViewInfo& view, FlatBatch& out);
bool BuildSprite(SpriteRenderer& sprite, const ViewInfo& view, FlatBatch& out);
bool BuildParticles(ParticleSystem& particles, const ViewInfo& view, FlatBatch& out);
/// The soft round dot particles use without a texture.
std::shared_ptr<Texture> SoftDot();

}  // namespace gl
}  // namespace rt
