// The desktop options reach the runtime: the stored choice on start, a change at once.

#include "game/ui/desktop_settings.h"

#include <gtest/gtest.h>

#include "engine/render/render_settings.h"
#include "engine/store/prefs.h"
#include "tests/game/ui/shell_fixture.h"

namespace game::testing {
namespace {

using DesktopSettingsTest = ShellTest;

TEST_F(DesktopSettingsTest, TheResolutionScaleReachesTheRendererStoredAndAtOnce) {
  rt::Prefs::SetFloat("ResolutionScale", 0.6f);
  auto& s = rt::CreateObject("Settings").Add<DesktopSettings>();
  EXPECT_FLOAT_EQ(rt::RenderSettings::resolutionScale, 0.6f);
  for (auto [asked, kept] : {std::pair{0.8f, 0.8f}, {0.1f, 0.5f}, {2.f, 1.f}}) {
    s.SetResolutionScale(asked);
    EXPECT_FLOAT_EQ(rt::RenderSettings::resolutionScale, kept) << asked;
    EXPECT_FLOAT_EQ(rt::Prefs::GetFloat("ResolutionScale"), kept) << asked;
  }
  rt::RenderSettings::Reset();
}

}  // namespace
}  // namespace game::testing
