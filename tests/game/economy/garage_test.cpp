/*
 * Checks owning, riding, renting and parking bikes, and how the shop shows them. GarageFixture
 * builds a garage, shop, wallet and bike catalogue over an in-memory store, optionally seeded
 * first to stand for an earlier session. Ownership lives in the store under "Bike" plus the index
 * and the ridden bike under "CurBike", while the bike in the scene is reached through
 * CurrentBike::Instance. Tests therefore check the store and the scene separately after each
 * change. That instance is replaced when the player changes bikes, so it has to be fetched again
 * rather than kept.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "game/economy/bike_change_control.h"
#include "game/economy/popup_shop.h"
#include "game/orders/order_manager.h"
#include "game/rider/bag.h"
#include "game/vehicle/current_bike.h"

namespace game {
namespace {

// A garage with `bikes` plain templates (a bike with its bag), a shop with one card per bike,
// the wallet and the order loop's catalogue.
class GarageFixture {
 public:
  explicit GarageFixture(int bikes = 5, std::function<void(rt::KeyValueStore&)> before = {}) {
    store = rt::KeyValueStore::OpenInMemory();
    rt::Prefs::Use(store.get());
    // Seeding has to come before Build and the first frame, because the garage reads the stored
    // bike while it starts up.
    if (before) before(*store);
    engine.AddSubsystem(tweens);
    rt::BuildBatch([&] { Build(bikes); });
    engine.Frame(1.0 / 90);
  }
  ~GarageFixture() {
    // The scene is cleared while the store and the tweens are still alive, and Prefs lets go of
    // the store last.
    engine.Clear();
    rt::Prefs::Use(nullptr);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0 / 90);
  }
  static std::string Text(const rt::Ref<rt::SceneObject>& o) {
    const rt::Text* t = o ? o->Get<rt::Text>() : nullptr;
    return t ? t->text : "";
  }
  static bool Shown(const rt::Ref<rt::SceneObject>& o) { return o && o->IsSelfActive(); }
  /// Which template the bike now in the scene came from.
  static std::string Ridden() {
    // A spawned bike carries its template's name, so "Bike 2" means the template at index 2. With
    // no bike in the scene the result is empty.
    return CurrentBike::Instance ? CurrentBike::Instance->object().name() : "";
  }

  // Members are destroyed in reverse order, so the engine goes before the tweens it calls and the
  // store outlives both.
  std::unique_ptr<rt::KeyValueStore> store;
  rt::TweenSystem tweens;
  rt::Engine engine;
  BikeChangeControl* garage = nullptr;
  PopupShop* shop = nullptr;
  OrderManager* om = nullptr;
  Money* money = nullptr;

 private:
  static rt::SceneObject& Label(const std::string& name, rt::Transform& parent) {
    rt::SceneObject& o = rt::CreateObject(name, &parent);
    o.Add<rt::Text>();
    return o;
  }
  void Build(int bikes) {
    rt::SceneObject& manager = rt::CreateObject("OrderManager");
    money = &manager.Add<Money>();
    om = &manager.Add<OrderManager>();
    rt::SceneObject& g = rt::CreateObject("BikeChangeControl");
    garage = &g.Add<BikeChangeControl>();
    garage->startPos = &rt::CreateObject("BikeStart").transform();
    garage->popupRent = &rt::CreateObject("PopupRent");
    garage->popupRent->SetActive(false);
    rt::SceneObject& s = rt::CreateObject("PopupShop");
    shop = &s.Add<PopupShop>();
    garage->popupShop = shop;
    for (int i = 0; i < bikes; ++i) {
      const std::string name = "Bike " + std::to_string(i);
      // A template is a name and a function that fits out an empty root object. The bag is its own
      // itemPar, so carried food hangs directly under the bag object.
      garage->Bikes.push_back({name, [](rt::SceneObject& root) {
                                 rt::SceneObject& b = rt::CreateObject("Bag", &root.transform());
                                 Bag& bag = b.Add<Bag>();
                                 bag.itemPar = &b.transform();
                                 root.Add<CurrentBike>().bag = &bag;
                               }});
      Bike bike;
      bike.Name = "Model " + std::to_string(i);
      // Figures grow with the index so that each card can be told apart: bike 1 has speed 80 and
      // price 100, bike 3 has 120 and 300. The starter costs 0.
      bike.Speed = 60.f + 20.f * static_cast<float>(i);
      bike.price = 100.f * static_cast<float>(i);
      // Templates, catalogue entries and shop cards are matched by index, so all three lists must
      // grow together in this loop.
      om->bikes.BikeList.push_back(bike);
      rt::SceneObject& card = rt::CreateObject("Card " + std::to_string(i), &s.transform());
      auto& item = card.Add<BikeShopItem>();
      rt::Transform& ct = card.transform();
      item.price = &Label("Price", ct);
      item.nameTxt = &Label("Name", ct);
      item.speed = &Label("Speed", ct);
      item.ownedObj = &rt::CreateObject("Owned", &ct);
      item.priceObj = &rt::CreateObject("PriceTag", &ct);
      item.ridingObj = &rt::CreateObject("Riding", &ct);
      item.adsImage = &rt::CreateObject("Ad", &ct);
      item.adsImage->SetActive(false);
      // Only the card at index 3 is offered for an ad; it shows "FREE" in place of its price of
      // 300.
      item.isRW = i == 3;
      shop->bikeShopItems.push_back(&item);
    }
    s.SetActive(false);
  }
};

TEST(GarageTest, AFreshInstallRidesTheStarterWhichTheShopShowsOwnedAndRidden) {
  GarageFixture f;
  // The store began empty, so this entry shows that starting the garage records the starter as
  // owned.
  EXPECT_EQ(f.store->GetInt("Bike0", 0), 1);
  EXPECT_EQ(f.garage->currentBike, 0);
  EXPECT_EQ(GarageFixture::Ridden(), "Bike 0");
  f.shop->Init(f.garage->currentBike);
  EXPECT_TRUE(f.shop->object().IsSelfActive());
  const BikeShopItem& starter = *f.shop->bikeShopItems[0];
  EXPECT_TRUE(GarageFixture::Shown(starter.ownedObj));
  EXPECT_TRUE(GarageFixture::Shown(starter.ridingObj));
  EXPECT_FALSE(GarageFixture::Shown(starter.priceObj));
  const BikeShopItem& moped = *f.shop->bikeShopItems[1];
  EXPECT_EQ(GarageFixture::Text(moped.price), "100$");
  EXPECT_EQ(GarageFixture::Text(moped.nameTxt), "Model 1");
  EXPECT_EQ(GarageFixture::Text(moped.speed), "80");
  EXPECT_TRUE(GarageFixture::Shown(moped.priceObj));
  EXPECT_FALSE(GarageFixture::Shown(moped.ridingObj));
  const BikeShopItem& forAnAd = *f.shop->bikeShopItems[3];
  EXPECT_EQ(GarageFixture::Text(forAnAd.price), "FREE");
  EXPECT_TRUE(GarageFixture::Shown(forAnAd.adsImage));
}

TEST(GarageTest, AStoredBikeThatIsNoOwnedBikeFallsBackToTheStarterAndIsRewritten) {
  // Three ways to be invalid with five bikes: 7 is past the end, -1 is below the start, and 2
  // exists but has no "Bike2" entry.
  for (int stored : {7, -1, 2}) {
    // Capturing starts before the fixture is built, since the message is written while the garage
    // starts up.
    rt::Log::StartCapture();
    GarageFixture f(5, [stored](rt::KeyValueStore& s) { s.SetInt("CurBike", stored); });
    EXPECT_EQ(f.garage->currentBike, 0) << stored;
    // The default of -5 matches neither the fallback nor a stored case, so a missing key cannot
    // pass for a rewritten one.
    EXPECT_EQ(f.store->GetInt("CurBike", -5), 0) << stored;
    EXPECT_EQ(GarageFixture::Ridden(), "Bike 0");
    EXPECT_TRUE(rt::Log::WasWritten("stored 'CurBike' " + std::to_string(stored) +
                                    " is not an owned bike; riding bike 0"));
    rt::Log::StopCapture();
  }
  GarageFixture owned(5, [](rt::KeyValueStore& s) {
    s.SetInt("CurBike", 2);
    s.SetInt("Bike2", 1);
  });
  EXPECT_EQ(owned.garage->currentBike, 2);
  EXPECT_EQ(GarageFixture::Ridden(), "Bike 2");
}

TEST(GarageTest, BuyingWithEnoughCashOwnsAndRidesTheBikeAndCarriesTheFoodAcross) {
  GarageFixture f;
  // Held as a Ref so that the test can see whether the food still exists after the bikes are
  // swapped.
  rt::Ref<rt::SceneObject> food(&rt::CreateObject("Burger"));
  CurrentBike::Instance->bag->PushItem(food.get());
  f.money->m_cash = 150;
  f.garage->Buy(2, 200);  // not enough: nothing changes
  EXPECT_FALSE(f.store->HasKey("Bike2"));
  EXPECT_EQ(GarageFixture::Ridden(), "Bike 0");
  // 150 - 100 leaves 50. Ownership, the ridden bike and the scene all change within this call,
  // before another frame runs.
  f.garage->Buy(1, 100);
  EXPECT_EQ(f.money->m_cash, 50.f);
  EXPECT_EQ(f.store->GetInt("Bike1", 0), 1);
  EXPECT_EQ(f.store->GetInt("CurBike", 0), 1);
  EXPECT_EQ(GarageFixture::Ridden(), "Bike 1");
  ASSERT_TRUE(CurrentBike::Instance->bag);
  EXPECT_EQ(CurrentBike::Instance->bag->item.get(), food.get());
  // Frames pass before the food is checked, so a removal of the old bike that was put off would
  // have taken its children along by then.
  f.Frames(2);
  ASSERT_TRUE(food);  // not destroyed with the old bike
  EXPECT_EQ(food->transform().parent(), CurrentBike::Instance->bag->itemPar.get());
  // Riding an owned bike again.
  f.garage->Ride(0);
  EXPECT_EQ(GarageFixture::Ridden(), "Bike 0");
  EXPECT_EQ(f.store->GetInt("CurBike", -1), 0);
}

TEST(GarageTest, TheRentIsOfferedOnlyForAnExistingUnownedBike) {
  GarageFixture few(3);  // the rent bike's index 4 does not exist
  // Finished before the second fixture is built, because building that one points Prefs at its own
  // store.
  few.garage->OfferBike();
  EXPECT_FALSE(GarageFixture::Shown(few.garage->popupRent));

  GarageFixture f;
  f.garage->OfferBike();
  EXPECT_TRUE(GarageFixture::Shown(f.garage->popupRent));
  // Hidden by hand, so that the last check can tell a refused offer from a popup left open.
  f.garage->popupRent->SetActive(false);
  f.store->SetInt("Bike4", 1);
  f.garage->OfferBike();
  EXPECT_FALSE(GarageFixture::Shown(f.garage->popupRent));
}

TEST(GarageTest, TheRentEndsAfterTenMinutesUnlessTheBikeWasParkedAtHome) {
  for (bool parked : {false, true}) {
    GarageFixture f;
    f.garage->popupOutRent = &rt::CreateObject("PopupOutRent");
    f.garage->popupOutRent->SetActive(false);
    const int spawns = f.garage->spawns;
    // Started directly, without going through the rent popup. The handle goes into rentCor so that
    // the garage has hold of the countdown while it runs.
    f.garage->rentCor = f.garage->StartRoutine(f.garage->CountRent());
    f.Frames(300 * 90);
    if (parked) f.garage->RespawnBike();  // walking into the house stops the countdown
    // 300 s and 301 s make 601 s, one second past the ten minutes, so an unstopped countdown has
    // ended by now. Its end spawns one bike; parking moves the present bike and spawns none.
    f.Frames(301 * 90);
    EXPECT_EQ(GarageFixture::Shown(f.garage->popupOutRent), !parked);
    EXPECT_EQ(f.garage->spawns, parked ? spawns : spawns + 1);
  }
}

TEST(GarageTest, RespawningParksTheBikeAtTheHouse) {
  GarageFixture f;
  f.garage->startPos->SetPosition({3, 0, 4});
  // Moved well away from the house first, so that the final position can only come from the
  // respawn.
  CurrentBike::Instance->transform().SetPosition({50, 0, 50});
  f.garage->RespawnBike();
  EXPECT_EQ(CurrentBike::Instance->transform().position(), rt::Vector3(3, 0, 4));
}

}  // namespace
}  // namespace game
