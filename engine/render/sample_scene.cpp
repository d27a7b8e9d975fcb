/*
 * Builds a fixed scene in code, so that one call gives the renderer meshes, lights and a sky to
 * draw and, with extras on, lines, sprites, outlines and particles. The objects hang under one
 * root, while the sky and ambient colours go into the global RenderSettings and replace what was
 * there. Box placement is worked out from the index, not from random numbers, so equal options
 * give the same layout.
 */
#include "engine/render/sample_scene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/meshes.h"
#include "engine/render/outline.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/sprite_renderer.h"

namespace rt {
namespace {

SceneObject& MeshObject(const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh,
                        std::shared_ptr<Material> material, Vector3 position) {
  // The material goes in as shared, not through material(), so objects given the same mesh and
  // material can still draw in one instanced call.
  SceneObject& o = CreateObject(name, parent);
  o.transform().SetPosition(position);
  o.Add<MeshFilter>().mesh = std::move(mesh);
  o.Add<MeshRenderer>().SetSharedMaterial(std::move(material));
  return o;
}

// A round speech bubble with a dot, drawn in code.
std::shared_ptr<Texture> BubbleTexture() {
  auto t = Texture::Solid(64, 64, 255, 255, 255, 0);
  t->name = "Bubble";
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      // Pixels 0 to 63 have their middle at 31.5. With a radius of 30, the outer two pixels on
      // each side stay transparent.
      float dx = static_cast<float>(x) - 31.5f, dy = static_cast<float>(y) - 31.5f;
      float d = std::sqrt(dx * dx + dy * dy);
      uint8_t* p = &t->pixels[static_cast<size_t>(y * 64 + x) * 4];
      if (d < 30) {
        bool dot = std::sqrt((dx - 0) * (dx - 0) + (dy - 0) * (dy - 0)) < 10;
        p[0] = dot ? 240 : 255;
        p[1] = dot ? 120 : 255;
        p[2] = dot ? 40 : 255;
        p[3] = 255;
      }
    }
  }
  return t;
}

}  // namespace

