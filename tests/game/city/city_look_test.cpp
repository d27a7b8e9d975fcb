// The city as a rider sees it, rendered off screen: not a blank picture, and the windows that
// glow at night dark by day and lit at night (a coarse count of pixels, not a golden image).

#include <gtest/gtest.h>

#include <set>

#include "content/city/city_builder.h"
#include "content/city/city_layout.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "tests/engine/render/render_fixture.h"

namespace {

class CityLook : public rt::RenderFixture {
 protected:
  static constexpr int kW = 320, kH = 180;

  void SetUp() override {
    RenderFixture::SetUp();
    if (IsSkipped()) return;
    renderer->SetOutput(kW, kH, true);
    rt::Screen::SetSize(kW, kH);
    city = content::CityLayout::Generate(content::CitySettings::Load());
    rt::Log::StartCapture();
    content::CityBuilder::Build(city);
    // Every sign of the city fits its atlas.
    for (const auto& line : rt::Log::Captured())
      EXPECT_EQ(line.text.find("sign"), std::string::npos) << line.text;
    rt::Log::StopCapture();
    rt::SceneObject& sunObject = rt::CreateObject("Sun");
    sunObject.transform().SetEulerAngles({50, -30, 0});
    sun = &sunObject.Add<rt::Light>();
    sun->type = rt::LightType::Directional;
    rt::SceneObject& view = rt::CreateObject("View");
    rt::Camera& cam = view.Add<rt::Camera>();
    cam.farClipPlane = 1500;
    cam.clearFlags = rt::CameraClearFlags::SolidColor;
    // Down the street in front of the house, at a rider's eye height.
    const rt::Vector3 eye = city.bikeStart.position + rt::Vector3{0, 1.6f, 0};
    view.transform().SetPosition(eye);
    view.transform().LookAt(eye + rt::Vector3{10, 0.8f, 0});
  }
  void TearDown() override {
    content::CityBuilder::SetNightLights(0);
    RenderFixture::TearDown();
  }

  size_t PixelCount() const { return static_cast<size_t>(kW) * kH; }
  const uint8_t* Pixel(size_t i) const { return &frame.pixels[i * 4]; }

  // Which pixels show the windows that glow at night: drawn once in a marker colour.
  std::vector<bool> WindowMask() {
    auto glow = content::CityBuilder::NightGlowMaterial();
    const rt::Material saved = *glow;
    glow->unlit = true;
    glow->color = {1, 0, 1, 1};
    glow->emission = {1, 0, 1, 1};
    Draw();
    *glow = saved;
    std::vector<bool> mask(PixelCount());
    for (size_t i = 0; i < PixelCount(); ++i) {
      const uint8_t* p = Pixel(i);
      mask[i] = p[0] > 230 && p[1] < 25 && p[2] > 230;
    }
    return mask;
  }

  // Share of the masked pixels that look like a lit window: bright and warm.
  double LitShare(const std::vector<bool>& mask) const {
    size_t inMask = 0, lit = 0;
    for (size_t i = 0; i < PixelCount(); ++i) {
      if (!mask[i]) continue;
      ++inMask;
      const uint8_t* p = Pixel(i);
      if (p[0] > 170 && p[1] > 120 && p[0] > p[2] + 40) ++lit;
    }
    return inMask ? static_cast<double>(lit) / static_cast<double>(inMask) : 0;
  }

  content::CityLayout city;
  rt::Light* sun = nullptr;
};

TEST_F(CityLook, WindowsAreDarkAtNoonAndLitAtNight) {
  const std::vector<bool> mask = WindowMask();
  const size_t windows = static_cast<size_t>(std::count(mask.begin(), mask.end(), true));
  // The street shows buildings with windows: a real share of the picture, not a few strays.
  EXPECT_GT(windows, PixelCount() / 100) << "no glowing windows in view";

  // Noon: full sun, the glow off.
  content::CityBuilder::SetNightLights(0);
  sun->intensity = 1;
  rt::RenderSettings::ambientIntensity = 1;
  Draw();
  std::set<uint32_t> colours;
  for (size_t i = 0; i < PixelCount(); ++i) {
    const uint8_t* p = Pixel(i);
    colours.insert(static_cast<uint32_t>(p[0] >> 4) << 8 | static_cast<uint32_t>(p[1] >> 4) << 4 |
                   static_cast<uint32_t>(p[2] >> 4));
  }
  EXPECT_GT(colours.size(), 40u) << "the noon picture is close to blank";
  EXPECT_LT(LitShare(mask), 0.05) << "windows glow at noon";

  // Night: no sun, dim ambient light, the glow on.
  content::CityBuilder::SetNightLights(1);
  sun->intensity = 0;
  rt::RenderSettings::ambientIntensity = 0.2f;
  Draw();
  EXPECT_GT(LitShare(mask), 0.8) << "the night windows are not lit";
}

// From any street the city draws in few calls: blocks, facades, glow and props are merged per
// block, so the count stays far under the 300 a frame may spend with people and the HUD on top.
TEST_F(CityLook, EveryStreetDrawsInFewCalls) {
  rt::Camera* cam = rt::Camera::main() ? rt::Camera::main() : rt::Camera::allCameras().front();
  int most = 0;
  for (size_t k = 0; k < city.intersections.size(); k += 7) {
    for (rt::Vector3 dir : {rt::Vector3{1, 0, 0}, rt::Vector3{0, 0, 1}, rt::Vector3{-1, 0, 0}}) {
      const rt::Vector3 eye = city.intersections[k] + rt::Vector3{0, 1.6f, 0};
      cam->transform().SetPosition(eye);
      cam->transform().LookAt(eye + dir);
      Draw();
      most = std::max(most, renderer->stats().drawCalls);
    }
  }
  EXPECT_GT(most, 10);
  EXPECT_LE(most, 200);
}

}  // namespace
