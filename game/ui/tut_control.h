#pragma once
// The first-time hints that walk a new player through the delivery routine. It has no flow of
// its own: the place where each taught action happens starts and ends its hint. Every step is
// remembered in the store so it shows once across restarts, and every start and end is
// reported to analytics.

#include "engine/core/engine.h"
#include "engine/inspect/inspector.h"
#include "engine/ui/ui_group.h"
#include "game/services/analytics_enums.h"

namespace game {

class TutControl : public rt::Component {
  RT_INSPECTABLE(TutControl)
 public:
  static TutControl* Instance;

  // The hint overlays, all hidden at start.
  rt::Ref<rt::SceneObject> MoveToBike;
  rt::Ref<rt::SceneObject> GetOnBike;
  rt::Ref<rt::SceneObject> OpenPhone;
  /// Fades in (alpha 0..1).
  rt::Ref<rt::UiGroup> Accept;
  rt::Ref<rt::SceneObject> ClosePhone;
  rt::Ref<rt::SceneObject> SwitchCam;
  rt::Ref<rt::SceneObject> InteractBtnShop;
  rt::Ref<rt::SceneObject> midnightTut;

  /// Real seconds the timed hints stay up.
  static constexpr float kHintSeconds = 5.f;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroyed() override;

  void Tut1();
  void Tut2();
  void HideTut2();
  void Tut3();
  void AcceptAndStart();
  void ClickAccept();
  void Tut5();
  void ClickClosePhone();
  void Tut6();
  void ClickSwitchCam();
  void TutShop();
  void ClickShop();
  void TutMidNight();
  void ClickMidNight();

 private:
  static void Log(Tutorials step, const char* value);
  static bool Showing(const rt::Ref<rt::SceneObject>& hint);
  static void Show(const rt::Ref<rt::SceneObject>& hint, bool on);
  bool AcceptShowing() const;
  void HideAccept();
};

}  // namespace game
