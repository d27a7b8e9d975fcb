#pragma once
// What the delivery loop asks of other subsystems (sound board, ads, analytics, clock,
// tutorial, garage, remote configuration), in one place. Each call goes to the subsystem's
// single instance and is skipped when that instance, or the whole subsystem, is absent.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/math/vector.h"
#include "game/services/analytics_enums.h"

namespace game {

class OrderCalls {
 public:
  /// Ad positions the order flow and the wallet request (the placement table's numbering).
  static constexpr int kBtnComplete = 20;

  /// A sound of the sound board by its operation name ("PlayBuy", "PlayFail"...).
  static void PlaySound(std::string_view operation);
  /// A full-screen ad request at `position` with `label`; the caller never waits.
  static void ShowForceAds(int position, const std::string& label);
  /// A rewarded ad at `position`; `action` runs later, on the main thread, only when the reward
  /// is earned. Without the ads layer nothing is granted.
  static void ShowRewaredAds(std::function<void()> action, int position);
  /// The order analytics event with status `s` and text value `v`.
  static void LogOrder(Order_status s, const std::string& v);

  /// The city clock's hour (0..24); 7 (morning) when there is no clock.
  static float CurrentHour();
  /// The home trigger (cityController.instance.homePos[0]), or null without a clock or home.
  static rt::Transform* HomeTransform();
  /// The home point the route line leads to at night, or nullopt when unknown.
  static std::optional<rt::Vector3> HomePosition();
  /// The remote text of "dataPrice" as the remote configuration holds it; nullopt when the
  /// game runs without one.
  static std::optional<std::string> DataPrice();
  /// The remote switch "isShowX2" as a number; nullopt when unknown.
  static std::optional<double> IsShowX2();
  /// True while a bike is in the scene (CurrentBike.Instance).
  static bool HasCurrentBike();
  /// A point switched its trigger off: switching it off raises no exit, so the rider on foot
  /// who stands in it is told the point is done (skipped without a rider or a collider).
  static void PointDone(rt::Component* trigger);

  /// Tutorial, garage and HUD hooks, skipped when absent.
  static void TutShop();
  static void ClickMidNight();
  static void OfferBike();
};

}  // namespace game
