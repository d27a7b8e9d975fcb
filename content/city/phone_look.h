#pragma once
// What both delivery phones (the on-screen one and the one on the handlebar) share: the
// colours of the screen, the status bar with its clock, signal and battery, and the order
// card's background, so the two always look alike.

#include <string>

#include "engine/core/scene.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace content::hud {

inline const rt::Color kPhoneBody{0.07f, 0.07f, 0.08f, 0.97f};
inline const rt::Color kPhoneScreen{0.09f, 0.13f, 0.22f, 1};
inline const rt::Color kPhoneBar{0.05f, 0.07f, 0.12f, 1};
inline const rt::Color kPhoneCard{0.97f, 0.97f, 0.95f, 1};
inline const rt::Color kPhoneInk{0.12f, 0.13f, 0.16f, 1};
inline const rt::Color kPhonePay{0.12f, 0.55f, 0.25f, 1};
inline const rt::Color kPhoneAccent{1, 0.55f, 0.12f, 1};

/// The status bar along the top of `screen` (`width` x `height` units): the app's name at the
/// left, the clock in the middle (a "PhoneClock" ticks it) and signal bars and a battery at the
/// right. Names start with `prefix`.
void PhoneStatusBar(const std::string& prefix, rt::Transform& screen, float width, float height,
                    int fontSize);

}  // namespace content::hud
