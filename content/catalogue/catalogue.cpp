/*
 * Turns the goods and bike JSON documents into the game's own data lists, and builds the goods'
 * models from coloured primitives. Both loaders follow one path: the file text is read into plain
 * entry structs, then each entry is copied into a game object in file order. The goods' template
 * key is merged into one mesh here, while a bike receives only its template's name. When a
 * document can't be used or lists nothing, a small built-in list takes its place, so callers get
 * at least one item.
 */
#include "content/catalogue/catalogue.h"

#include "content/pictures/goods_icons.h"

#include <functional>

#include "content/data_files.h"
#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/meshes.h"

namespace content {
namespace {

struct GoodsEntry {
  std::string Name;
  float Cost = 0;
  std::string Spr;
  std::string Model;
};
struct GoodsFile {
  std::vector<GoodsEntry> datas;
};
struct BikeEntry {
  std::string Name;
  float Speed = 0;
  std::string Des;
  float price = 0;
  std::string thumb;
  std::string Model;
};
struct BikesFile {
  std::vector<BikeEntry> BikeList;
};

}  // namespace
}  // namespace content

// The specialisations have to sit outside the content namespace and ahead of the first ReadFile
// call that uses them, which is why the unnamed namespace is closed above and opened again below.
template <>
struct rt::json::Fields<content::GoodsEntry> {
  using E = content::GoodsEntry;
  static constexpr auto list = rt::json::fields(RT_JSON_FIELD(E, Name), RT_JSON_FIELD(E, Cost),
                                                RT_JSON_FIELD(E, Spr), RT_JSON_FIELD(E, Model));
};
template <>
struct rt::json::Fields<content::GoodsFile> {
  static constexpr auto list = rt::json::fields(RT_JSON_FIELD(content::GoodsFile, datas));
};
template <>
struct rt::json::Fields<content::BikeEntry> {
  using E = content::BikeEntry;
  static constexpr auto list =
      rt::json::fields(RT_JSON_FIELD(E, Name), RT_JSON_FIELD(E, Speed), RT_JSON_FIELD(E, Des),
                       RT_JSON_FIELD(E, price), RT_JSON_FIELD(E, thumb), RT_JSON_FIELD(E, Model));
};
template <>
struct rt::json::Fields<content::BikesFile> {
  static constexpr auto list = rt::json::fields(RT_JSON_FIELD(content::BikesFile, BikeList));
};

