#pragma once
// Skid marks as ribbons of short quads. Each segment is a scene object "SkidInstance" of its
// own under the "SkidTrashHolder", joined edge to edge with the previous one, so a streak fades
// in pieces from its start. Segments live `destroyskidmarkstime` seconds; a generator keeps at
// most `maxSegments` alive and reuses the oldest past that, so a long burnout cannot grow the
// scene without bound.

#include <array>
#include <deque>
#include <memory>

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"

namespace game {

class GenerateSkid {
  RT_INSPECTABLE(GenerateSkid)
 public:
  /// Half-width of the mark, metres.
  float width = 0.13f;
  /// Lift above the ground along the surface normal, metres.
  float groundoffset = 0.01f;
  /// Seconds of game time a segment lives; over its last `fadeTime` it fades out.
  float destroyskidmarkstime = 5;
  float fadeTime = 1.5f;
  /// Spacing test in metres (hub to the last ground point, see UL_BikeSkid).
  float Resolution = 0.25f;
  /// Segments alive at once for this generator (at least 1).
  int maxSegments = 256;
  std::shared_ptr<rt::Material> material;
  /// Play the skid sound and smoke with these marks.
  bool ApplySound_Smoke = false;
  /// Parent of every segment.
  rt::Ref<rt::Transform> skidtrashholder;
  /// A streak is in progress.
  bool isskidding = false;
  rt::Vector3 lastwheelpos;
  rt::Vector3 lastposition;
  rt::Vector3 currentpositon;
  /// The two edge points of the last segment's end.
  std::array<rt::Vector3, 2> lastposl_r{};

  /// Adds one segment from the wheel's ground contact (point P, normal N).
  void AddSegment(const rt::RaycastHit& hit);
  /// Fades segments in their last second and retires expired ones.
  void Age();
  /// Hands every live segment to a timed destroy for the rest of its life (the generator is
  /// going away and will not age them any more).
  void ReleaseAll();
  /// Segments alive now.
  int liveSegments() const { return static_cast<int>(segments_.size()); }

 private:
  struct Segment {
    rt::Ref<rt::SceneObject> object;
    rt::Ref<rt::MeshFilter> filter;
    double born = 0;
    float alpha = 1;
  };
  Segment& NextSegment();

  std::deque<Segment> segments_;  // oldest first
};

/// The skid sound switch: the source loops; start it once, stop it and forget.
class GenerateSkidSounds {
  RT_INSPECTABLE(GenerateSkidSounds)
 public:
  bool isplayingskidsound = false;
};

}  // namespace game
