#include "content/city/city_prebuild.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace content
