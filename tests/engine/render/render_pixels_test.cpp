// Off-screen renders of small scenes, checked pixel by pixel with a small tolerance.

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/meshes.h"
#include "engine/render/outline.h"
#include "engine/render/png.h"
#include "engine/render/sample_scene.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/render/render_fixture.h"

namespace rt {
namespace {

class RenderPixels : public RenderFixture {
 protected:
  Camera& AddCamera(Vector3 position, Vector3 euler,
                    CameraClearFlags clear = CameraClearFlags::SolidColor,
                    Color background = Color::Black()) {
    SceneObject& o = CreateObject("Camera");
    o.SetTag("MainCamera");
    o.transform().SetPosition(position);
    o.transform().SetEulerAngles(euler);
    Camera& c = o.Add<Camera>();
    c.clearFlags = clear;
    c.backgroundColor = background;
    return c;
  }
  MeshRenderer& AddMesh(std::shared_ptr<Mesh> mesh, Color color, Vector3 position) {
    SceneObject& o = CreateObject("Mesh");
    o.transform().SetPosition(position);
    o.Add<MeshFilter>().mesh = std::move(mesh);
    MeshRenderer& r = o.Add<MeshRenderer>();
    r.SetSharedMaterial(Material::Create("m", color));
    return r;
  }
  Light& AddSun(Vector3 euler, float intensity = 1.f) {
    SceneObject& o = CreateObject("Sun");
    o.transform().SetEulerAngles(euler);
    Light& l = o.Add<Light>();
    l.intensity = intensity;
    return l;
  }
  void NoAmbient() {
    RenderSettings::ambientSkyColor = RenderSettings::ambientEquatorColor =
        RenderSettings::ambientGroundColor = Color::Black();
  }
  // The pixel under a world point.
  Color AtWorld(const Camera& cam, Vector3 p) const {
    Vector3 s = cam.WorldToScreenPoint(p);
    return At(static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y));
  }
};

TEST_F(RenderPixels, SkyBlendsFromHorizonToSkyAndGround) {
  const Color sky{0.2f, 0.4f, 0.9f}, horizon{0.9f, 0.8f, 0.6f}, ground{0.3f, 0.2f, 0.1f};
  RenderSettings::SetSkybox(Material::Sky(sky, horizon, ground, 1.f));
  AddCamera({0, 0, 0}, {0, 0, 0}, CameraClearFlags::Skybox);
  Draw();
  // Direction of a pixel row's centre: its height on the view plane at unit distance.
  auto rowY = [](int row) {
    float ndc = 1 - (static_cast<float>(row) + 0.5f) / (kHeight / 2.f);
    float y = ndc * std::tan(30.f * 3.14159265f / 180.f);
    return y / std::sqrt(1 + y * y);
  };
  EXPECT_TRUE(Near(At(80, 0), Color::Lerp(horizon, sky, rowY(0)))) << "top row";
  EXPECT_TRUE(Near(At(80, 60), horizon, 4.f / 255.f)) << "eye level";
  EXPECT_TRUE(Near(At(80, kHeight - 1), Color::Lerp(horizon, ground, -rowY(kHeight - 1))))
      << "bottom row";
  // The sky's colours are the game's to change between frames (the day cycle).
  RenderSettings::skybox()->SetColor("_HorizonColor", {0, 1, 0});
  Draw();
  EXPECT_TRUE(Near(At(80, 60), {0, 1, 0}, 4.f / 255.f));
}

struct LitCase {
  const char* what;
  Vector3 cameraPosition;
  Vector3 cameraEuler;
  Vector3 sunEuler;
  float sunIntensity;
  Color expected;  // albedo (0.8, 0.4, 0.2) times the light reaching the face
};

class LitBox : public RenderPixels, public ::testing::WithParamInterface<LitCase> {};

TEST_P(LitBox, FaceColourIsAlbedoTimesAmbientPlusSun) {
  const LitCase& c = GetParam();
  RenderSettings::ambientSkyColor = {0.5f, 0.5f, 0.5f};
  RenderSettings::ambientEquatorColor = {0.25f, 0.25f, 0.25f};
  RenderSettings::ambientGroundColor = {0.1f, 0.1f, 0.1f};
  AddCamera(c.cameraPosition, c.cameraEuler);
  AddMesh(Meshes::Box({2, 2, 2}), {0.8f, 0.4f, 0.2f}, {0, 0, 0});
  AddSun(c.sunEuler, c.sunIntensity);
  Draw();
  EXPECT_TRUE(Near(At(80, 60), c.expected)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Faces, LitBox,
    ::testing::Values(
        // Front face (normal -z): equator ambient 0.25, sun along +z straight onto it.
        LitCase{"front, sun head on", {0, 0, -5}, {0, 0, 0}, {0, 0, 0}, 1.f, {1.0f, 0.5f, 0.25f}},
        LitCase{"front, sun at 60 degrees",
                {0, 0, -5},
                {0, 0, 0},
                {0, 60, 0},
                1.f,
                {0.6f, 0.3f, 0.15f}},
        LitCase{"front, sun behind", {0, 0, -5}, {0, 0, 0}, {0, 180, 0}, 1.f, {0.2f, 0.1f, 0.05f}},
        // Top face (normal +y) takes the sky colour; bottom face the ground colour.
        LitCase{"top, sky ambient", {0, 5, 0}, {90, 0, 0}, {0, 0, 0}, 0.f, {0.4f, 0.2f, 0.1f}},
        LitCase{"bottom, ground ambient",
                {0, -5, 0},
                {-90, 0, 0},
                {0, 0, 0},
                0.f,
                {0.08f, 0.04f, 0.02f}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(RenderPixels, ShadowDarkensTheGroundUnderABox) {
  NoAmbient();
  RenderSettings::ambientEquatorColor = RenderSettings::ambientSkyColor = {0.2f, 0.2f, 0.2f};
  Camera& cam = AddCamera({0, 8, -8}, {45, 0, 0});
  AddMesh(Meshes::Plane(20, 20), {1, 1, 1}, {0, 0, 0});
  AddMesh(Meshes::Box({2, 0.5f, 2}), {1, 1, 1}, {0, 2, 0});
  Light& sun = AddSun({90, 0, 0});
  sun.shadows = LightShadows::Hard;
  sun.shadowStrength = 1;
  Draw();
  // Straight down: the ground under the box's edge is shadowed, open ground is lit.
  Color shaded = AtWorld(cam, {0, 0, -0.8f});
  Color open = AtWorld(cam, {0, 0, -3.f});
  EXPECT_TRUE(Near(open, {1, 1, 1}, 4.f / 255.f)) << "open ground is lit (sun + sky, clamped)";
  EXPECT_TRUE(Near(shaded, {0.2f, 0.2f, 0.2f}, 6.f / 255.f)) << "only the sky light under the box";
  EXPECT_TRUE(renderer->stats().shadows);
  sun.shadows = LightShadows::None;
  Draw();
  EXPECT_TRUE(Near(AtWorld(cam, {0, 0, -0.8f}), {1, 1, 1}, 4.f / 255.f)) << "shadows off";
}

TEST_F(RenderPixels, PointLightLightsOnlyWithinRange) {
  NoAmbient();
  AddCamera({0, 0, -5}, {0, 0, 0});
  AddMesh(Meshes::Box({2, 2, 2}), {1, 1, 1}, {0, 0, 0});
  SceneObject& lamp = CreateObject("Lamp");
  lamp.transform().SetPosition({0, 0, -2});
  Light& l = lamp.Add<Light>();
  l.type = LightType::Point;
  l.range = 2;  // the face is 1 m away: (1 - 1/2)^2 = 0.25 of the light
  Draw();
  EXPECT_TRUE(Near(At(80, 60), {0.25f, 0.25f, 0.25f}));
  l.range = 0.9f;
  Draw();
  EXPECT_TRUE(Near(At(80, 60), Color::Black()));
}

TEST_F(RenderPixels, UiQuadsBlendClipAndSample) {
  AddCamera({0, 0, 0}, {0, 0, 0});
  UiDrawList ui;
  ui.screenWidth = kWidth;
  ui.screenHeight = kHeight;
  auto quad = [](float x0, float y0, float x1, float y1, Color c) {
    UiQuad q;
    q.corners[0] = {x0, y0};
    q.corners[1] = {x1, y0};
    q.corners[2] = {x1, y1};
    q.corners[3] = {x0, y1};
    q.uvs[0] = {0, 1};
    q.uvs[1] = {1, 1};
    q.uvs[2] = {1, 0};
    q.uvs[3] = {0, 0};
    q.color = c;
    return q;
  };
  // A half-transparent red over the left half.
  ui.quads.push_back(quad(0, 0, 80, 120, {1, 0, 0, 0.5f}));
  // A full-screen green clipped to the top-right quarter.
  UiQuad clipped = quad(0, 0, 160, 120, {0, 1, 0, 1});
  clipped.clip[0] = 80;
  clipped.clip[1] = 60;
  clipped.clip[2] = 80;
  clipped.clip[3] = 60;
  ui.quads.push_back(clipped);
  // A picture, top row white, bottom row blue, in the bottom-right quarter.
  UiQuad pic = quad(80, 0, 160, 60, Color::White());
  pic.texture = Texture::Solid(1, 2, 255, 255, 255);
  pic.texture->filter = false;
  pic.texture->pixels[4] = 0;
  pic.texture->pixels[5] = 0;
  ui.quads.push_back(pic);
  renderer->SetUiDrawList(&ui);
  Draw();
  EXPECT_TRUE(Near(At(40, 60), {0.5f, 0, 0})) << "blended red";
  EXPECT_TRUE(Near(At(120, 30), {0, 1, 0})) << "inside the clip";
  EXPECT_TRUE(Near(At(120, 70), {1, 1, 1})) << "picture's top row";
  EXPECT_TRUE(Near(At(120, 110), {0, 0, 1})) << "picture's bottom row";
  EXPECT_EQ(renderer->stats().uiQuads, 3);
  renderer->SetUiDrawList(nullptr);
}

TEST_F(RenderPixels, LineFollowsItsPointsInTheSharedMaterialColour) {
  Camera& cam = AddCamera({0, 0, -10}, {0, 0, 0});
  auto shared = Material::Create("Route", {1, 0, 1, 1});
  SceneObject& o = CreateObject("Line");
  LineRenderer& line = o.Add<LineRenderer>();
  line.SetSharedMaterial(shared);
  line.startWidth = line.endWidth = 0.5f;
  line.positions = {{-3, 0, 0}, {3, 0, 0}};
  Draw();
  EXPECT_TRUE(Near(AtWorld(cam, {0, 0, 0}), {1, 0, 1}));
  EXPECT_TRUE(Near(AtWorld(cam, {0, 1, 0}), Color::Black())) << "off the line";
  EXPECT_TRUE(Near(AtWorld(cam, {4, 0, 0}), Color::Black())) << "past the last point";
  // Every user of the shared material sees a colour change.
  shared->SetColor("_Color", {0, 1, 1, 1});
  Draw();
  EXPECT_TRUE(Near(AtWorld(cam, {0, 0, 0}), {0, 1, 1}));
  EXPECT_TRUE(line.isVisible());
  line.positions.resize(1);
  Draw();
  EXPECT_TRUE(Near(AtWorld(cam, {0, 0, 0}), Color::Black())) << "one point draws nothing";
}

TEST_F(RenderPixels, FillAmountCutsASpriteFromTheRight) {
  Camera& cam = AddCamera({0, 0, -3}, {0, 0, 0});
  SceneObject& o = CreateObject("Bar");
  SpriteRenderer& bar = o.Add<SpriteRenderer>();
  bar.sprite = Sprite::FromTexture(Texture::Solid(100, 100, 255, 255, 255));
  bar.SetSharedMaterial(Material::Create("Fill"));
  bar.material()->SetFloat("_FillAmount", 0.5f);
  Draw();
  EXPECT_TRUE(Near(AtWorld(cam, {-0.25f, 0, 0}), Color::White())) << "filled part";
  EXPECT_TRUE(Near(AtWorld(cam, {0.25f, 0, 0}), Color::Black())) << "empty part";
  bar.material()->SetFloat("_FillAmount", 1.f);
  Draw();
  EXPECT_TRUE(Near(AtWorld(cam, {0.25f, 0, 0}), Color::White()));
}

TEST_F(RenderPixels, MinimapCameraDrawsIntoATextureTheUiShowsUpright) {
  // A top-down camera looking down with +z at the top of its picture; a red box north of it.
  SceneObject& top = CreateObject("MinimapCam");
  top.transform().SetPosition({0, 10, 0});
  top.transform().SetEulerAngles({90, 0, 0});
  Camera& mini = top.Add<Camera>();
  mini.orthographic = true;
  mini.orthographicSize = 4;
  mini.clearFlags = CameraClearFlags::SolidColor;
  mini.backgroundColor = {0, 0, 1, 1};
  mini.targetTexture = RenderTexture::Create(64, 64, "Minimap");
  MeshRenderer& box = AddMesh(Meshes::Box({2, 1, 2}), {1, 0, 0}, {0, 0, 2});
  box.sharedMaterial()->unlit = true;
  UiDrawList ui;
  UiQuad q;
  q.corners[0] = {0, 0};
  q.corners[1] = {160, 0};
  q.corners[2] = {160, 120};
  q.corners[3] = {0, 120};
  q.uvs[0] = {0, 1};
  q.uvs[1] = {1, 1};
  q.uvs[2] = {1, 0};
  q.uvs[3] = {0, 0};
  q.texture = mini.targetTexture->texture;
  ui.quads.push_back(q);
  renderer->SetUiDrawList(&ui);
  Draw();
  EXPECT_TRUE(Near(At(80, 30), {1, 0, 0})) << "the box shows in the upper half";
  EXPECT_TRUE(Near(At(80, 95), {0, 0, 1})) << "open ground below";
  renderer->SetUiDrawList(nullptr);
}

TEST_F(RenderPixels, OutlineRingsTheModel) {
  Camera& cam = AddCamera({0, 0, -5}, {0, 0, 0});
  MeshRenderer& box = AddMesh(Meshes::Box({2, 2, 2}), {1, 1, 1}, {0, 0, 0});
  Outline& outline = box.object().Add<Outline>();
  outline.color = {0, 1, 0, 1};
  outline.width = 6;
  Draw();
  Vector3 edge = cam.WorldToScreenPoint({1, 0, -1});
  int x = static_cast<int>(edge.x) + 3, y = kHeight / 2;
  EXPECT_TRUE(Near(At(x, y), {0, 1, 0})) << "just outside the right edge";
  outline.SetEnabled(false);
  Draw();
  EXPECT_TRUE(Near(At(x, y), Color::Black()));
}

TEST_F(RenderPixels, CityOfBoxesBatchesByMaterialAndCullsWhatIsBehind) {
  SampleSceneOptions opts;
  opts.boxes = 500;
  opts.materials = 10;
  opts.extras = false;
  BuildRenderSampleScene(opts);
  // Boxes behind the camera are culled.
  SceneObject& behind = CreateObject("Behind");
  behind.transform().SetPosition({0, 1, -40});
  behind.Add<MeshFilter>().mesh = Meshes::Box();
  MeshRenderer& hidden = behind.Add<MeshRenderer>();
  Draw();
  const RenderStats& s = renderer->stats();
  // Ground + 10 box materials, each drawn in the shadow pass too, and the sky and its sun.
  EXPECT_LE(s.drawCalls, 2 * 11 + 2);
  EXPECT_GE(s.meshesCulled, 1);
  EXPECT_FALSE(hidden.isVisible());
  int visible = 0;
  for (MeshRenderer* r : FindAll<MeshRenderer>()) visible += r->isVisible() ? 1 : 0;
  EXPECT_GT(visible, 50);
  EXPECT_EQ(visible + s.meshesCulled, 502) << "every renderer is either drawn or culled";
  // Not blank: the sky, ground and boxes give many colours.
  int differing = 0;
  for (int x = 0; x < kWidth; x += 8) differing += Near(At(x, 0), At(x, kHeight - 1)) ? 0 : 1;
  EXPECT_GT(differing, 10);
}

TEST_F(RenderPixels, FramesRoundTripThroughPng) {
  BuildRenderSampleScene();
  Draw();
  std::string path = (std::filesystem::temp_directory_path() /
                      ("render_png_" + std::to_string(::getpid()) + ".png"))
                         .string();
  std::string error;
  ASSERT_TRUE(WritePng(path, frame, true, error)) << error;
  Texture back;
  ASSERT_TRUE(ReadPng(path, back, error)) << error;
  std::filesystem::remove(path);
  ASSERT_EQ(back.width, kWidth);
  ASSERT_EQ(back.height, kHeight);
  EXPECT_EQ(back.pixels, frame.pixels);
  EXPECT_FALSE(ReadPng(path, back, error)) << "a missing file is an error, not a crash";
  Texture empty;
  EXPECT_FALSE(WritePng(path, empty, true, error));
}

}  // namespace
}  // namespace rt

namespace rt {

// Drawn-only meshes and pictures free their lists once uploaded and still draw the same; a
// mesh given new lists is uploaded again.
TEST_F(RenderPixels, DrawnOnlyMeshesAndPicturesFreeTheirCopiesAndStillDraw) {
  NoAmbient();
  RenderSettings::ambientEquatorColor = RenderSettings::ambientSkyColor = {1, 1, 1};
  AddCamera({0, 0, -5}, {0, 0, 0});
  auto mesh = Meshes::Box({2, 2, 2});
  mesh->ReleaseAfterUpload();
  MeshRenderer& box = AddMesh(mesh, {1, 1, 1}, {0, 0, 0});
  auto picture = Texture::Solid(4, 4, 255, 0, 0);
  picture->releaseAfterUpload = true;
  box.sharedMaterial()->mainTexture = picture;
  box.sharedMaterial()->unlit = true;
  Draw();
  const Color first = At(kWidth / 2, kHeight / 2);
  EXPECT_TRUE(Near(first, {1, 0, 0})) << "drawn from the lists";
  EXPECT_TRUE(mesh->released);
  EXPECT_TRUE(mesh->vertices.empty());
  EXPECT_EQ(mesh->vertexCount(), 24);
  EXPECT_TRUE(picture->released);
  EXPECT_TRUE(picture->pixels.empty());
  Draw();
  EXPECT_TRUE(Near(At(kWidth / 2, kHeight / 2), first)) << "drawn from the uploaded copies";
  // New lists: the mesh is live again and uploaded anew (a smaller box leaves the centre).
  auto smaller = Meshes::Box({0.2f, 0.2f, 0.2f});
  mesh->vertices = smaller->vertices;
  mesh->normals = smaller->normals;
  mesh->uv = smaller->uv;
  mesh->triangles = smaller->triangles;
  mesh->MarkChanged();
  EXPECT_FALSE(mesh->released);
  Draw();
  EXPECT_TRUE(Near(At(kWidth / 2 + 30, kHeight / 2), {0, 0, 0}, 0.05f)) << "the old box is gone";
}

}  // namespace rt

namespace rt {

// The sun shows in the sky where its light comes from (and not behind the camera), and fog
// turns far surfaces into the fog's colour while near ones keep theirs.
TEST_F(RenderPixels, SunInTheSkyAndDistanceFog) {
  const Color horizon{0.2f, 0.3f, 0.5f};
  RenderSettings::SetSkybox(Material::Sky(horizon, horizon, horizon, 1.f));
  AddCamera({0, 0, 0}, {0, 0, 0}, CameraClearFlags::Skybox);
  Light& sun = AddSun({0, 180, 0});  // shining along -z: the sun stands straight ahead
  Draw();
  const Color centre = At(kWidth / 2, kHeight / 2);
  EXPECT_GT(centre.r, 0.9f) << "the sun's disc";
  EXPECT_TRUE(Near(At(5, 5), horizon, 4.f / 255.f)) << "open sky away from the sun";
  sun.transform().SetEulerAngles({0, 0, 0});  // from behind the camera
  Draw();
  EXPECT_TRUE(Near(At(kWidth / 2, kHeight / 2), horizon, 4.f / 255.f));

  sun.intensity = 0;
  RenderSettings::fog = true;
  RenderSettings::fogColor = {0, 1, 0};
  RenderSettings::fogStartDistance = 10;
  RenderSettings::fogEndDistance = 50;
  RenderSettings::fogDensity = 1;
  MeshRenderer& far = AddMesh(Meshes::Box({40, 40, 1}), {1, 0, 0}, {0, 0, 80});
  far.sharedMaterial()->unlit = true;
  Draw();
  EXPECT_TRUE(Near(At(kWidth / 2, kHeight / 2), {0, 1, 0}, 4.f / 255.f)) << "far: all fog";
  far.transform().SetPosition({0, 0, 5});
  Draw();
  EXPECT_TRUE(Near(At(kWidth / 2, kHeight / 2), {1, 0, 0}, 4.f / 255.f)) << "near: no fog";
}

}  // namespace rt

namespace rt {

// The edge filter turns a slanted edge's stair-steps into in-between shades and leaves flat
// areas alone.
TEST_F(RenderPixels, EdgeFilterSoftensStairStepsOnly) {
  AddCamera({0, 0, -5}, {0, 0, 0});
  MeshRenderer& box = AddMesh(Meshes::Box({2, 2, 2}), {1, 1, 1}, {0, 0, 0});
  box.sharedMaterial()->unlit = true;
  box.transform().SetEulerAngles({0, 0, 17});
  auto between = [&] {
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const float r = At(x, y).r;
        n += r > 0.1f && r < 0.9f ? 1 : 0;
      }
    return n;
  };
  Draw();
  const int hard = between();
  const Color inside = At(kWidth / 2, kHeight / 2), outside = At(2, 2);
  RenderSettings::edgeFilter = true;
  Draw();
  EXPECT_GT(between(), hard + 40) << "the edges got softer";
  EXPECT_TRUE(Near(At(kWidth / 2, kHeight / 2), inside));
  EXPECT_TRUE(Near(At(2, 2), outside));
}

TEST_F(RenderPixels, ResolutionScaleDrawsTheSceneSmallerAndTheInterfaceAtFullSize) {
  AddCamera({0, 0, -5}, {0, 0, 0});
  MeshRenderer& box = AddMesh(Meshes::Box({2, 2, 2}), {1, 1, 1}, {0, 0, 0});
  box.sharedMaterial()->unlit = true;
  box.transform().SetEulerAngles({0, 0, 17});
  UiDrawList ui;
  ui.screenWidth = kWidth;
  ui.screenHeight = kHeight;
  UiQuad bar;
  // One pixel wide, on an odd column: half a scene pixel at scale 0.5.
  bar.corners[0] = {11, 0};
  bar.corners[1] = {12, 0};
  bar.corners[2] = {12, 120};
  bar.corners[3] = {11, 120};
  bar.color = {0, 1, 0, 1};
  ui.quads.push_back(bar);
  renderer->SetUiDrawList(&ui);
  // Rows of the box's slanted edge that differ between the full and the scaled picture.
  Draw();
  const Texture full = frame;
  EXPECT_EQ(renderer->stats().sceneWidth, kWidth);
  for (float scale : {0.5f, 0.1f}) {
    SCOPED_TRACE(scale);
    RenderSettings::resolutionScale = scale;
    Draw();
    const int w = std::max(static_cast<int>(std::lround(kWidth * std::max(scale, 0.25f))), 1);
    EXPECT_EQ(renderer->stats().sceneWidth, w);
    EXPECT_EQ(renderer->stats().sceneHeight, kHeight * w / kWidth);
    EXPECT_NE(frame.pixels, full.pixels) << "the scene is drawn coarser";
    EXPECT_TRUE(Near(At(kWidth / 2, kHeight / 2), {1, 1, 1}));
    EXPECT_TRUE(Near(At(2, 2), {0, 0, 0}));
    // The interface stays sharp: the bar and its neighbours, pixel for pixel.
    EXPECT_TRUE(Near(At(11, 5), {0, 1, 0}));
    EXPECT_TRUE(Near(At(10, 5), {0, 0, 0}));
    EXPECT_TRUE(Near(At(12, 5), {0, 0, 0}));
  }
  RenderSettings::resolutionScale = 1;
  Draw();
  EXPECT_EQ(frame.pixels, full.pixels) << "back at full size at once";
  renderer->SetUiDrawList(nullptr);
}

}  // namespace rt

namespace rt {

// A moving caster redraws only itself over the kept static part: the still box's shadow stays,
// the moving box's shadow follows it and leaves no trace behind.
TEST_F(RenderPixels, MovingCasterKeepsTheStillOnesShadows) {
  NoAmbient();
  RenderSettings::ambientEquatorColor = RenderSettings::ambientSkyColor = {0.2f, 0.2f, 0.2f};
  Camera& cam = AddCamera({0, 10, -6}, {60, 0, 0});
  AddMesh(Meshes::Plane(30, 30), {1, 1, 1}, {0, 0, 0});
  AddMesh(Meshes::Box({1, 0.5f, 1}), {1, 1, 1}, {-3, 2, 0});
  MeshRenderer& mover = AddMesh(Meshes::Box({1, 0.5f, 1}), {1, 1, 1}, {3, 2, 0});
  Light& sun = AddSun({90, 0, 0});
  sun.shadows = LightShadows::Hard;
  sun.shadowStrength = 1;
  RenderSettings::shadowDistance = 30;
  auto dark = [&](Vector3 p) { return AtWorld(cam, p).r < 0.4f; };
  for (int i = 0; i < 32; ++i) Draw();  // the casters settle into the static part
  Draw();                               // everything still: the map is kept whole
  EXPECT_TRUE(renderer->stats().shadowsReused);
  EXPECT_TRUE(dark({-3, 0, 0}));
  EXPECT_TRUE(dark({3, 0, 0}));
  for (float x : {2.5f, 2.f, 1.5f, 1.f}) {
    mover.transform().SetPosition({x, 2, 2});
    Draw();
    EXPECT_FALSE(renderer->stats().shadowsReused);
  }
  EXPECT_TRUE(dark({-3, 0, 0})) << "the still box's shadow is kept";
  EXPECT_TRUE(dark({1, 0, 2})) << "the moving box's shadow follows it";
  EXPECT_FALSE(dark({3, 0, 0})) << "no shadow left where it was";
}

}  // namespace rt
