#pragma once
// The city's clock and day counter. A day starts at 07:00 and the clock runs with game time at
// the remote "dayTime" speed (real minutes per 24 clock hours); the sky and the light sets
// follow the hour. From 22:00 the night notice pulses, the rider is reminded to go home and the
// route line points home; midnight outdoors throws the rider off the bike and he sleeps in the
// street. The new-day sequence (asked for by the summary) also runs here.

#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/inspect/inspector.h"
#include "engine/render/material.h"

namespace game {

class HomePos;

/// One per city scene, published as instance (the first one created wins).
class cityController : public rt::Component {
  RT_INSPECTABLE(cityController)
 public:
  static cityController* instance;

  /// The clock speed used when the remote "dayTime" is unusable and no earlier value is known:
  /// the bundled default.
  static constexpr float kDefaultTimeSpeed = 20.f;
  /// Hour from which the working day is over.
  static constexpr float kNightHour = 22.f;

  // --- authored ---
  /// Light sets by day and by night, walked side by side (entry i of one with entry i of the
  /// other; a longer list's extra entries are left alone).
  std::vector<rt::Ref<rt::SceneObject>> daylights;
  std::vector<rt::Ref<rt::SceneObject>> nightlights;
  std::shared_ptr<rt::Material> dayMaterial;
  std::shared_ptr<rt::Material> afternoonMaterial;
  std::shared_ptr<rt::Material> nightMaterial;
  /// House trigger points; entry 0 is the player's home.
  std::vector<rt::Ref<HomePos>> homePos;
  /// The HUD clock and day labels.
  rt::Ref<rt::SceneObject> timeText;
  rt::Ref<rt::SceneObject> dayText;
  /// The pulsing night notice (its animator and its image's object) and the red outline.
  rt::Ref<rt::Animator> dayTimeNotice;
  rt::Ref<rt::SceneObject> dayTimeNoticeImage;
  rt::Ref<rt::SceneObject> redOutlintImage;
  /// Hour at which each day starts.
  float newDayStartHour = 7;

  // --- state ---
  /// Hours from midnight, fractional; 7 after start.
  float currentHour = 12;
  /// Real minutes per 24 clock hours: the remote "dayTime" after start; always positive.
  float timeSpeed = 60;
  /// Day number, 1 on the first day.
  int day = 0;
  bool isNight = false;
  /// The summary's request to run the new-day sequence on the next frame.
  bool startNewDay = false;
  /// The midnight handling has run.
  bool showFail = false;
  /// The two nightfall reminders have been shown tonight.
  bool showGoHome = false;
  bool showfirstGoHome = false;
  /// The clock advances; false while a popup or the sleep sequence holds time.
  bool canTime = true;
  /// The bed holds the clock (from going to bed until the new day): closing a popup must not
  /// restart it.
  bool sleepHoldsTime = false;
  /// 1 from midnight outdoors until the next day has begun.
  int numOfSleepingOutsite = 0;
  /// Times the new-day sequence has run since launch.
  int newDays = 0;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroyed() override;

  /// The clock routine: one step per frame, forever.
  rt::Routine UpdateTime();
  /// One frame of the clock (what the routine does each frame; public for tests).
  void Tick(float dt);
  void LoadDay();
  void SaveDay();
  void SetDayText();
  void SetDayLight();
  void SetAfternoonLight();
  void SetNightLight();
  void UpdateLighting();
  /// Takes a clock speed from the remote "dayTime": a value of 0 or less would stop or reverse
  /// the clock, so the current (positive) speed is kept with an error line.
  void ApplyTimeSpeed(float remote);
  /// Releases the clock after a popup closed, unless the bed holds it.
  void ResumeTime();

 private:
  void Midnight();
  void NewDay();
  void ShowNightNotice(bool on);
  /// Shows `sky` and lights the scene from it.
  static void UseSky(const std::shared_ptr<rt::Material>& sky);
};

}  // namespace game
