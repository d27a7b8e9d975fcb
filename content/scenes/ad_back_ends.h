#pragma once
// The ads object's back ends for typeMediation 1 and 2, the ad network's banner and the native
// loader, and the banner strip at the bottom of the screen; and the native ad card that a screen
// can carry.

#include "engine/core/scene_object.h"
#include "engine/math/vector.h"
#include "game/ads/ads_control.h"

namespace content {

/// Canvas orders: the title screen (0) under the banner strip, the banner under the city's HUD,
/// and the ads' own screens (100) over everything.
inline constexpr int kBannerSortingOrder = 5;
inline constexpr int kCityHudSortingOrder = 10;

/// The banner strip along the bottom centre of the screen, in the 1280 x 720 reference units
/// the HUD shares with it: the standard 320 x 50 phone banner. What sits at the bottom centre
/// of the HUD keeps above its height, whether a banner shows or not.
inline constexpr rt::Vector2 kBannerStripSize{640, 100};

/// Adds the single-service back end, both network loaders, the network banner and the native
/// loader to the ads object, wired to `control`, and the banner strip on a kept canvas of its
/// own ("BannerLayer").
void AddAdBackEnds(rt::SceneObject& ads, game::AdsControl& control);
/// A native ad card ("NativeAdCard", hidden until an ad is held) anchored at `anchor` of
/// `parent`, with its slot and close button.
void AddNativeAdCard(rt::SceneObject& parent, rt::Vector2 anchor, rt::Vector2 offset);

/// The kept "PartnerServices" object: reminder notifications, the in-game ad placement SDK and
/// the social SDK, each started when the object starts.
void AddPartnerServices();

}  // namespace content