SceneObject& BuildRenderSampleScene(const SampleSceneOptions& options) {
  SceneObject& root = CreateObject("RenderSample");
  Transform* r = &root.transform();

  RenderSettings::SetSkybox(Material::Sky({0.32f, 0.55f, 0.92f, 1}, {0.85f, 0.9f, 0.95f, 1},
                                          {0.35f, 0.33f, 0.3f, 1}, 0.6f));
  RenderSettings::ambientSkyColor = {0.55f, 0.62f, 0.75f, 1};
  RenderSettings::ambientEquatorColor = {0.45f, 0.45f, 0.45f, 1};
  RenderSettings::ambientGroundColor = {0.3f, 0.28f, 0.25f, 1};

  SceneObject& cam = CreateObject("Main Camera", r);
  cam.SetTag("MainCamera");
  cam.transform().SetPosition({0, 7, -21});
  // The position must be set first, because the direction to the target depends on it.
  cam.transform().LookAt(Vector3{0, 0, -3});
  cam.Add<Camera>();

  SceneObject& sun = CreateObject("Sun", r);
  sun.transform().SetEulerAngles({45, 120, 0});
  Light& light = sun.Add<Light>();
  light.color = {1, 0.96f, 0.88f, 1};
  light.intensity = 0.9f;
  light.shadows = options.shadows ? LightShadows::Hard : LightShadows::None;
  // The lit shader mixes by this strength, so a fully shadowed point keeps 30% of the sun's direct
  // light.
  light.shadowStrength = 0.7f;

  SceneObject& ground = MeshObject("Ground", r, Meshes::Plane(60, 60),
                                   Material::Create("Ground", {0.42f, 0.5f, 0.36f, 1}), {0, 0, 0});
  // Flat ground has nothing to shade: leaving it out of the shadow map saves a large fill.
  ground.Get<MeshRenderer>()->castShadows = false;

  const Color palette[] = {{0.85f, 0.25f, 0.2f, 1}, {0.2f, 0.45f, 0.85f, 1},
                           {0.95f, 0.75f, 0.2f, 1}, {0.3f, 0.7f, 0.35f, 1},
                           {0.7f, 0.35f, 0.75f, 1}, {0.9f, 0.9f, 0.88f, 1},
                           {0.45f, 0.3f, 0.2f, 1},  {0.2f, 0.75f, 0.75f, 1}};
  std::vector<std::shared_ptr<Material>> mats;
  // At least one material is made even if 0 is asked for, since the boxes pick theirs modulo the
  // list's size.
  for (int i = 0; i < std::max(1, options.materials); ++i) {
    // Each full round of the eight colours is 5% darker: material 8 is the first red times 0.95.
    // Alpha is then put back to 1 so the darkening cannot affect it.
    Color c = palette[i % 8] * (1.f - 0.05f * static_cast<float>(i / 8));
    c.a = 1;
    mats.push_back(Material::Create("Box " + std::to_string(i), c));
  }
  auto box = Meshes::Box();
  const int n = std::max(0, options.boxes);
  // The smallest square grid that holds n boxes: 24 gives 5 x 5 with one cell empty. The minimum
  // of 1 keeps the division below defined when n is 0.
  const int side = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
  // Large grids are squeezed to stay on the 60 m ground: 400 boxes make 20 a side, 2.8 apart
  // instead of 3.
  const float spacing = std::min(3.f, 56.f / static_cast<float>(side));
  for (int i = 0; i < n; ++i) {
    int gx = i % side, gz = i / side;
    // Heights cycle through 0.6, 1.3, 2.0, 0.95 and 1.65. Placing the centre at h / 2 stands the
    // box on the ground.
    float h = 0.6f + static_cast<float>((i * 7) % 5) * 0.35f;
    Vector3 p{(static_cast<float>(gx) - (static_cast<float>(side) - 1) / 2) * spacing, h / 2,
              (static_cast<float>(gz) - (static_cast<float>(side) - 1) / 2) * spacing};
    SceneObject& b = MeshObject("Box " + std::to_string(i), r, box,
                                mats[static_cast<size_t>(i) % mats.size()], p);
    // Half the spacing leaves room for the turn below: even the diagonal, about 0.71 of the
    // spacing, cannot reach a neighbour.
    b.transform().SetLocalScale({spacing * 0.5f, h, spacing * 0.5f});
    b.transform().SetEulerAngles({0, static_cast<float>((i * 37) % 90), 0});
  }

  if (options.extras) {
    auto metal = Material::Create("Metal", {0.75f, 0.75f, 0.8f, 1});
    // The shapes stand in front of the default grid, whose nearest row is at z = -6. A grid of 7
    // or more a side reaches their depth.
    MeshObject("Ball", r, Meshes::Sphere(0.8f), Material::Create("Ball", {0.95f, 0.45f, 0.1f, 1}),
               {-4, 0.8f, -9});
    MeshObject("Pillar", r, Meshes::Cylinder(0.4f, 3), metal, {4, 1.5f, -9});
    SceneObject& pill =
        MeshObject("Pill", r, Meshes::Capsule(0.5f, 2),
                   Material::Create("Pill", {0.3f, 0.8f, 0.5f, 1}), {-1.5f, 1, -10});
    pill.Add<Outline>();

    SceneObject& lamp = CreateObject("Lamp", r);
    lamp.transform().SetPosition({3, 2.5f, -10});
    Light& point = lamp.Add<Light>();
    point.type = LightType::Point;
    point.color = {1, 0.8f, 0.5f, 1};
    point.intensity = 1.5f;
    point.range = 6;

    SceneObject& route = CreateObject("Route", r);
    // The quarter turn makes the object's Z axis vertical, so a ribbon facing along Z lies flat.
    // The points sit 0.05 up so it does not compete with the ground for depth.
    route.transform().SetEulerAngles({90, 0, 0});
    LineRenderer& line = route.Add<LineRenderer>();
    line.alignment = LineAlignment::TransformZ;
    line.startWidth = line.endWidth = 0.5f;
    line.SetSharedMaterial(Material::Create("Route", {1, 0.92156863f, 0.015686275f, 1}));
    line.positions = {{-7, 0.05f, -13}, {-2, 0.05f, -11}, {0, 0.05f, -7.5f}, {1.5f, 0.05f, 0}};

    SceneObject& bubble = CreateObject("Bubble", r);
    bubble.transform().SetPosition({-4, 2.4f, -9});
    SpriteRenderer& sprite = bubble.Add<SpriteRenderer>();
    sprite.sprite = Sprite::FromTexture(BubbleTexture());
    // 64 pixels at 64 per unit make the picture one unit wide, over the ball at the same x and z.
    sprite.sprite->pixelsPerUnit = 64;
    sprite.billboard = true;

    SceneObject& exhaust = CreateObject("Exhaust", r);
    exhaust.transform().SetPosition({1.5f, 0.3f, -10});
    exhaust.transform().SetEulerAngles({-60, 0, 0});
    ParticleSystem& ps = exhaust.Add<ParticleSystem>();
    ps.emissionRate = 40;
    ps.startLifetime = 0.8f;
    ps.startSpeed = 1.5f;
    ps.startColor = {1, 0.6f, 0.2f, 0.9f};
    ps.endColor = {0.5f, 0.5f, 0.5f, 0};
    auto flame = Material::Create("Flame");
    flame.get()->blend = BlendMode::Additive;
    ps.SetSharedMaterial(flame);
    // 45 steps of 1/90 s add up to half a second, about 20 particles at 40 a second. None has
    // reached its 0.8 s lifetime yet.
    for (int i = 0; i < 45; ++i) ps.Simulate(1.f / 90);  // the first frame shows a plume
  }
  return root;
}

}  // namespace rt