namespace content {
namespace {

// Returns false when there is no text or the reader rejects it, and the caller then builds its own
// fallback. On true, `out` may still be an empty list, so both loaders test that separately.
template <class T>
bool ReadFile(const char* name, T& out) {
  std::optional<std::string> text = ReadDataFile(name);
  if (!text) return false;
  std::string error;
  if (!rt::json::ReadText(*text, out, error)) {
    rt::Log::Error(std::string(name) + " is unusable (" + error + "); using the built-in list");
    return false;
  }
  // Reading can succeed and still leave a message: it is logged, but the list that was read is
  // kept.
  if (!error.empty()) rt::Log::Error(std::string(name) + ": " + error);
  return true;
}

using Parts = std::vector<rt::MeshPart>;

// Each part gives mesh, position, rotation, size and colour. Pieces are centred on their position,
// so a part stands on y = 0 when its y is half its height: the burger box is 0.12 high at 0.06,
// and its lid, 0.01 high at 0.125, covers 0.12 to 0.13.
Parts ModelParts(std::string_view key) {
  auto box = rt::Meshes::Box();
  // Radius 0.5 and height 1 make the size values below plain diameters and heights.
  auto cyl = rt::Meshes::Cylinder(0.5f, 1.f, 12);
  const rt::Color card{0.78f, 0.62f, 0.4f, 1}, white{0.95f, 0.95f, 0.95f, 1};
  if (key == "burger_box") {
    return {{box, {0, 0.06f, 0}, {}, {0.22f, 0.12f, 0.22f}, card},
            {box, {0, 0.125f, 0}, {}, {0.23f, 0.01f, 0.23f}, {0.9f, 0.3f, 0.2f, 1}}};
  }
  if (key == "pizza_box") {
    return {{box, {0, 0.025f, 0}, {}, {0.4f, 0.05f, 0.4f}, white},
            {box, {0, 0.051f, 0}, {}, {0.2f, 0.003f, 0.2f}, {0.85f, 0.2f, 0.15f, 1}}};
  }
  if (key == "drink_cup") {
    return {{cyl, {0, 0.09f, 0}, {}, {0.09f, 0.18f, 0.09f}, {0.9f, 0.2f, 0.25f, 1}},
            {cyl, {0, 0.185f, 0}, {}, {0.095f, 0.01f, 0.095f}, white},
            {cyl, {0.02f, 0.24f, 0}, {}, {0.01f, 0.12f, 0.01f}, {0.2f, 0.6f, 0.9f, 1}}};
  }
  if (key == "noodle_box") {
    return {{box, {0, 0.08f, 0}, {}, {0.14f, 0.16f, 0.14f}, white},
            {box, {0, 0.17f, 0}, {}, {0.12f, 0.02f, 0.12f}, {0.8f, 0.1f, 0.1f, 1}}};
  }
  if (key == "sushi_tray") {
    return {{box, {0, 0.015f, 0}, {}, {0.3f, 0.03f, 0.18f}, {0.1f, 0.1f, 0.1f, 1}},
            {cyl, {-0.08f, 0.05f, 0}, {}, {0.06f, 0.04f, 0.06f}, white},
            {cyl, {0.0f, 0.05f, 0}, {}, {0.06f, 0.04f, 0.06f}, {0.95f, 0.5f, 0.35f, 1}},
            {cyl, {0.08f, 0.05f, 0}, {}, {0.06f, 0.04f, 0.06f}, white}};
  }
  if (key == "chicken_bucket") {
    // The white band is 0.205 across against the bucket's 0.2, so it stands just outside the wall
    // instead of sharing its surface.
    return {{cyl, {0, 0.11f, 0}, {}, {0.2f, 0.22f, 0.2f}, {0.85f, 0.15f, 0.15f, 1}},
            {cyl, {0, 0.1f, 0}, {}, {0.205f, 0.06f, 0.205f}, white}};
  }
  if (key == "salad_bowl") {
    return {{cyl, {0, 0.04f, 0}, {}, {0.22f, 0.08f, 0.22f}, {0.9f, 0.9f, 0.85f, 1}},
            {rt::Meshes::Sphere(0.5f, 10, 6),
             {0, 0.08f, 0},
             {},
             {0.18f, 0.08f, 0.18f},
             {0.3f, 0.7f, 0.25f, 1}}};
  }
  if (key == "cake_box") {
    return {{box, {0, 0.1f, 0}, {}, {0.3f, 0.2f, 0.3f}, {0.95f, 0.85f, 0.9f, 1}},
            {box, {0, 0.2f, 0}, {}, {0.31f, 0.01f, 0.05f}, {0.85f, 0.3f, 0.5f, 1}}};
  }
  // Any other key, the empty one included, ends here, so a goods entry with a mistyped model still
  // gets something to draw.
  return {{box, {0, 0.1f, 0}, {}, {0.25f, 0.2f, 0.25f}, card}};
}

game::GoodsData BuiltInGoods() {
  game::GoodsData d;
  for (auto [name, cost, model] :
       {std::tuple{"Burger", 10.f, "burger_box"}, std::tuple{"Pizza", 15.f, "pizza_box"},
        std::tuple{"Soda", 5.f, "drink_cup"}}) {
    game::Goods g;
    g.Name = name;
    g.Cost = cost;
    g.Model = Catalogue::GoodsModel(model);
    // These entries have no picture key of their own, so the model key picks the picture as well.
    g.Spr = Catalogue::GoodsPicture(model);
    d.datas.push_back(std::move(g));
  }
  return d;
}

}  // namespace

// The merge happens once per call, not per spawn: the build function holds the mesh by shared
// pointer, so it outlives this call and is shared by the objects built from the template.
rt::Template Catalogue::GoodsModel(std::string_view key) {
  std::shared_ptr<rt::Mesh> mesh = rt::Meshes::Merge(ModelParts(key));
  // The key is copied because the view may point at text that is gone by the time the template is
  // used.
  mesh->name = std::string(key);
  rt::Template t;
  t.name = std::string(key);
  t.build = [mesh](rt::SceneObject& root) {
    root.Add<rt::MeshFilter>().mesh = mesh;
    root.Add<rt::MeshRenderer>().SetSharedMaterial(rt::Material::Create("Food"));
  };
  return t;
}

std::shared_ptr<rt::Sprite> Catalogue::GoodsPicture(std::string_view key) {
  return pictures::GoodsSprite(key);
}

game::GoodsData Catalogue::LoadGoods() {
  GoodsFile file;
  // The emptiness test runs only after a successful read; a valid document with no goods also
  // gives the built-in three.
  if (!ReadFile("goods.json", file) || file.datas.empty()) return BuiltInGoods();
  game::GoodsData d;
  for (const GoodsEntry& e : file.datas) {
    game::Goods g;
    g.Name = e.Name;
    g.Cost = e.Cost;
    g.Model = GoodsModel(e.Model);
    // An entry without a picture key borrows its model key.
    g.Spr = GoodsPicture(e.Spr.empty() ? e.Model : e.Spr);
    d.datas.push_back(std::move(g));
  }
  return d;
}

game::BikeData Catalogue::LoadBikes() {
  BikesFile file;
  game::BikeData d;
  if (!ReadFile("bikes.json", file) || file.BikeList.empty()) {
    game::Bike starter;
    // Only name and speed are set; the other members keep the defaults of game::Bike.
    starter.Name = "Scooter";
    starter.Speed = 60;
    d.BikeList.push_back(starter);
    return d;
  }
  for (const BikeEntry& e : file.BikeList) {
    game::Bike b;
    b.Name = e.Name;
    b.Speed = e.Speed;
    b.Des = e.Des;
    b.price = e.price;
    b.thumb = GoodsPicture(e.thumb);
    // No build function is set here: the name alone says which bike template is meant.
    b.Model.name = e.Model;
    d.BikeList.push_back(std::move(b));
  }
  return d;
}

}  // namespace content
