#pragma once
// Procedural meshes: the primitive shapes, road strips, and merging parts into one mesh so
// content can build bikes, riders and buildings that draw in one call.

#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/render/mesh.h"

namespace rt {

/// One piece of a merged model, placed in the model's space.
struct MeshPart {
  std::shared_ptr<Mesh> mesh;  ///< null parts are skipped
  Vector3 position;
  Quaternion rotation;
  Vector3 scale{1, 1, 1};
  /// Baked into the vertex colours (multiplied with the part's own colours, if any).
  Color color = Color::White();
};

/// Builders of fresh meshes, centred on the origin unless said otherwise. Sizes are metres;
/// sizes at or below zero are raised to 0.001, segment counts to their minimum.
class Meshes {
 public:
  /// Box of `size`, 24 vertices (flat faces), uv 0..1 on each face.
  static std::shared_ptr<Mesh> Box(Vector3 size = {1, 1, 1});
  /// Upright cylinder around y, `height` tall, with caps; at least 3 segments.
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.f, int segments = 16);
  /// UV sphere; at least 3 segments and 2 rings.
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 16, int rings = 12);
  /// Upright capsule around y, `height` tall overall (at least 2 * radius).
  static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.f, int segments = 16);
  /// Flat ground facing up (+y), `width` along x and `depth` along z, split into
  /// `subdivisions` cells per side (at least 1); uv spans 0..1.
  static std::shared_ptr<Mesh> Plane(float width = 10.f, float depth = 10.f, int subdivisions = 1);
  /// Upright quad facing -z (towards a camera looking along +z), for sprites and billboards.
  static std::shared_ptr<Mesh> Quad(float width = 1.f, float height = 1.f);
  /// A flat strip `width` wide along the centre line, facing +y, lifted `lift` metres. The v
  /// coordinate runs one unit per `uvLength` metres (for repeating road markings). Fewer than
  /// two points give an empty mesh.
  static std::shared_ptr<Mesh> RoadStrip(const std::vector<Vector3>& centre, float width,
                                         float uvLength = 1.f, float lift = 0.f);
  /// All parts in one mesh (vertex colours carry each part's colour).
  static std::shared_ptr<Mesh> Merge(const std::vector<MeshPart>& parts);
};

}  // namespace rt
