#pragma once
// Lines through a list of points (the GPS route), drawn as flat ribbons.

#include <vector>

#include "engine/core/scene_object.h"
#include "engine/inspect/inspectable.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/renderer.h"

namespace rt {

/// Which way a line's ribbon faces.
enum class LineAlignment {
  View = 0,        ///< turns to face the camera
  TransformZ = 1,  ///< lies across the transform's z axis (Euler (90, 0, 0) lays it flat)
};

/// A ribbon through `positions`. Fewer than two points draw nothing. Width and colour blend
/// from start to end along the line's length. Drawn unlit with alpha blending.
class LineRenderer : public Renderer {
  RT_INSPECTABLE(LineRenderer)
 public:
  LineRenderer();
  ~LineRenderer() override;

  std::vector<Vector3> positions;
  /// Points are in world space; false: in the object's local space.
  bool useWorldSpace = true;
  bool loop = false;
  /// Metres.
  float startWidth = 1.f;
  float endWidth = 1.f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  LineAlignment alignment = LineAlignment::View;

  int positionCount() const { return static_cast<int>(positions.size()); }
  /// Grows with copies of the last point (or zeros) or drops points from the end; below 0 is 0.
  void SetPositionCount(int count);
  /// Out-of-range indices are ignored with an error line.
  void SetPosition(int index, Vector3 position);
  /// The point at `index`, or zero when out of range.
  Vector3 GetPosition(int index) const;
  void SetPositions(std::vector<Vector3> points) { positions = std::move(points); }
};

}  // namespace rt
