// The bot's lookup of HUD objects by name finds what a fresh scene walk finds, however the
// scene changed in between (shown, hidden, created, destroyed, renamed, a new engine), and
// walks the scene only when its list of objects changed.

#include "game/autopilot/named_objects.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace game {
namespace {

TEST(NamedObjects, FindsWhatASceneWalkFindsThroughEveryChange) {
  auto engine = std::make_unique<rt::Engine>();
  rt::SceneObject* hidden = &rt::CreateObject("OkButton");
  hidden->SetActive(false);
  rt::SceneObject* later = &rt::CreateObject("OkButton");
  rt::SceneObject* other = &rt::CreateObject("Other");
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"as built", [] {}},
      {"the first one shown", [&] { hidden->SetActive(true); }},
      {"the first one hidden again", [&] { hidden->SetActive(false); }},
      {"another one created", [&] { rt::CreateObject("OkButton"); }},
      {"one renamed to the name", [&] { other->SetName("OkButton"); }},
      {"the found one renamed away", [&] { later->SetName("Gone"); }},
      {"one destroyed",
       [&] {
         rt::Destroy(other);
         engine->Frame(0.01);
       }},
      {"everything hidden",
       [&] {
         for (const auto& o : rt::AllObjects()) o->SetActive(false);
       }},
  };
  for (const auto& [what, change] : steps) {
    change();
    EXPECT_EQ(FindActiveByName("OkButton"), rt::FindObject("OkButton")) << what;
    EXPECT_EQ(FindActiveByName("Other"), rt::FindObject("Other")) << what;
  }
  // A fresh engine may reuse the memory: nothing of the old one is handed out.
  engine.reset();
  engine = std::make_unique<rt::Engine>();
  EXPECT_EQ(FindActiveByName("OkButton"), nullptr);
  rt::SceneObject& fresh = rt::CreateObject("OkButton");
  EXPECT_EQ(FindActiveByName("OkButton"), &fresh);
}

TEST(NamedObjects, LooksOnlyAtNewObjectsAfterTheSceneChanged) {
  rt::Engine engine;
  for (int i = 0; i < 200; ++i) rt::CreateObject("Building");
  rt::SceneObject& button = rt::CreateObject("GrabButton");
  FindActiveByName("GrabButton");
  long seen = NamedObjectsExamined();
  // Shown and hidden: no object needs a look.
  for (int i = 0; i < 100; ++i) {
    button.SetActive(i % 2 == 0);
    EXPECT_EQ(FindActiveByName("GrabButton") != nullptr, i % 2 == 0);
  }
  EXPECT_EQ(NamedObjectsExamined(), seen);
  // A car comes and goes: only the car is looked at, and the button is still found.
  button.SetActive(true);
  rt::SceneObject& car = rt::CreateObject("Car");
  EXPECT_EQ(FindActiveByName("GrabButton"), &button);
  EXPECT_EQ(NamedObjectsExamined(), seen + 1);
  rt::Destroy(&car);
  engine.Frame(0.01);
  EXPECT_EQ(FindActiveByName("GrabButton"), &button);
  EXPECT_EQ(NamedObjectsExamined(), seen + 1);
  // A rename may give any object the name: then every object is looked at again.
  seen = NamedObjectsExamined();
  button.SetName("GrabButton");
  FindActiveByName("GrabButton");
  EXPECT_GT(NamedObjectsExamined(), seen + 200);
}

}  // namespace
}  // namespace game
