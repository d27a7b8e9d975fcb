// Cameras, materials, lines and particles without drawing anything.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/screen.h"

namespace rt {
namespace {

class RenderComponents : public ::testing::Test {
 protected:
  // The 2:1 screen sets the aspect ratio and the pixel positions that the camera tests expect.
  void SetUp() override { Screen::SetSize(200, 100); }
  Engine engine;
};

struct ProjectCase {
  Vector3 world;
  Vector3 screen;  // pixels and metres in front
};

TEST_F(RenderComponents, CameraProjectsWorldPointsToScreenPixels) {
  SceneObject& o = CreateObject("Cam");
  o.transform().SetPosition({0, 0, -10});
  Camera& cam = o.Add<Camera>();
  // Half of 90 degrees has a tangent of 1, so at 10 m the half height is 10 and, at aspect 2, the
  // half width is 20. The point (20, 10, 0) therefore lands on the corner pixel (200, 100).
  cam.fieldOfView = 90;  // at 10 m the view is 20 m high and 40 m wide
  const ProjectCase cases[] = {
      {{0, 0, 0}, {100, 50, 10}},     // straight ahead: the centre
      {{20, 10, 0}, {200, 100, 10}},  // top-right corner
      {{-20, -10, 0}, {0, 0, 10}},    // bottom-left corner
      {{0, 0, -15}, {100, 50, -5}},   // behind the camera: negative depth
  };
  for (const ProjectCase& c : cases) {
    Vector3 s = cam.WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3f) << c.world.x << "," << c.world.y << "," << c.world.z;
    EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
    EXPECT_NEAR(s.z, c.screen.z, 1e-3f);
  }
  // And back: a pixel and a distance give the point again.
  Vector3 back = cam.ScreenToWorldPoint({200, 100, 10});
  EXPECT_NEAR(back.x, 20, 1e-3f);
  EXPECT_NEAR(back.y, 10, 1e-3f);
  Vector3 origin, dir;
  // The centre pixel of an unrotated camera must give a ray straight along +z.
  cam.ScreenPointToRay({100, 50}, origin, dir);
  EXPECT_NEAR(dir.z, 1, 1e-4f);
}

TEST_F(RenderComponents, MainCameraIsTheFirstEnabledTaggedOne) {
  EXPECT_EQ(Camera::main(), nullptr);
  SceneObject& a = CreateObject("A");
  Camera& first = a.Add<Camera>();
  EXPECT_EQ(Camera::main(), nullptr) << "untagged";
  a.SetTag("MainCamera");
  SceneObject& b = CreateObject("B");
  b.SetTag("MainCamera");
  Camera& second = b.Add<Camera>();
  EXPECT_EQ(Camera::main(), &first);
  // A disabled component and, further down, an inactive object both take a camera out of the
  // running, though the tag stays.
  first.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &second);
  b.SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  // Targets draw before the screen, then by depth.
  first.SetEnabled(true);
  // The depths are chosen against the expected order: 5 would come before 10, so the minimap can
  // only be first because it has a target texture.
  first.depth = 5;
  SceneObject& mini = CreateObject("Mini");
  Camera& minimap = mini.Add<Camera>();
  minimap.depth = 10;
  // Sizes out of range are clamped instead of refused: 0 becomes 1 and 99999 becomes 4096.
  minimap.targetTexture = RenderTexture::Create(0, 99999);
  EXPECT_EQ(minimap.targetTexture->width, 1);
  EXPECT_EQ(minimap.targetTexture->height, 4096);
  std::vector<Camera*> order = Camera::allCameras();
  // The camera on B is left out because its object is still inactive.
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0], &minimap);
  // With a target texture the camera reports the texture's height, not the screen's 100.
  EXPECT_EQ(minimap.pixelHeight(), 4096);
}

