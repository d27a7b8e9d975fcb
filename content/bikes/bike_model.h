#pragma once
// The bikes' procedural models: bodywork, frame and seat as one merged mesh, a steering head
// with fork, handlebar, grips, headlight and phone mount, wheels whose spokes show the spin,
// and a swing arm. Every size is in world metres; the objects that carry these meshes undo the
// bike's spawn scale (see kBikeScale) so the model comes out at its true size.

#include <memory>

#include "content/bikes/bike_tuning.h"
#include "engine/render/mesh.h"

namespace content {

/// The scale bikes are spawned at; the templates are authored for it.
inline constexpr float kBikeScale = 1.4f;

/// Where the parts of a bike sit, in world metres relative to the bike's origin on the ground
/// (x right, y up, z forward), derived from its tuning.
struct BikeLayout {
  float wheelbase = 1.3f;
  /// Radius of the visible wheel: the wheel units place the hub wheelheight - 0.013 above
  /// the ground point.
  float wheelRadius = 0.337f;
  /// Height of the wheel units' hubs with the bike at rest on level ground.
  float unitHeight = 0.37f;
  /// The steering head's pivot height, above the front hub.
  float headHeight = 0.95f;
  float seatHeight = 0.8f;
};

BikeLayout LayoutFor(const BikeTuning& tuning);

/// Bodywork, frame, engine, seat, exhaust and lights (bike space).
std::shared_ptr<rt::Mesh> BodyMesh(const BikeTuning& tuning, const BikeLayout& layout);
/// Fork, handlebar, left grip, headlight (steering-head space: the pivot at the origin).
std::shared_ptr<rt::Mesh> HeadMesh(const BikeTuning& tuning, const BikeLayout& layout);
/// The right grip that twists with the throttle (its own origin at the grip's centre).
std::shared_ptr<rt::Mesh> GripMesh();
/// A phone on its mount arm (origin at the phone's centre).
std::shared_ptr<rt::Mesh> PhoneMesh();
/// A wheel about its own x axis: tyre, rim, hub and spokes.
std::shared_ptr<rt::Mesh> WheelMesh(const BikeTuning& tuning, float radius);
/// The rear swing arm from its pivot (the origin) back to the hub.
std::shared_ptr<rt::Mesh> SwingArmMesh(const BikeTuning& tuning, float length);

}  // namespace content
