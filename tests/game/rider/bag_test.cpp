// The delivery bag: what one interaction does with the food in hand, in the bag, or neither,
// and the open / closed state that follows the animation's end.

#include <gtest/gtest.h>

#include "engine/anim/anim.h"
#include "engine/core/engine.h"
#include "game/rider/bag.h"

namespace game {
namespace {

class BagScene {
 public:
  BagScene() {
    rt::BuildBatch([&] {
      bag = &rt::CreateObject("Bag").Add<Bag>();
      bag->itemPar = &rt::CreateObject("ItemPar", &bag->transform()).transform();
      hand = &rt::CreateObject("Hand").transform();
      food = &rt::CreateObject("Food");
      // Placed away from the origin, so the zero local position checked later proves that bag or
      // hand reset it.
      food->transform().SetPosition({3, 1, 2});
    });
  }
  ~BagScene() { engine.Clear(); }

  rt::Engine engine;
  Bag* bag = nullptr;
  rt::Transform* hand = nullptr;
  rt::SceneObject* food = nullptr;
};

struct BagCase {
  const char* name;
  bool inBag;
  bool open;
  bool inHand;
  bool expectHolding;
  bool expectOpen;
  // Where the food ends up: 0 nowhere (no food), 1 the bag, 2 the hand.
  int expectFoodAt;
};

TEST(Bag, OneInteraction) {
  // The rows cross the food's place (bag, hand, neither) with a closed and an open bag. Food in
  // both bag and hand at once is not covered.
  const BagCase cases[] = {
      {"food in the closed bag comes out into the hand", true, false, false, true, true, 2},
      {"food in the open bag: the bag closes over it", true, true, false, false, false, 1},
      {"food in hand goes into the closed bag", false, false, true, false, true, 1},
      {"food in hand goes into the open bag", false, true, true, false, true, 1},
      {"nothing anywhere opens the closed bag", false, false, false, false, true, 0},
      {"nothing anywhere closes the open bag", false, true, false, false, false, 0},
  };
  for (const BagCase& c : cases) {
    SCOPED_TRACE(c.name);
    BagScene s;
    if (c.inBag) s.bag->PushItem(s.food);
    // Calls the animation event's handler directly, since this scene has no animator to fire it.
    if (c.open) s.bag->OnOpen();
    // The result says whether the hand holds food afterwards. In the first row it is true, with
    // the bag left open and empty; in the second it is false and the food stays inside.
    const bool holding = s.bag->InteractFood(c.inHand ? s.food : nullptr, s.hand);
    EXPECT_EQ(holding, c.expectHolding);
    EXPECT_EQ(s.bag->IsOpen(), c.expectOpen);
    if (c.expectFoodAt == 1) {
      EXPECT_EQ(s.bag->item.get(), s.food);
      EXPECT_EQ(s.food->transform().parent(), s.bag->itemPar.get());
    } else {
      EXPECT_FALSE(s.bag->item);
    }
    if (c.expectFoodAt == 2) {
      EXPECT_EQ(s.food->transform().parent(), s.hand);
    }
    // Without food in play the object still lies at its starting point, so its local pose is
    // checked only when it was placed.
    if (c.expectFoodAt != 0) {
      EXPECT_EQ(s.food->transform().localPosition(), rt::Vector3{});
      EXPECT_EQ(s.food->transform().localRotation(), rt::Quaternion::Identity());
    }
  }
}

TEST(Bag, OpensOnlyWhenItsAnimationEnds) {
  BagScene s;
  auto controller = std::make_shared<rt::AnimatorController>();
  controller->parameters = {{"Open", rt::AnimatorParameterType::Trigger},
                            {"Close", rt::AnimatorParameterType::Trigger}};
  // The returned reference points into the controller's states, and adding another state may move
  // them. Each state is therefore filled in before the next one is added.
  auto state = [&](const char* name) -> rt::AnimatorState& {
    rt::AnimatorState& st = controller->states.emplace_back();
    st.name = name;
    return st;
  };
  state("Closed").transitions.push_back({"Opening", {{rt::AnimatorConditionMode::If, "Open"}}});
  rt::AnimatorState& opening = state("Opening");
  opening.events.push_back({1.f, "Bag.OnOpen"});
  // This transition has no condition and leaves at 1, the same point as the event, so the event
  // has to fire even though the state ends there.
  opening.transitions.push_back({"Opened", {}, true, 1.f, 0.f});
  state("Opened");
  rt::Animator& animator = s.bag->object().Add<rt::Animator>();
  animator.SetController(controller);
  s.bag->animator = &animator;

  s.bag->Open();
  EXPECT_FALSE(s.bag->IsOpen());
  // Advances the animator by hand, 30 steps of 0.05 s or 1.5 s in all, without running engine
  // frames.
  for (int i = 0; i < 30; ++i) animator.Advance(0.05f);
  EXPECT_TRUE(s.bag->IsOpen());
}

TEST(Bag, HighlightFollowsHighAndUnHigh) {
  BagScene s;
  rt::Outline& outline = s.bag->object().Add<rt::Outline>();
  s.bag->highLight = &outline;
  // Turned off first, so the later check shows that High itself switches the outline on.
  s.bag->UnHigh();
  EXPECT_FALSE(outline.enabled());
  s.bag->High();
  EXPECT_TRUE(outline.enabled());
}

}  // namespace
}  // namespace game
