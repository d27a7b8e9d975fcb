// The pictures the game paints at start: every goods item of the catalogue and every face and
// HUD icon must be a real, distinct picture, or two orders (or two moods) would look the same.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "content/catalogue/catalogue.h"
#include "content/pictures/goods_icons.h"
#include "content/pictures/hud_icons.h"
#include "engine/render/png.h"

namespace {

// How much of the sprite is drawn (alpha above half) and how many colours it uses.
struct Look {
  int opaque = 0;
  std::set<uint32_t> colours;
};

Look LookAt(const rt::Sprite& s) {
  Look look;
  const rt::Texture& t = *s.texture;
  for (size_t i = 0; i + 3 < t.pixels.size(); i += 4) {
    if (t.pixels[i + 3] < 128) continue;
    ++look.opaque;
    // Coarse colour buckets: anti-aliased edges do not count as colours of their own.
    look.colours.insert(static_cast<uint32_t>(t.pixels[i] >> 5) << 6 |
                        static_cast<uint32_t>(t.pixels[i + 1] >> 5) << 3 |
                        static_cast<uint32_t>(t.pixels[i + 2] >> 5));
  }
  return look;
}

int PixelsApart(const rt::Sprite& a, const rt::Sprite& b) {
  const auto& pa = a.texture->pixels;
  const auto& pb = b.texture->pixels;
  if (pa.size() != pb.size()) return static_cast<int>(pa.size() / 4);
  int apart = 0;
  for (size_t i = 0; i + 3 < pa.size(); i += 4) {
    int d = 0;
    for (size_t c = 0; c < 4; ++c) d += std::abs(int{pa[i + c]} - int{pb[i + c]});
    if (d > 96) ++apart;
  }
  return apart;
}

// Set PICTURES_DUMP=dir to look at what the test saw.
void Dump(const std::string& name, const rt::Sprite& s) {
  const char* dir = std::getenv("PICTURES_DUMP");
  if (!dir) return;
  std::string error;
  rt::WritePng(std::string(dir) + "/" + name + ".png", *s.texture, false, error);
}

void ExpectAllDistinct(const std::vector<std::shared_ptr<rt::Sprite>>& sprites,
                       const std::vector<std::string>& names) {
  for (size_t i = 0; i < sprites.size(); ++i) {
    ASSERT_TRUE(sprites[i] && sprites[i]->texture) << names[i];
    Dump(names[i], *sprites[i]);
    const Look look = LookAt(*sprites[i]);
    const int area = sprites[i]->texture->width * sprites[i]->texture->height;
    EXPECT_GT(look.opaque, area / 4) << names[i] << " is mostly empty";
    EXPECT_GE(look.colours.size(), 3u) << names[i] << " is a flat blot, not a picture";
    for (size_t j = 0; j < i; ++j) {
      EXPECT_GT(PixelsApart(*sprites[i], *sprites[j]), area / 20)
          << names[i] << " looks like " << names[j];
    }
  }
}

TEST(Pictures, EveryGoodsItemOfTheCatalogueHasItsOwnPicture) {
  const game::GoodsData goods = content::Catalogue::LoadGoods();
  ASSERT_GE(goods.datas.size(), 8u);
  std::vector<std::shared_ptr<rt::Sprite>> sprites;
  std::vector<std::string> names;
  for (const game::Goods& g : goods.datas) {
    sprites.push_back(g.Spr);
    names.push_back(g.Name);
  }
  ExpectAllDistinct(sprites, names);
  // A picture key and its model key draw the same goods; an unknown key still gets a picture.
  EXPECT_EQ(PixelsApart(*content::pictures::GoodsSprite("goods_pizza"),
                        *content::pictures::GoodsSprite("pizza_box")),
            0);
  EXPECT_GT(LookAt(*content::pictures::GoodsSprite("no such goods")).opaque, 128 * 128 / 4);
}

TEST(Pictures, FourMoodFacesAndTheHudIconsAreDistinct) {
  using content::pictures::HudIcon;
  std::vector<std::shared_ptr<rt::Sprite>> sprites;
  std::vector<std::string> names;
  for (int i = 0; i < 4; ++i) {
    sprites.push_back(content::pictures::MoodFace(i));
    names.push_back("face" + std::to_string(i));
  }
  for (HudIcon icon :
       {HudIcon::Fuel, HudIcon::Cash, HudIcon::Clock, HudIcon::Day, HudIcon::Night}) {
    sprites.push_back(content::pictures::Icon(icon));
    names.push_back("icon" + std::to_string(static_cast<int>(icon)));
  }
  ExpectAllDistinct(sprites, names);
  // Out-of-range levels fall back to the nearest face instead of reading past the set.
  EXPECT_EQ(content::pictures::MoodFace(-3), content::pictures::MoodFace(0));
  EXPECT_EQ(content::pictures::MoodFace(9), content::pictures::MoodFace(3));
}

}  // namespace
