// The city's HUD laid out over the banner strip: the HUD draws over the banner, so what it puts
// at the bottom centre must keep out of the strip's place, at every interface size the settings
// offer and in every window shape, with a banner shown or not.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "content/city/city_hud.h"
#include "content/scenes/ad_back_ends.h"
#include "engine/core/engine.h"
#include "engine/input/input_events.h"
#include "engine/input/input_system.h"
#include "engine/store/prefs.h"
#include "engine/store/store.h"
#include "engine/ui/ui_rect.h"
#include "game/ads/ads_control.h"
#include "game/economy/money.h"
#include "game/orders/order_manager.h"
#include "game/ui/desktop_settings.h"
#include "game/ui/ui_manager.h"

namespace content {
namespace {

// Builds the HUD, the ad objects and the settings without a scene, then measures the help hint and
// the banner strip in screen pixels. Eight windows, four interface sizes and two banner states
// give 64 layouts, all on the same objects, so each pass also shows that the layout follows a
// change of size.
struct ScreenBox {
  rt::Vector2 min, max;
};

// Starts from one corner and widens the box over all four, so the result does not depend on the
// order of the corners.
ScreenBox OnScreen(const rt::UiRect& r) {
  rt::Vector2 c[4];
  EXPECT_TRUE(r.GetScreenCorners(c)) << r.object().name();
  ScreenBox box{c[0], c[0]};
  for (const rt::Vector2& p : c) {
    box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
    box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
  }
  return box;
}

TEST(HudLayout, TheHelpHintStaysClearOfTheBannerStripAtEverySizeAndWindow) {
  auto store = rt::KeyValueStore::OpenInMemory();
  rt::Prefs::Use(store.get());
  {
    // The inner block ends the engine and its objects before Prefs lets go of the store.
    rt::Engine engine;
    rt::InputSystem input;
    engine.AddSubsystem(input);
    auto& ui = rt::CreateObject("UIManager").Add<game::UIManager>();
    rt::SceneObject& manager = rt::CreateObject("OrderManager");
    auto& money = manager.Add<game::Money>();
    auto& orders = manager.Add<game::OrderManager>();
    CityHud::Build(ui, orders, money);
    rt::SceneObject& ads = rt::CreateObject("Ads");
    AddAdBackEnds(ads, ads.Add<game::AdsControl>());
    auto& settings = rt::CreateObject("Settings").Add<game::DesktopSettings>();
    const rt::UiRect* hint = rt::FindObjectIncludingInactive("HelpHint")->Get<rt::UiRect>();
    const rt::UiRect* strip = rt::FindObjectIncludingInactive("BannerStrip")->Get<rt::UiRect>();
    ASSERT_TRUE(hint && strip);

    const rt::Vector2 windows[] = {{1280, 720}, {1920, 1080}, {800, 600},  {1024, 768},
                                   {720, 1280}, {2560, 1080}, {1280, 400}, {640, 360}};
    for (rt::Vector2 window : windows) {
      // The new window size arrives as an input event and takes effect when the input is polled,
      // so the poll has to come before measuring.
      rt::QueueInputEvent({rt::InputEvent::Kind::Resize, "", 0, 0, 0, window, {}});
      input.PollInput();
      for (float size : {0.75f, 1.f, 1.25f, 1.5f}) {
        settings.SetUiScale(size);
        for (bool shown : {true, false}) {
          strip->object().SetActive(shown);
          const ScreenBox h = OnScreen(*hint), b = OnScreen(*strip);
          const auto where = ::testing::Message() << window.x << " x " << window.y << " at " << size
                                                  << (shown ? " with" : " without") << " a banner";
          // Screen y grows upwards: the hint's lowest edge must be at or above the strip's top
          // edge. Touching is allowed.
          EXPECT_GE(h.min.y, b.max.y) << where;
          EXPECT_GE(h.min.x, 0) << where;
          EXPECT_LE(h.max.x, window.x) << where;
          EXPECT_LE(h.max.y, window.y) << where;
        }
      }
    }
    // The input system is declared after the engine and is destroyed first, so the objects are
    // cleared and the system is taken out while both exist.
    engine.Clear();
    engine.RemoveSubsystem(input);
  }
  rt::Prefs::Use(nullptr);
}

}  // namespace
}  // namespace content
