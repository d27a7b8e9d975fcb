#pragma once
// The city's pedestrians: walks round every block on the middle of its pavement (snapped to
// the navigation mesh's pavement area), walkers in six looks with a trigger the bike can knock
// them down through, and the same knock-down on the characters at the restaurants and doors.
// Objects: "CrowdSystem" (rt::CrowdSystem); walkers "Walker N" (tag "Walker").

#include <vector>

#include "content/city/city_layout.h"
#include "engine/core/scene.h"

namespace content {

class CityCrowd {
 public:
  /// Physics layer of the people's hit volumes: it meets the bike and the traffic only.
  static constexpr int kPeopleLayer = 13;
  /// The walker templates (tag "Walker": kinematic body, trigger capsule, PeopleHit,
  /// CrowdWalker, the rider's animator).
  static const std::vector<rt::Template>& Walkers();
  /// Builds the crowd under `parent`; call after the navigation mesh and the order points.
  static void Build(const CityLayout& city, rt::Transform& parent);
};

}  // namespace content
