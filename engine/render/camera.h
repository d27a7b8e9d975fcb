#pragma once
// Cameras: what is drawn from where, into the screen or into a RenderTexture.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/inspect/inspectable.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/render_math.h"
#include "engine/render/render_texture.h"

namespace rt {

/// What a camera draws behind everything.
enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

/// A view of the scene. Enabled cameras on active objects draw every frame in order of
/// `depth` (lower first; ties by creation), the ones with a target texture before the screen.
/// The camera looks along its transform's +z with +y up.
class Camera : public Component {
  RT_INSPECTABLE(Camera)
 public:
  Camera();
  ~Camera() override;

  /// Vertical field of view in degrees (clamped to 1..179 when drawn); perspective only.
  float fieldOfView = 60.f;
  /// Clip distances in metres; near is raised to 0.01 and far kept above near when drawn.
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  bool orthographic = false;
  /// Half the view height in world units, for orthographic cameras (the minimap's zoom).
  float orthographicSize = 5.f;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  /// The clear colour for SolidColor (and Skybox when no sky material is set).
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  /// Bit i set: objects on layer i are drawn. -1 draws every layer.
  int cullingMask = -1;
  /// Draw order among cameras.
  float depth = 0.f;
  /// Draw into this picture instead of the screen (null: the screen).
  std::shared_ptr<RenderTexture> targetTexture;

  /// The first enabled camera tagged "MainCamera" on an active object, or null.
  static Camera* main();
  /// Every enabled camera on an active object, in draw order.
  static std::vector<Camera*> allCameras();

  /// The picture size this camera draws: its target texture's, else the screen's.
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  /// World point to screen pixels (origin bottom-left); z is the distance in metres in front
  /// of the camera (negative behind it).
  Vector3 WorldToScreenPoint(Vector3 world) const;
  /// Like WorldToScreenPoint with x and y in 0..1 across the view.
  Vector3 WorldToViewportPoint(Vector3 world) const;
  /// Screen pixels and a distance `screen.z` in front of the camera to a world point.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  /// The ray through a screen pixel: from the near plane, unit direction.
  void ScreenPointToRay(Vector2 screen, Vector3& origin, Vector3& direction) const;

  Matrix4 worldToCameraMatrix() const;
  Matrix4 projectionMatrix() const;
};

}  // namespace rt
