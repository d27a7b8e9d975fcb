/*
 * Uses text paths such as Shop.Instance.goods[1].Cost to read, write, call and complete members of
 * a few small types made for the test. The RT_INSPECT blocks register those members, and the path
 * functions walk from a root, such as a type name, an @object or a provider, one part at a time.
 * Results come back as a PathResult with a value or an error text. SetUp() builds the shop and
 * door that the paths refer to, and TearDown() resets the providers that tests add.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/inspect/inspector.h"
#include "engine/inspect/paths.h"

namespace rt::inspect {
namespace {

// The gap in the numbers is useful: Angry reads as 3, which shows that paths carry the enum's
// value and not its position.
enum class Mood { Calm = 0, Angry = 3 };

struct Goods {
  RT_INSPECTABLE(Goods)
 public:
  std::string Name = "Burger";
  float Cost = 12.5f;
};

class Wallet : public Component {
  RT_INSPECTABLE(Wallet)
 public:
  // As a double, 0.1f is about 0.1000000015, so a plain widening would not compare equal to the
  // 0.1 that the read test expects.
  float m_cash = 0.1f;
  void Add(float v) { m_cash += v; }
};

// Holds one member of each sort that a path may meet: number, flag, enum, vector, list of structs,
// map, component reference and raw pointers.
class Shop : public Component {
  RT_INSPECTABLE(Shop)
 public:
  static Shop* Instance;
  int countDone = 2;
  bool open = true;
  Mood mood = Mood::Angry;
  Vector3 spot{1, 2, 3};
  std::vector<Goods> goods{Goods{}, Goods{"Pizza", 20}};
  std::map<std::string, int> table{{"btnPlay", 1}};
  Ref<Wallet> money;
  Transform* door = nullptr;
  std::vector<Transform*> doors;

  int Sum(int a, int b) const { return a + b; }
  void Rename(std::string n, SceneObject* target) { target->SetName(std::move(n)); }
  void OnCreate() override { Instance = this; }
  void OnDestroyed() override {
    // Clears the pointer only if it is still this shop's, so destroying an older shop does not
    // wipe out a newer one's entry.
    if (Instance == this) Instance = nullptr;
  }
};
Shop* Shop::Instance = nullptr;

}  // namespace
}  // namespace rt::inspect

namespace rt::inspect {
namespace {
RT_INSPECT(Goods) {
  RT_FIELDS(i, Name, Cost);
}
RT_INSPECT(Wallet) {
  RT_FIELDS(i, m_cash);
  RT_OPS(i, Add);
}
// Instance is registered apart from the fields because a path reaches it through the type name,
// with no object in hand yet.
RT_INSPECT(Shop) {
  RT_STATICS(i, Instance);
  RT_FIELDS(i, countDone, open, mood, spot, goods, table, money, door, doors);
  RT_OPS(i, Sum, Rename);
}

class InspectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneObject& o = CreateObject("Shop Front");
    o.transform().SetPosition({5, 0, 7});
    shop = &o.Add<Shop>();
    // The wallet sits on the same object as the shop, so it can be reached both as
    // Shop.Instance.money and as @Shop Front.Wallet.
    shop->money = &o.Add<Wallet>();
    SceneObject& d = CreateObject("Door 1");
    d.transform().SetPosition({1, 0, 2});
    shop->door = &d.transform();
    shop->doors = {&d.transform()};
  }
  void TearDown() override { ResetProviders(); }
  // For paths that should resolve. A failed read marks the test as failed but does not stop it;
  // tests that expect errors call Read() directly.
  Json Value(std::string_view path) {
    PathResult r = Read(path);
    EXPECT_TRUE(r.ok) << r.error;
    return r.value;
  }
  Engine engine;
  Shop* shop = nullptr;
};

TEST_F(InspectTest, ReadsFieldsThroughInstancesReferencesAndLists) {
  struct Case {
    const char* path;
    Json expected;
  } cases[] = {
      {"Shop.Instance.countDone", 2},
      {"Shop.Instance.open", true},
      {"Shop.Instance.mood", 3},
      {"Shop.Instance.spot", Json::array({1.0, 2.0, 3.0})},
      {"Shop.Instance.money.m_cash", 0.1},  // a float reads as its shortest text
      {"Shop.Instance.goods[1].Name", "Pizza"},
      {"Shop.Instance.goods[0]", Json::parse(R"({"Name":"Burger","Cost":12.5})")},
      {"Shop.Instance.table.btnPlay", 1},
      {"Shop.Instance.door", Json::parse(R"({"object":"Door 1","position":[1.0,0.0,2.0]})")},
      {"Shop.Instance.doors[0].position", Json::array({1.0, 0.0, 2.0})},
      {"@Shop Front.Shop.countDone", 2},
      {"@Shop Front.active", true},
      {"@Shop Front.position", Json::array({5.0, 0.0, 7.0})},
      {"@Shop Front.Wallet.enabled", true},
      {"scene.active", -1},
  };
  // A path that ends on a transform gives a summary with the object's name and position, while a
  // longer one goes on through it, as doors[0].position does.
  for (const Case& c : cases) {
    EXPECT_EQ(Value(c.path), c.expected) << c.path;
  }
}

TEST_F(InspectTest, ErrorsNameThePathAndTheFirstPartThatDidNotResolve) {
  struct Case {
    const char* path;
    const char* part;
  } cases[] = {
      {"Shop.Instance.nope", "'nope'"},
      {"Shop.Instance.goods[5].Name", "'[5]'"},
      {"Nobody.Instance.x", "'Nobody'"},
      {"Shop.Other", "'Other'"},
      {"@Missing.active", "'@Missing'"},
      {"@Shop Front.Wallet.m_cash.more", "'more'"},
      {"Shop.Instance.goods[x]", "'Shop.Instance.goods[x]'"},
  };
  for (const Case& c : cases) {
    PathResult r = Read(c.path);
    EXPECT_FALSE(r.ok) << c.path;
    EXPECT_NE(r.error.find(std::string("path '") + c.path + "'"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.part), std::string::npos) << r.error;
  }
  // A null reference in mid-path is blamed on the reference itself, 'money', and not on the m_cash
  // that could not be reached through it.
  shop->money = nullptr;
  PathResult r = Read("Shop.Instance.money.m_cash");
  EXPECT_NE(r.error.find("'money'"), std::string::npos) << r.error;
}

TEST_F(InspectTest, WritesAndCallsConvertJsonToTheFieldTypes) {
  EXPECT_TRUE(Write("Shop.Instance.countDone", 12.9).ok);  // whole fields truncate
  EXPECT_EQ(shop->countDone, 12);
  EXPECT_TRUE(Write("Shop.Instance.mood", 0).ok);
  EXPECT_EQ(shop->mood, Mood::Calm);
  EXPECT_TRUE(Write("Shop.Instance.goods[1].Cost", 3.5).ok);
  EXPECT_EQ(shop->goods[1].Cost, 3.5f);
  EXPECT_TRUE(Write("@Door 1.position", Json::array({9, 9, 9})).ok);
  EXPECT_EQ(shop->door->position(), Vector3(9, 9, 9));
  EXPECT_TRUE(Write("@Door 1.active", false).ok);
  EXPECT_FALSE(shop->door->object().IsSelfActive());

  PathResult bad = Write("Shop.Instance.open", "yes");
  EXPECT_FALSE(bad.ok);
  EXPECT_NE(bad.error.find("expected true or false"), std::string::npos);
  // A refused write must leave the old value in place.
  EXPECT_TRUE(shop->open);

  PathResult sum = Call("Shop.Instance.Sum", Json::array({2, 40}));
  ASSERT_TRUE(sum.ok) << sum.error;
  EXPECT_EQ(sum.value, 42);
  EXPECT_TRUE(Call("Shop.Instance.money.Add", Json::array({1})).ok);
  EXPECT_FLOAT_EQ(shop->money->m_cash, 1.1f);
  // Rename() takes an object pointer as its second argument, so the text "Door 1" is looked up as
  // an object's name, while "Back Door" is passed on as plain text.
  EXPECT_TRUE(Call("Shop.Instance.Rename", Json::array({"Back Door", "Door 1"})).ok);
  EXPECT_EQ(shop->door->object().name(), "Back Door");
  // Three ways for a call to fail: too few arguments, an argument of the wrong type, and a method
  // that was not registered.
  EXPECT_FALSE(Call("Shop.Instance.Sum", Json::array({1})).ok);
  EXPECT_FALSE(Call("Shop.Instance.Sum", Json::array({"a", 1})).ok);
  EXPECT_FALSE(Call("Shop.Instance.Fly", Json::array()).ok);
}

TEST_F(InspectTest, DestroyedTargetsReadNullAndProvidersServeRoots) {
  Destroy(&shop->object());
  // The destruction takes effect in this frame, and OnDestroyed() then clears Instance. A null
  // static is a successful read of null, not an error, since Value() also checks `ok`.
  engine.Frame(1.0 / 90);
  EXPECT_EQ(Value("Shop.Instance"), nullptr);

  std::map<std::string, Json> store{{"Cash", 50.0}};
  // A provider is a reader and a writer that get the part after "store.". This one answers a
  // missing key with ok and null, so store.Missing reads as null without an error.
  SetRootProvider("store", {[&](std::string_view k) {
                              PathResult r;
                              r.ok = true;
                              auto it = store.find(std::string(k));
                              r.value = it == store.end() ? Json(nullptr) : it->second;
                              return r;
                            },
                            [&](std::string_view k, const Json& v) {
                              store[std::string(k)] = v;
                              PathResult r;
                              r.ok = true;
                              return r;
                            }});
  EXPECT_EQ(Value("store.Cash"), 50.0);
  EXPECT_EQ(Value("store.Missing"), nullptr);
  EXPECT_TRUE(Write("store.Gas", 57.25).ok);
  EXPECT_EQ(store["Gas"], 57.25);
  EXPECT_TRUE(Write("time.scale", 0).ok);
  EXPECT_EQ(Time::scale(), 0.f);

  SceneObject& rider = CreateObject("Rider");
  // An alias is a function that returns the object, and "@player" then works like an object's
  // name.
  SetAlias("player", [&] { return &rider; });
  std::string error;
  EXPECT_EQ(ObjectOf("@player", error), &rider);
  EXPECT_EQ(PositionOf("@player", error), Vector3::Zero());
  // PositionOf() takes a path to a position value as well as a path to an object.
  EXPECT_EQ(PositionOf("@Door 1.position", error), Vector3(1, 0, 2));
}

TEST_F(InspectTest, CompletesTheLastPartFromTheRegistry) {
  using List = std::vector<std::string>;
  struct Case {
    const char* partial;
    List expected;
  } cases[] = {
      {"Sho", {"Shop"}},
      {"Shop.", {"Shop.Instance"}},
      {"Shop.Instance.go", {"Shop.Instance.goods"}},
      {"Shop.Instance.S", {"Shop.Instance.Shop", "Shop.Instance.Sum"}},  // its object's component
      {"Shop.Instance.money.A", {"Shop.Instance.money.Add"}},
      {"Shop.Instance.money.m", {"Shop.Instance.money.m_cash"}},
      {"Shop.Instance.goods[1].C", {"Shop.Instance.goods[1].Cost"}},
      {"Shop.Instance.table.b", {"Shop.Instance.table.btnPlay"}},
      {"@Shop F", {"@Shop Front"}},
      {"@Shop Front.Wa", {"@Shop Front.Wallet"}},
      {"@Shop Front.act", {"@Shop Front.active"}},
      {"time.s", {"time.scale"}},
      {"Shop.Instance.nothing.", {}},
      {"Nobody.", {}},
  };
  // Completions are whole paths, not just the missing part, and a path that leads nowhere gives an
  // empty list instead of an error.
  for (const Case& c : cases) {
    EXPECT_EQ(CompletePath(c.partial), c.expected) << c.partial;
  }
  // The reader here returns only a default PathResult. Completion gets its names from
  // SetRootKeys(), so a provider needs that second call before its keys are offered.
  SetRootProvider("store", {[](std::string_view) { return PathResult{}; }, nullptr});
  SetRootKeys("store", [] { return List{"Cash", "Gas"}; });
  EXPECT_EQ(CompletePath("store.G"), List{"store.Gas"});
}

}  // namespace
}  // namespace rt::inspect
