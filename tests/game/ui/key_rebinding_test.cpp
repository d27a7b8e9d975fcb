// Rebinding the actions' keys: a key another action has is refused and named, the choice is
// stored and comes back after a restart, and a bad stored choice falls back to the shipped key.

#include "game/ui/key_rebinding.h"

#include <gtest/gtest.h>

#include "engine/store/prefs.h"
#include "tests/game/ui/shell_fixture.h"

namespace game::testing {
namespace {

rt::InputBindings Shipped() {
  rt::InputBindings b;
  b.actions = {{"Grab", {"V"}, {"B"}, ""}, {"Phone", {"P"}, {"Y"}, ""}, {"Camera", {"C"}, {}, ""}};
  return b;
}

using KeyRebindingTest = ShellTest;

TEST_F(KeyRebindingTest, AKeyBoundTwiceIsRefusedAndNamedUntilResolved) {
  rt::InputBindings b = Shipped();
  std::string conflict;
  struct Case {
    const char* action;
    const char* key;
    bool gamepad;
    bool bound;
    const char* conflict;
  } cases[] = {
      {"Grab", "P", false, false, "Phone"},
      {"Grab", "p", false, false, "Phone"},  // names compare in any letter case
      {"Grab", "Y", true, false, "Phone"},
      {"Grab", "G", false, true, ""},
      {"Grab", "V", false, true, ""},  // its own key again is no conflict
      {"Grab", "NoSuchKey", false, false, ""},
      {"Nobody", "K", false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.action) + " " + c.key);
    EXPECT_EQ(KeyRebinding::Bind(b, c.action, c.key, c.gamepad, conflict), c.bound);
    EXPECT_EQ(conflict, c.conflict);
  }
  EXPECT_EQ(b.FindAction("Grab")->keys.front(), "V");
  // Freeing P from the phone lets the grab have it.
  ASSERT_TRUE(KeyRebinding::Bind(b, "Phone", "O", false, conflict));
  EXPECT_TRUE(KeyRebinding::Bind(b, "Grab", "P", false, conflict));
}

TEST_F(KeyRebindingTest, ChoicesSurviveARestartAndBadOnesFallBack) {
  rt::InputBindings b = Shipped();
  std::string conflict;
  ASSERT_TRUE(KeyRebinding::Bind(b, "Camera", "K", false, conflict));
  ASSERT_TRUE(KeyRebinding::Bind(b, "Camera", "RightStick", true, conflict));
  ASSERT_TRUE(KeyRebinding::Bind(b, "Grab", "A", true, conflict));
  KeyRebinding::Save(b);
  rt::InputBindings again = KeyRebinding::Load(Shipped());
  EXPECT_EQ(again.FindAction("Camera")->keys, std::vector<std::string>{"K"});
  EXPECT_EQ(again.FindAction("Camera")->gamepadButtons, std::vector<std::string>{"RightStick"});
  EXPECT_EQ(again.FindAction("Grab")->gamepadButtons, std::vector<std::string>{"A"});
  EXPECT_EQ(again.FindAction("Phone")->gamepadButtons, std::vector<std::string>{"Y"});
  // Freed by the grab, B can go to the phone; a button no pad has is refused.
  EXPECT_TRUE(KeyRebinding::Bind(again, "Phone", "B", true, conflict));
  EXPECT_FALSE(KeyRebinding::Bind(again, "Phone", "Turbo", true, conflict));
  EXPECT_EQ(conflict, "");

  // A hand-edited store that clashes keeps the shipped key, with a line.
  rt::Prefs::SetString(KeyRebinding::StoreKey("Camera"), "P|");
  EXPECT_EQ(KeyRebinding::Load(Shipped()).FindAction("Camera")->keys,
            std::vector<std::string>{"C"});
  EXPECT_TRUE(rt::Log::WasWritten(
      "input: the stored keys of 'Camera' (P|) clash or are unknown; keeping the shipped ones"));
  // So does one naming a button no pad has.
  rt::Prefs::SetString(KeyRebinding::StoreKey("Phone"), "P|Turbo");
  EXPECT_EQ(KeyRebinding::Load(Shipped()).FindAction("Phone")->gamepadButtons,
            std::vector<std::string>{"Y"});
  KeyRebinding::Forget(Shipped());
  EXPECT_FALSE(rt::Prefs::HasKey(KeyRebinding::StoreKey("Camera")));
}

}  // namespace
}  // namespace game::testing
