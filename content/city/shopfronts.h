#pragma once
// What makes a restaurant or a customer's door readable from the street. A restaurant has a
// glass front, a striped awning and a sign with its name and a picture of its food; a door has
// its frame, a step, a number plate and a lamp beside it. Names, colours and door numbers come
// from content/data/shopfronts.json.

#include <string>
#include <vector>

#include "content/city/city_layout.h"
#include "content/city/quad_batch.h"
#include "content/city/sign_atlas.h"

namespace content {

/// The batches the city's dressing adds to: details lit like walls, parts that glow at night
/// and the sign faces (unlit, painted in `atlas`).
struct CityDressing {
  QuadBatch plain;
  QuadBatch glowing;
  QuadBatch signs;
  SignAtlas atlas;
};

struct RestaurantLook {
  std::string Name;
  std::string Picture;
  std::string Color;
  std::string Awning;
};

struct ShopfrontSettings {
  std::vector<RestaurantLook> restaurants;
  std::vector<std::string> doorColors;
  int firstDoorNumber = 11;
  /// content/data/shopfronts.json, or built-in looks (with an error line) when it is missing
  /// or unreadable; never an empty list.
  static ShopfrontSettings Load();
};

class Shopfronts {
 public:
  /// Adds every restaurant's front and every customer's door to `out`.
  static void Build(const CityLayout& city, const ShopfrontSettings& looks, CityDressing& out);
  /// The number on customer door `k`.
  static int DoorNumber(const ShopfrontSettings& looks, int k) { return looks.firstDoorNumber + k; }
  /// Where the wall behind order point `p` meets the ground (at the pavement), or the point
  /// itself when no building stands behind it.
  static rt::Vector3 WallBehind(const CityLayout& city, const OrderPoint& p, int building);
};

}  // namespace content
