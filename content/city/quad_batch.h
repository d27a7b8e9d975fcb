#pragma once
// Flat-shaded quads and boxes with vertex colours, gathered into one mesh. Facades, shop fronts
// and street props are thousands of small flat pieces: building them as quads straight into the
// vertex lists costs a sixth of merging unit boxes, and the whole lot still draws in one call.

#include <memory>
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/mesh.h"

namespace content {

class QuadBatch {
 public:
  /// A quad around `centre`: `halfRight` is half its width as seen from the front (the
  /// viewer's right), `halfUp` half its height. The front faces the viewer; uv runs from
  /// `uvMin` (top left) to `uvMax` (bottom right), as texture rows run top to bottom.
  void Quad(rt::Vector3 centre, rt::Vector3 halfRight, rt::Vector3 halfUp, rt::Color color,
            rt::Vector2 uvMin = {0, 0}, rt::Vector2 uvMax = {1, 1});
  /// An upright quad on a wall whose outside is `normal` (horizontal), `width` x `height`,
  /// its bottom edge centred on `bottom`.
  void WallQuad(rt::Vector3 bottom, rt::Vector3 normal, float width, float height, rt::Color color,
                rt::Vector2 uvMin = {0, 0}, rt::Vector2 uvMax = {1, 1});
  /// A box standing on `bottom` (its bottom face's centre), turned `yaw` degrees; the bottom
  /// face is left out, as nothing ever sees it.
  void Box(rt::Vector3 bottom, rt::Vector3 size, rt::Color color, float yaw = 0);
  /// A triangle seen clockwise from its front.
  void Triangle(rt::Vector3 a, rt::Vector3 b, rt::Vector3 c, rt::Color color);

  bool empty() const { return mesh_->vertices.empty(); }
  int vertexCount() const { return mesh_->vertexCount(); }
  /// The mesh built so far (named `name`); the batch starts over empty.
  std::shared_ptr<rt::Mesh> Finish(const std::string& name);

 private:
  std::shared_ptr<rt::Mesh> mesh_ = std::make_shared<rt::Mesh>();
};

/// The viewer's right on a wall whose outside is `normal` (y up, left-handed).
rt::Vector3 WallRight(rt::Vector3 normal);

}  // namespace content
