#pragma once
// The HUD marker that points to the gas station while the tank runs low: it sits over the
// station on screen, or at the screen's edge on the station's side when it is behind the
// camera, and shows the distance.

#include "engine/core/engine.h"
#include "engine/inspect/inspector.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_rect.h"

namespace game {

class UiGasPos : public rt::Component {
  RT_INSPECTABLE(UiGasPos)
 public:
  /// The gas station.
  rt::Ref<rt::SceneObject> gas1;
  /// The marker's rectangle on the HUD.
  rt::Ref<rt::UiRect> thisRect;
  /// The camera used for the projection (the main camera when unset or inactive).
  rt::Ref<rt::Camera> cam;
  /// The station position captured on activation.
  rt::Vector3 pos;
  /// Metres from the camera to the station.
  float dis = 0;
  /// Pixels kept from the screen's edges.
  float margin = 30;
  rt::Ref<rt::SceneObject> distanceTxt;
  /// The distance text last written ("07.5M").
  std::string distanceText;

  void OnEnabled() override;
  void OnAfterFrame() override;

  void Active();
  void Deactive();
  void UpdatePosition();
  void UpdateDistance();

 private:
  bool CamUsable() const;
};

}  // namespace game
