/*
 * Checks the generated city as plain data, with no engine or scene. CityLayout::Generate turns a
 * CitySettings into blocks, roads, order points and buildings, and keeps the settings it used in
 * city.settings, which the tests read back. The first test measures the authored city against its
 * distance and placement rules, the second compares runs by seed, and the third feeds in settings
 * outside their range.
 */
#include "content/city/city_layout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace content {
namespace {

// Distance on the ground plane; height is left out, so points at different levels compare by their
// street positions.
float Flat(rt::Vector3 a, rt::Vector3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

// A pavement is the ring between a block's outer and inner rectangles, so a point on a street or
// within the inner area fails.
bool OnAPavement(const CityLayout& city, rt::Vector3 p) {
  for (const CityBlock& b : city.blocks) {
    if (b.outer.Contains(p.x, p.z) && !b.inner.Contains(p.x, p.z)) return true;
  }
  return false;
}

TEST(CityLayoutTest, TheAuthoredCityHasItsStreetsPointsAndPlaces) {
  const CityLayout city = CityLayout::Generate(CitySettings::Load());
  const CitySettings& s = city.settings;
  EXPECT_GE(s.blocksX, 6);
  EXPECT_GE(s.blocksZ, 6);
  // The extent is measured from the centre to the edge, hence the doubling: 650 to 770 m passes.
  EXPECT_NEAR(city.extent * 2, 710, 60);  // about 700 m across
  EXPECT_EQ(city.blocks.size(), static_cast<size_t>(s.blocksX * s.blocksZ));
  EXPECT_EQ(city.intersections.size(), city.roadX.size() * city.roadZ.size());
  EXPECT_EQ(city.lanes.size(), 2 * (city.roadX.size() + city.roadZ.size()));
  ASSERT_GE(city.restaurants.size(), 8u);
  ASSERT_GE(city.customers.size(), 16u);
  ASSERT_EQ(city.pairing.size(), city.customers.size());
  EXPECT_GE(city.ramps.size(), 3u);
  EXPECT_GT(city.lamps.size(), 100u);
  EXPECT_GT(city.trees.size(), 10u);
  EXPECT_EQ(city.removalZones.size(), 4u);
  EXPECT_GT(city.gasPumps.size(), 0u);

  // Every pair's leg is a real ride, and no two points crowd each other.
  std::vector<rt::Vector3> points;
  for (const OrderPoint& p : city.restaurants) points.push_back(p.pose.position);
  for (size_t k = 0; k < city.customers.size(); ++k) {
    const rt::Vector3 door = city.customers[k].pose.position;
    // The pairing holds, for customer k, the index of the restaurant that serves it.
    const rt::Vector3 shop = city.restaurants[static_cast<size_t>(city.pairing[k])].pose.position;
    EXPECT_GE(Flat(door, shop), 200.f) << "pair " << k;
    // The lower limit is a straight line, the upper one a sum along both axes, closer to a ride on
    // a street grid. A door 300 m off in x and 400 m in z gives 500 and 700, and passes both.
    EXPECT_LE(std::fabs(door.x - shop.x) + std::fabs(door.z - shop.z), 900.f) << "pair " << k;
    points.push_back(door);
  }
  // Restaurants and customers share one list, so the spacing also holds between the two kinds.
  for (size_t i = 0; i < points.size(); ++i) {
    EXPECT_TRUE(OnAPavement(city, points[i])) << i;
    for (size_t j = i + 1; j < points.size(); ++j) {
      EXPECT_GE(Flat(points[i], points[j]), s.minPointSpacing) << i << " " << j;
    }
  }
  // Buildings stand inside their block's pavements and never on a street.
  for (const CityBuilding& b : city.buildings) {
    const CityBlock& block = city.blocks[static_cast<size_t>(b.block)];
    // The base is the centre of the footprint, so half the size reaches each face; the centimetre
    // absorbs float rounding.
    EXPECT_GE(b.base.x - b.size.x / 2, block.inner.minX - 0.01f);
    EXPECT_LE(b.base.x + b.size.x / 2, block.inner.maxX + 0.01f);
    EXPECT_GE(b.base.z - b.size.z / 2, block.inner.minZ - 0.01f);
    EXPECT_LE(b.base.z + b.size.z / 2, block.inner.maxZ + 0.01f);
    EXPECT_GT(b.size.y, 0.f);
  }
  const CityBlock* home = city.BlockAt(s.house[0], s.house[1]);
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->kind, BlockKind::House);
  EXPECT_TRUE(home->outer.Contains(city.houseEntrance.position.x, city.houseEntrance.position.z));
  EXPECT_TRUE(city.house.Contains(city.bed.position.x, city.bed.position.z));
}

TEST(CityLayoutTest, TheSameSeedGivesTheSameCityAndAnotherSeedAnother) {
  CitySettings s = CitySettings::Load();
  const CityLayout a = CityLayout::Generate(s);
  const CityLayout b = CityLayout::Generate(s);
  ASSERT_EQ(a.buildings.size(), b.buildings.size());
  for (size_t i = 0; i < a.buildings.size(); ++i) {
    // Exact equality is meant: the same seed must repeat the same arithmetic.
    EXPECT_EQ(a.buildings[i].base, b.buildings[i].base);
    EXPECT_EQ(a.buildings[i].size, b.buildings[i].size);
  }
  ASSERT_EQ(a.customers.size(), b.customers.size());
  for (size_t i = 0; i < a.customers.size(); ++i) {
    EXPECT_EQ(a.customers[i].pose.position, b.customers[i].pose.position);
  }
  s.seed += 1;
  const CityLayout c = CityLayout::Generate(s);
  EXPECT_NE(a.customers[0].pose.position, c.customers[0].pose.position);
}

TEST(CityLayoutTest, OutOfRangeSettingsAreBroughtBackIntoRange) {
  CitySettings s;
  s.blocksX = 2;
  s.restaurants = 0;
  s.customers = 1;
  s.park = {99, 0};
  s.buildingColors.clear();
  const CityLayout city = CityLayout::Generate(s);
  EXPECT_EQ(city.settings.blocksX, 6);
  EXPECT_GE(city.restaurants.size(), 2u);
  EXPECT_GE(city.customers.size(), city.restaurants.size());
  // An invalid park goes to the middle of the grid, not to the nearest edge: with blocksX raised
  // from 2 to 6, column 99 becomes 6 / 2 = 3, and the valid row 0 is replaced as well.
  EXPECT_EQ(city.settings.park, (std::vector<int>{3, city.settings.blocksZ / 2}));
}

}  // namespace
}  // namespace content
