#include "content/city/city_prebuild.h"

#include <gtest/gtest.h>

#include <vector>

namespace content {
namespace {

// The mesh built ahead is the one the city takes, every Play of the same city; another city
// gets its own.
TEST(CityPrebuildTest, TheCityTakesTheMeshBuiltAheadForItsSettingsOnly) {
  const CityLayout city = CityLayout::Generate(CitySettings::Load());
  CityPrebuild::Start(city);
  std::shared_ptr<rt::NavMeshData> first = CityPrebuild::TakeNavMesh(city);
  ASSERT_NE(first, nullptr);
  EXPECT_GT(first->polygonCount(), 0);
  CityPrebuild::Start(city);  // a second Play starts nothing new
  EXPECT_EQ(CityPrebuild::TakeNavMesh(city), first);

  CitySettings other = city.settings;
  other.seed += 1;
  const CityLayout otherCity = CityLayout::Generate(other);
  std::shared_ptr<rt::NavMeshData> second = CityPrebuild::TakeNavMesh(otherCity);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
}

std::vector<const rt::Mesh*> Every(const CityMeshes& m) {
  std::vector<const rt::Mesh*> all = {m.ground.get(),       m.shopfronts.get(),
                                      m.placesLit.get(),    m.signs.get(),
                                      m.roadMarkings.get(), m.trafficLightPosts.get()};
  for (const auto& e : m.edges) all.push_back(e.get());
  for (const CityMeshes::Block& b : m.blocks) {
    all.push_back(b.mesh.get());
    if (b.lit) all.push_back(b.lit.get());
  }
  return all;
}

// What the worker made looks exactly like what the main thread makes: every vertex, colour and
// sign pixel.
void ExpectSame(const CityMeshes& a, const CityMeshes& b) {
  const auto ma = Every(a), mb = Every(b);
  ASSERT_EQ(ma.size(), mb.size());
  for (size_t i = 0; i < ma.size(); ++i) {
    ASSERT_TRUE(ma[i] && mb[i]) << i;
    EXPECT_EQ(ma[i]->name, mb[i]->name);
    EXPECT_GT(ma[i]->vertexCount(), 0) << ma[i]->name;
    EXPECT_TRUE(ma[i]->vertices == mb[i]->vertices) << ma[i]->name;
    EXPECT_TRUE(ma[i]->colors == mb[i]->colors) << ma[i]->name;
    EXPECT_EQ(ma[i]->triangles, mb[i]->triangles) << ma[i]->name;
  }
  ASSERT_TRUE(a.signAtlas && b.signAtlas);
  EXPECT_EQ(a.signAtlas->pixels, b.signAtlas->pixels);
}

// The city's meshes made ahead are handed over once, for their settings only: a second Play
// without a new start, or another city, makes its own on the spot.
TEST(CityPrebuildTest, TheCityTakesTheMeshesMadeAheadOnceAndForItsSettingsOnly) {
  const CityLayout city = CityLayout::Generate(CitySettings::Load());
  const CityMeshes here = CityMeshes::Make(city);
  CityPrebuild::Start(city);
  const CityMeshes ahead = CityPrebuild::TakeMeshes(city);
  ExpectSame(ahead, here);
  const CityMeshes again = CityPrebuild::TakeMeshes(city);
  EXPECT_NE(again.ground, ahead.ground);
  ExpectSame(again, here);

  CitySettings other = city.settings;
  other.seed += 1;
  const CityLayout otherCity = CityLayout::Generate(other);
  CityPrebuild::Start(city);
  ExpectSame(CityPrebuild::TakeMeshes(otherCity), CityMeshes::Make(otherCity));
  ExpectSame(CityPrebuild::TakeMeshes(city), here);  // the one made ahead is still there
}

}  // namespace
}  // namespace content
