#pragma once
// Keyframed animation: tracks of bone or transform values (and animator floats) over time,
// sampled with linear interpolation for positions, scales and floats and slerp for rotations.

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/humanoid.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace rt {

/// What a track writes.
enum class CurveProperty {
  LocalPosition = 0,
  LocalRotation = 1,
  LocalScale = 2,
  /// An animator float parameter named by the track's `path` (curve floats such as
  /// "LeftFootCurve").
  Float = 3,
};

/// One animated value over time.
struct AnimationTrack {
  /// The bone role this track moves, resolved through the animator's avatar; LastBone means
  /// "use `path`" instead.
  HumanBodyBones bone = HumanBodyBones::LastBone;
  /// A transform below the animator's object: "Lid" finds the first descendant with that
  /// name, "Body/Lid" follows names from the animator's object. "" with no bone is the
  /// animator's own object: its position and rotation tracks are root motion, applied as
  /// movement when the animator's applyRootMotion is set and ignored otherwise. For Float
  /// tracks, the parameter name.
  std::string path;
  CurveProperty property = CurveProperty::LocalRotation;
  /// Key times in seconds, ascending.
  std::vector<float> times;
  /// One value per key: xyz for positions and scales, a unit quaternion (xyzw) for
  /// rotations, x for floats.
  std::vector<Vector4> values;

  bool IsRootMotion() const {
    return bone == HumanBodyBones::LastBone && path.empty() && property != CurveProperty::Float;
  }
  /// The value at `time` seconds (held at the first and last keys; zero with no keys).
  Vector3 SampleVector(float time) const;
  Quaternion SampleRotation(float time) const;
  float SampleFloat(float time) const;
};

/// A named motion. `length` is in seconds; a clip of length 0 is a still pose.
struct AnimationClip {
  std::string name;
  float length = 0;
  std::vector<AnimationTrack> tracks;
};

/// Builds clips from keys; rotations are given as Euler degrees (pitch, yaw, roll).
///   ClipBuilder("open").Rotate("Lid", {{0, {0, 0, 0}}, {0.4f, {-100, 0, 0}}}).Build();
class ClipBuilder {
 public:
  struct Key {
    float time;
    Vector3 value;
  };
  explicit ClipBuilder(std::string name) { clip_.name = std::move(name); }

  ClipBuilder& Rotate(HumanBodyBones bone, std::vector<Key> eulerKeys);
  ClipBuilder& Rotate(std::string path, std::vector<Key> eulerKeys);
  ClipBuilder& Move(HumanBodyBones bone, std::vector<Key> positionKeys);
  ClipBuilder& Move(std::string path, std::vector<Key> positionKeys);
  ClipBuilder& Scale(std::string path, std::vector<Key> scaleKeys);
  /// Writes the animator float `parameter` while the clip plays.
  ClipBuilder& Float(std::string parameter, std::vector<std::pair<float, float>> keys);
  /// Root motion: where the character's own object goes over the clip (local offsets from
  /// where it started, in the character's frame) and how it turns (Euler degrees).
  ClipBuilder& RootMove(std::vector<Key> positionKeys);
  ClipBuilder& RootRotate(std::vector<Key> eulerKeys);
  /// Overrides the length (the default is the last key's time).
  ClipBuilder& Length(float seconds);

  /// The clip. Keys are sorted by time; keys with non-finite values are dropped with an
  /// error line naming the clip.
  AnimationClip Build() const;

 private:
  ClipBuilder& Add(HumanBodyBones bone, std::string path, CurveProperty property,
                   std::vector<Key> keys);
  AnimationClip clip_;
  float length_ = -1;
};

}  // namespace rt