TEST_F(RenderComponents, SharedMaterialsChangeForAllAndInstancesForOne) {
  auto shared = Material::Create("Line", Color::Yellow());
  SceneObject& a = CreateObject("A");
  SceneObject& b = CreateObject("B");
  MeshRenderer& ra = a.Add<MeshRenderer>();
  MeshRenderer& rb = b.Add<MeshRenderer>();
  ra.SetSharedMaterial(shared);
  rb.SetSharedMaterial(shared);
  // The property name and the color field reach the same value, so the other renderer sees the
  // change through its shared pointer.
  shared->SetColor("_Color", {0, 1, 1, 1});
  EXPECT_EQ(rb.sharedMaterial()->color, Color(0, 1, 1, 1));
  // A private copy: made once, the other renderer keeps the shared one.
  std::shared_ptr<Material> mine = ra.material();
  EXPECT_EQ(ra.material(), mine);
  EXPECT_NE(mine, shared);
  EXPECT_EQ(mine->name, "Line (Instance)");
  // Written to the copy only: the shared material must not even gain the property.
  mine->SetFloat("_FillAmount", 0.25f);
  EXPECT_FALSE(shared->HasProperty("_FillAmount"));
  EXPECT_FLOAT_EQ(ra.GetMaterialFloat("_FillAmount"), 0.25f);
  // Slots are compared by identity and written back.
  rb.sharedMaterials[0] = mine;
  EXPECT_EQ(rb.sharedMaterial(), ra.sharedMaterial());
  // Unset properties read as zero; the fill is clamped.
  EXPECT_EQ(shared->GetFloat("_Missing"), 0.f);
  EXPECT_EQ(shared->GetColor("_Missing"), Color::Clear());
  mine->SetFloat("_FillAmount", 3);
  EXPECT_EQ(mine->fill(), 1.f);
  EXPECT_EQ(shared->fill(), 1.f) << "no fill property means full";
  EXPECT_FALSE(ra.isVisible()) << "nothing was rendered";
}

TEST_F(RenderComponents, LinePointsAreEditedSafely) {
  // Capture has to be on before the bad index is used, or the message checked at the end would be
  // missed.
  Log::StartCapture();
  SceneObject& o = CreateObject("Route");
  LineRenderer& line = o.Add<LineRenderer>();
  line.SetPositionCount(2);
  line.SetPosition(1, {1, 2, 3});
  // An index past the end is logged and ignored; it doesn't grow the line. Reading past the end
  // gives a zero vector.
  line.SetPosition(5, {9, 9, 9});
  EXPECT_EQ(line.GetPosition(1), Vector3(1, 2, 3));
  EXPECT_EQ(line.GetPosition(7), Vector3());
  line.SetPositionCount(3);
  EXPECT_EQ(line.GetPosition(2), Vector3(1, 2, 3)) << "grows with copies of the last point";
  line.SetPositionCount(-1);
  EXPECT_EQ(line.positionCount(), 0);
  // The count in the message is the one at the time of the call, before the line was resized.
  EXPECT_TRUE(Log::WasWritten("line renderer 'Route': point 5 is out of range (2 points)"));
  Log::StopCapture();
}

TEST_F(RenderComponents, ParticlesEmitBurstStopAndDie) {
  SceneObject& o = CreateObject("Exhaust");
  ParticleSystem& ps = o.Add<ParticleSystem>();
  ASSERT_TRUE(ps.isPlaying()) << "plays on awake";
  // With no steady emission and no lifetime jitter, the counts below depend only on the bursts,
  // Emit and age.
  ps.emissionRate = 0;
  ps.bursts = {{0.f, 5}, {0.5f, 3}};
  ps.startLifetime = 1;
  ps.lifetimeJitter = 0;
  ps.Simulate(0.1f);
  EXPECT_EQ(ps.particleCount(), 5) << "the burst at 0 fires on the first step";
  // The clock goes from 0.1 to 0.6 and passes the burst at 0.5, adding 3 to the 5.
  ps.Simulate(0.5f);
  EXPECT_EQ(ps.particleCount(), 8);
  ps.Stop();
  ps.Emit(2);
  EXPECT_EQ(ps.particleCount(), 10) << "Emit works while stopped";
  // The first five are now at least 1.05 s old and die. The burst of three is at most 0.65 s old
  // and the two emitted ones 0.55 s, so 3 + 2 remain.
  ps.Simulate(0.55f);
  EXPECT_EQ(ps.particleCount(), 5) << "the first five lived their second";
  ps.Simulate(1.f);
  EXPECT_EQ(ps.particleCount(), 0);
  // The cap holds and rates emit over time.
  ps.maxParticles = 4;
  // Half a second at this rate would give 50 particles, so only the cap explains a count of 4.
  ps.emissionRate = 100;
  ps.bursts.clear();
  ps.Play();
  ps.Simulate(0.5f);
  EXPECT_EQ(ps.particleCount(), 4);
  // Passing true also removes the living particles, unlike the plain Stop above, which left all
  // eight.
  ps.Stop(true);
  EXPECT_EQ(ps.particleCount(), 0);
  // Particles move along the emitter's forward axis.
  ps.maxParticles = 10;
  // Without a cone there is no sideways spread, so speed 2 for 0.5 s puts the particle at z = 1.
  // The system is stopped, so the emitted particle is the only one and has index 0.
  ps.coneAngle = 0;
  ps.startSpeed = 2;
  ps.Emit(1);
  ps.Simulate(0.5f);
  EXPECT_NEAR(ps.particles()[0].position.z, 1, 1e-4f);
}

}  // namespace
}  // namespace rt
