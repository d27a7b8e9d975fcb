#include "content/city/city_minimap.h"

#include "content/city/hud_widgets.h"
#include "content/city/minimap_pictures.h"
#include "engine/core/scene.h"
#include "engine/physics/character_controller.h"
#include "engine/render/line_renderer.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_sprites.h"

namespace content {
namespace {

// A flat pin over a named place, seen only by the minimap.
rt::SpriteRenderer* Pin(const char* place, const char* name, bool house, rt::Color color,
                        float scale) {
  rt::SceneObject* at = rt::FindObjectIncludingInactive(place);
  if (!at) return nullptr;
  rt::SceneObject& pin = rt::CreateObject(name);
  pin.SetLayer(CityMinimap::kLayer);
  pin.transform().SetPosition(at->transform().position() + rt::Vector3{0, 30, 0});
  // Lying flat, its top toward north, like the map.
  pin.transform().SetEulerAngles({90, 0, 0});
  pin.transform().SetLocalScale({scale, scale, scale});
  auto& sprite = pin.Add<rt::SpriteRenderer>();
  sprite.sprite = hud::MapIcon(house, color);
  sprite.sprite->pixelsPerUnit = 16;
  return &sprite;
}

rt::LineRenderer& Line(const char* name, int layer, float width,
                       const std::shared_ptr<rt::Material>& material) {
  rt::SceneObject& o = rt::CreateObject(name);
  o.SetLayer(layer);
  o.transform().SetEulerAngles({90, 0, 0});
  auto& line = o.Add<rt::LineRenderer>();
  line.alignment = rt::LineAlignment::TransformZ;
  line.startWidth = line.endWidth = width;
  line.SetSharedMaterial(material);
  return line;
}

}  // namespace

CityMinimapParts CityMinimap::Build(game::UIManager& ui, game::OrderManager* orders,
                                    rt::SceneObject& hud, rt::Transform& rider) {
  CityMinimapParts parts;
  // The minimap's line is wide enough to read from high above; the street's is a ribbon a
  // lane's width across. Both take the shared route material, so the order loop's colour
  // reaches both, and draw unlit so the line shows at night.
  rt::LineRenderer& mapLine = Line("GpsMinimapLine", kLayer, 7.f, ui.LineMaterials);
  rt::LineRenderer& streetLine = Line("GpsStreetLine", 0, 1.2f, ui.LineMaterials);
  game::GpsPath* gps = nullptr;
  rt::BuildBatch([&] {
    gps = &rider.object().Add<game::GpsPath>();
    gps->pathStart = &rider;
    gps->lineRenderer = &mapLine;
    gps->linePath = &streetLine;
  });
  // Off until the order loop leads somewhere.
  gps->SetEnabled(false);
  parts.gps = gps;
  ui.gps = gps;
  ui.linePath = &streetLine.object();
  ui.Line = &mapLine.transform();
  if (orders) orders->gps = gps;

  // The camera, drawing into the picture in the HUD's top-right corner.
  rt::SceneObject& camObject = rt::CreateObject("MinimapCamera");
  camObject.transform().SetPosition(rider.position() + rt::Vector3{0, 170, 0});
  auto& view = camObject.Add<rt::Camera>();
  view.orthographic = true;
  view.orthographicSize = 70;
  view.nearClipPlane = 1;
  view.farClipPlane = 400;
  view.clearFlags = rt::CameraClearFlags::SolidColor;
  view.backgroundColor = {0.16f, 0.2f, 0.16f, 1};
  view.depth = -10;
  view.targetTexture = rt::RenderTexture::Create(kTextureSize, kTextureSize, "Minimap");
  game::MinimapCamera* follow = nullptr;
  rt::BuildBatch([&] {
    follow = &camObject.Add<game::MinimapCamera>();
    follow->target = &rider;
    follow->player = &rider;
  });
  parts.camera = follow;
  parts.view = &view;
  ui.minimapCam = &camObject.transform();

  rt::SceneObject& frame = hud::Panel("Minimap", hud.transform(), {1, 1}, {kSize + 8, kSize + 8},
                                      kPosition, hud::kPanelColor, false);
  rt::SceneObject& picture =
      hud::Rect("MinimapPicture", frame.transform(), {0.5f, 0.5f}, {kSize, kSize}, {0, 0});
  auto& image = picture.Add<rt::RawImage>();
  image.texture = view.targetTexture->texture;
  image.raycastTarget = false;
  parts.picture = picture.Get<rt::UiRect>();
  // The rider is the middle of the map: a small marker there.
  rt::SceneObject& me = hud::Rect("MinimapRider", frame.transform(), {0.5f, 0.5f}, {12, 12}, {});
  auto& dot = me.Add<rt::Image>();
  dot.sprite = rt::UiSprites::Circle();
  dot.color = {0.2f, 0.9f, 1, 1};
  dot.raycastTarget = false;

  if (rt::SpriteRenderer* home = Pin("HomePos", "MinimapHome", true, {0.1f, 0.75f, 0.85f, 1}, 3))
    ui.homeIcon = &home->transform();
  Pin("GasStation", "MinimapGasStation", false, {0.85f, 0.35f, 0.15f, 1}, 3);

  // The route toggle, left of the minimap; offered only when the remote switch allows it.
  rt::SceneObject& toggle = hud::Rect("RouteButton", hud.transform(), {1, 1}, {56, 56},
                                      {kPosition.x - kSize - 24, kPosition.y});
  auto& toggleImage = toggle.Add<rt::Image>();
  ui.showingPath = hud::RoutePicture(true);
  ui.hideingPath = hud::RoutePicture(false);
  toggleImage.sprite = ui.hideingPath;
  auto& button = toggle.Add<rt::Button>();
  button.targetGraphic = &toggleImage;
  rt::Ref<game::UIManager> uiRef(&ui);
  button.onClick.AddListener([uiRef] {
    if (uiRef) uiRef->ShowPath();
  });
  ui.imgBtnPath = &toggleImage;
  return parts;
}

}  // namespace content
