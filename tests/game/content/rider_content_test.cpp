// The authored rider content: the character template and its animator controller, the rider's
// parts of every bike template (mount targets, cameras, reach volume, phone screen, bag), and
// the HUD's controls, checked for the wiring and the timings the components depend on.

#include <gtest/gtest.h>

#include <string>

#include "content/bikes/bike_model.h"
#include "content/bikes/bike_templates.h"
#include "content/city/city_hud.h"
#include "content/rider/rider_animator.h"
#include "content/rider/rider_templates.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "game/input/fixed_joystick.h"
#include "game/input/hud_shortcuts.h"
#include "game/input/input_bike.h"
#include "game/input/input_help.h"
#include "game/input/ui_input_button.h"
#include "game/rider/bag.h"
#include "game/rider/es_grab_vehicle.h"
#include "game/rider/es_ik_rider.h"
#include "game/rider/es_universal_character_controller.h"
#include "game/rider/rider_layers.h"
#include "game/rider/template_library.h"
#include "game/vehicle/current_bike.h"
#include "game/vehicle/ul_motor_cycle_control.h"
#include "game/vehicle/ul_motor_cycle_controller.h"

namespace content {
namespace {

// Spawns the rider, the bikes and the HUD straight from their builders, with no scene and no
// engine frames, and reads the result back through component fields and object names. Where timing
// matters, the tests advance an animator by hand in steps of kStep, 1/90 s, and look at the state
// it is in. That keeps an animation's own timing apart from the components that normally drive it.
// Each test makes its own engine before it spawns anything, so nothing carries over from one to
// the next.
constexpr float kStep = 1.f / 90.f;

// The camera under a rig, which must be the one the game's views look through.
bool IsMainView(const rt::Ref<rt::SceneObject>& rig) {
  // The search takes in inactive objects, because the first-person rig starts switched off and
  // still has to pass. An empty rig gives no camera and so counts as false.
  rt::Camera* camera = rig ? rig->FindInChildren<rt::Camera>(true) : nullptr;
  return camera && camera->object().HasTag("MainCamera");
}

// States and parameters are looked up by their text, so the spellings here, odd ones included,
// have to match the controller letter for letter. A renamed state would still compile and only
// fail at run time.
TEST(RiderAnimator, HasEveryStateAndParameterTheRiderComponentsUse) {
  rt::Engine engine;
  rt::SceneObject& rider = rt::Spawn(RiderTemplates::Player());
  auto* animator = rider.Get<rt::Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_TRUE(animator->isHuman());
  for (const char* state : {"Locomotion", "Airborne", "EnterBike", "EnterBikeMirroe", "Riding",
                            "RideBackward", "ExitVehicle", "JumpBike"}) {
    EXPECT_TRUE(animator->HasState(0, rt::Animator::StringToHash(state))) << state;
  }
  for (const char* parameter : {"Forward", "Turn", "Crouch", "Vertical", "OnGround", "Jump",
                                "JumpLeg", "IsInverse", "InverseExit", "BikeBackardZ"}) {
    EXPECT_TRUE(animator->HasParameter(parameter)) << parameter;
  }
}

// The mount component counts the rider seated once the entry state passes 0.05 and lets go
// only once it sees the exit state past 1 on one of its physics steps (every 0.02 s).
TEST(RiderAnimator, EntryEndsSeatedAndTheExitIsSeenPastItsEndBeforeWalkingResumes) {
  rt::Engine engine;
  rt::SceneObject& rider = rt::Spawn(RiderTemplates::Player());
  rt::Animator& a = *rider.Get<rt::Animator>();
  for (const char* entry : {"EnterBike", "EnterBikeMirroe"}) {
    // Starts the entry on layer 0 from its beginning, whatever state the last pass of the loop
    // left behind.
    a.Play(entry, 0, 0.f);
    a.Advance(kStep);
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).name, entry);
    // With the step above this is 151 steps, about 1.7 s, within which the entry must have ended
    // and moved on to Riding by itself.
    for (int i = 0; i < 150; ++i) a.Advance(kStep);
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).name, "Riding") << entry;
  }

  // The sign of this parameter alone switches between the two seated states. Each direction gets
  // 60 steps, about 0.67 s, to finish its change.
  a.SetFloat("BikeBackardZ", -1);
  for (int i = 0; i < 60; ++i) a.Advance(kStep);
  EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).name, "RideBackward");
  a.SetFloat("BikeBackardZ", 0);
  for (int i = 0; i < 60; ++i) a.Advance(kStep);
  EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).name, "Riding");

  a.Play("ExitVehicle", 0, 0.f);
  float pastEnd = 0;  // seconds spent in the exit state beyond normalised time 1
  for (int i = 0; i < 300; ++i) {
    a.Advance(kStep);
    const rt::AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo(0);
    // Both conditions matter: the name drops out once walking takes over, and a time above 1 means
    // the clip has ended but the state is still held.
    if (info.IsName("ExitVehicle") && info.normalizedTime > 1) pastEnd += kStep;
  }
  // The mount component looks every 0.02 s, so 0.06 s spans three of its looks wherever they fall.
  // In steps of 1/90 s that takes at least six: five give only 0.056 s.
  EXPECT_GT(pastEnd, 0.06f);
  EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).name, "Locomotion");

  // From here only the ground flag changes. Each change must settle within 30 steps, a third of a
  // second.
  a.SetBool("OnGround", false);
  for (int i = 0; i < 30; ++i) a.Advance(kStep);
  EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).name, "Airborne");
  a.SetBool("OnGround", true);
  for (int i = 0; i < 30; ++i) a.Advance(kStep);
  EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).name, "Locomotion");
}

TEST(RiderTemplates, ThePlayerIsWiredToItsOwnPartsAndTheRagDollIsRegistered) {
  rt::Engine engine;
  RiderTemplates::SetUp();
  rt::SceneObject& rider = rt::Spawn(RiderTemplates::Player(), {3, 0, 4});
  EXPECT_TRUE(rider.HasTag("Player"));
  EXPECT_EQ(rider.layer(), RiderTemplates::kPlayerLayer);
  // The layers are found by name here but used by number in the rider code, so both must lead to
  // the same index.
  EXPECT_EQ(rt::Layers::Index("bag"), game::RiderLayers::kBagLayer);
  EXPECT_EQ(rt::Layers::Index("bed"), game::RiderLayers::kBedLayer);
  // The bikes' reach volumes meet the player and nothing else.
  EXPECT_EQ(rt::Physics::GetLayerCollisionMask(RiderTemplates::kBikeReachLayer),
            1u << RiderTemplates::kPlayerLayer);

  auto* walker = rider.Get<game::ES_UniversalCharacterController>();
  ASSERT_NE(walker, nullptr);
  ASSERT_TRUE(walker->ik);
  // The link has to lead back to this spawned rider; one still pointing at the template's
  // controller would be set and yet wrong.
  EXPECT_EQ(walker->ik->player.get(), walker);
  EXPECT_TRUE(walker->ik->carryPos);
  EXPECT_TRUE(walker->controller);
  EXPECT_TRUE(IsMainView(walker->ThirdCam));
  EXPECT_TRUE(IsMainView(walker->FirstCam));
  // The game starts in the third-person view.
  EXPECT_TRUE(walker->ThirdCam->IsSelfActive());
  EXPECT_FALSE(walker->FirstCam->IsSelfActive());
  ASSERT_TRUE(walker->handHold);
  // Being a child of the hand, the hold point follows the hand's animation, and so does whatever
  // hangs from it.
  EXPECT_EQ(walker->handHold->parent()->object().name(), "RightHand");
  ASSERT_TRUE(walker->normalModel);
  EXPECT_TRUE(walker->handHold->IsChildOf(walker->normalModel->transform()));
  // The field holds a key into the template library and not the object itself, so a key nobody
  // registered would only show when the doll is needed.
  EXPECT_NE(game::TemplateLibrary::Find(walker->ragdollPrefab), nullptr);

  rt::SceneObject& doll = rt::Spawn(*game::TemplateLibrary::Find(walker->ragdollPrefab));
  EXPECT_FALSE(doll.FindAllInChildren<rt::Rigidbody>(true).empty());
  EXPECT_GE(doll.FindAllInChildren<rt::BoxCollider>(true).size(), 5u);
}

TEST(BikeRiderParts, EveryBikeHasItsMountTargetsCamerasReachAndPhone) {
  // Declared before the engine so that it is destroyed after it, and the bikes' bodies never
  // outlive the world they belong to.
  rt::PhysicsWorld world;
  rt::Engine engine;
  engine.AddSubsystem(world);
  for (int i = 0; i < BikeCount(); ++i) {
    SCOPED_TRACE(BikeTemplate(i).name);
    // Bikes stand 6 m apart. Their reach volumes have a radius of 2 m, so neighbours, needing 4 m,
    // do not overlap.
    rt::SceneObject& bike = SpawnBike(i, {static_cast<float>(i) * 6.f, 0, 0});
    auto* grab = bike.Get<game::ESGrabVehicle>();
    auto* current = bike.Get<game::CurrentBike>();
    ASSERT_NE(grab, nullptr);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->grab.get(), grab);
    EXPECT_TRUE(grab->outline && grab->motorCycleController && grab->motorCycleControl);
    EXPECT_FALSE(grab->outline->enabled());
    for (const rt::Ref<rt::Transform>* t :
         {&grab->LeftEntery, &grab->RightEntery, &grab->PickFrmTopEntry, &grab->PickFrmBehindEntry,
          &grab->SitPoint, &grab->LeftIkTarget, &grab->RightIkTarget, &grab->LeftFootIkTarget,
          &grab->RightFootIkTarget, &grab->LeftHint, &grab->RightHint, &grab->LookPos}) {
      ASSERT_TRUE(*t);
      // Targets are placed in true metres whatever the bike's spawn scale.
      EXPECT_NEAR((*t)->lossyScale().x, 1.f, 1e-4f) << (*t)->object().name();
    }
    // The entry points stand about 0.8 m either side of the seat, at its height on the ground.
    const rt::Transform& b = bike.transform();
    // The inverse transform gives the bike's own units, and multiplying by its scale turns them
    // back into metres. At a scale of 2, a point 0.8 m to the side would read 0.4 and come out as
    // 0.8 again.
    const rt::Vector3 seat = b.InverseTransformPoint(grab->SitPoint->position()) * kBikeScale;
    const rt::Vector3 left = b.InverseTransformPoint(grab->LeftEntery->position()) * kBikeScale;
    const rt::Vector3 right = b.InverseTransformPoint(grab->RightEntery->position()) * kBikeScale;
    EXPECT_NEAR(left.x, -0.8f, 0.05f);
    EXPECT_NEAR(right.x, 0.8f, 0.05f);
    EXPECT_NEAR(left.z, seat.z, 0.15f);
    EXPECT_NEAR(left.y, 0.f, 0.01f);
    EXPECT_GT(seat.y, 0.6f);
    // The grips turn with the handlebar.
    EXPECT_EQ(grab->LeftIkTarget->parent()->object().name(), "BikeHead");

    EXPECT_TRUE(IsMainView(grab->FirstView));
    EXPECT_TRUE(IsMainView(grab->ThirdView));
    EXPECT_EQ(bike.transform().Find("BikeCamera"), nullptr);

    rt::Transform* reach = bike.transform().Find("ReachTrigger");
    ASSERT_NE(reach, nullptr);
    auto* sphere = reach->object().Get<rt::SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    // A trigger reports what enters it without pushing it away, so the rider can walk right up to
    // the bike.
    EXPECT_TRUE(sphere->isTrigger);
    // The collider's radius is in local units, so it is multiplied by the scale to check the true
    // reach of 2 m.
    EXPECT_NEAR(sphere->radius * reach->lossyScale().x, 2.f, 1e-3f);
    EXPECT_EQ(reach->object().layer(), RiderTemplates::kBikeReachLayer);

    // The handlebar phone: every widget CurrentBike shows, under the phone's own screen.
    EXPECT_TRUE(current->PhoneTarget && current->PhoneHoldRotation && current->phonePos &&
                current->phoneHangPos && current->phoneOutLine);
    for (const rt::Ref<rt::SceneObject>* panel :
         {&current->PanelWaiting, &current->PanelAccept, &current->PanelPicking,
          &current->PanelDelivering, &current->PanelContinue, &current->PanelGoHome}) {
      ASSERT_TRUE(*panel);
      EXPECT_TRUE((*panel)->transform().IsChildOf(*current->PhoneTarget));
      // Searching backwards from position 0 can only match at the very start, so this asks whether
      // the name begins with the prefix.
      EXPECT_EQ((*panel)->name().rfind("BikePhone", 0), 0u) << (*panel)->name();
    }
    for (const rt::Ref<rt::Text>* label :
         {&current->countAccepText, &current->countPickingText, &current->countDeliText,
          &current->continueText, &current->goodsName, &current->goodsPrice, &current->dis}) {
      EXPECT_TRUE(*label);
    }
    for (const rt::Ref<rt::Button>* button :
         {&current->openPhone, &current->closePhone, &current->Accept, &current->Decline,
          &current->Continue}) {
      ASSERT_TRUE(*button);
      EXPECT_EQ((*button)->object().name().rfind("BikePhone", 0), 0u);
    }
    // One field holds the button and the other its object; they must be the same widget, or
    // showing one would leave the other behind.
    EXPECT_EQ(current->BtnOpenPhone.get(), &current->openPhone->object());
    EXPECT_TRUE(current->goodsImage);

    // The bag: its pick collider is the first box under it, on the "bag" layer.
    ASSERT_TRUE(current->bag);
    rt::BoxCollider* pick = current->bag->object().FindInChildren<rt::BoxCollider>(true);
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(pick->object().layer(), game::RiderLayers::kBagLayer);
    EXPECT_TRUE(current->bag->itemPar && current->bag->highLight && current->bag->animator);
  }
}

// isOpen follows the lid: it changes only when the open or close swing has played to its end.
TEST(BikeRiderParts, TheBagOpensAndClosesByItsAnimationEnds) {
  rt::PhysicsWorld world;
  rt::Engine engine;
  engine.AddSubsystem(world);
  // Spawning the bike is enough to set CurrentBike::Instance, which the next line reads without
  // running a frame.
  SpawnBike(0, {});
  game::Bag& bag = *game::CurrentBike::Instance->bag;
  rt::Animator& lid = *bag.animator;
  // Advances nothing but the lid's animator, so any change of IsOpen between the checks comes from
  // the animation and not from a component's update.
  auto run = [&](float seconds) {
    for (float t = 0; t < seconds; t += kStep) lid.Advance(kStep);
  };

  bag.Open();
  // At 0.1 s the lid is still swinging. The further 0.5 s carries it past its end, where the flag
  // may change.
  run(0.1f);
  EXPECT_FALSE(bag.IsOpen());
  run(0.5f);
  EXPECT_TRUE(bag.IsOpen());
  bag.Close();
  run(0.1f);
  EXPECT_TRUE(bag.IsOpen());
  run(0.5f);
  EXPECT_FALSE(bag.IsOpen());

  // A second press while the lid is still swinging open is used up, not kept for later.
  bag.Open();
  run(0.1f);
  bag.Open();
  run(0.5f);
  EXPECT_TRUE(bag.IsOpen());
  bag.Close();
  // Waits far longer than one swing, so an open press that had been kept would have time to play
  // and leave the bag open.
  run(2.f);
  EXPECT_FALSE(bag.IsOpen());
  EXPECT_EQ(lid.GetCurrentAnimatorStateInfo(0).name, "Closed");
}

TEST(CityHudControls, BuildsTheNamedControlSetsAndWiresTheHud) {
  rt::Engine engine;
  rt::SceneObject& hub = rt::CreateObject("UIManager");
  auto& ui = hub.Add<game::UIManager>();
  rt::SceneObject& manager = rt::CreateObject("OrderManager");
  auto& money = manager.Add<game::Money>();
  auto& orders = manager.Add<game::OrderManager>();
  const CityHudParts parts = CityHud::Build(ui, orders, money);
  ASSERT_NE(parts.hud, nullptr);
  ASSERT_NE(parts.joystick, nullptr);
  ASSERT_NE(parts.interactButton, nullptr);
  ASSERT_NE(parts.shortcuts, nullptr);

  for (const char* name :
       {"PlayerControlUi",   "Joystick",         "JoystickHandle",     "InteractButton",
        "JumpButton",        "CameraButton",     "BikeControlUi",      "ButtonBikeUi",
        "ThrottleButton",    "BrakeButton",      "LeftButton",         "RightButton",
        "WheelieButton",     "ShakeBikeUi",      "TiltThrottleButton", "TiltBrakeButton",
        "TiltWheelieButton", "GrabButton",       "GrabImage",          "RedDot",
        "OpenPhoneButton",   "ClosePhoneButton", "NoticePhone",        "NoticeNotHold",
        "NoticeItem",        "NoticeGetOff",     "WaitNotice",         "GetOffBike",
        "TooSoon",           "CantGetOut",       "HelpOverlay",        "PauseMenu",
        "ResumeButton",      "QuitButton"}) {
    // The search includes inactive objects because the notices, the help overlay and the pause
    // menu start hidden.
    EXPECT_NE(rt::FindObjectIncludingInactive(name), nullptr) << name;
  }
  EXPECT_EQ(parts.joystick->handle->name(), "JoystickHandle");
  EXPECT_EQ(ui.PlayerControlUi->name(), "PlayerControlUi");
  EXPECT_EQ(ui.BikeControlUi->name(), "BikeControlUi");
  EXPECT_EQ(ui.buttonBikeUi->name(), "ButtonBikeUi");
  EXPECT_EQ(ui.shakeBikeUi->name(), "ShakeBikeUi");
  EXPECT_EQ(&ui.grabButton->object(), rt::FindObjectIncludingInactive("GrabButton"));
  EXPECT_TRUE(ui.grabImage && ui.redDot && ui.getOn && ui.getOff);
  // The line above only asks that both are set; the same one in both fields would pass it.
  EXPECT_NE(ui.getOn, ui.getOff);
  EXPECT_EQ(ui.BtnOpenPhone->name(), "OpenPhoneButton");
  EXPECT_EQ(ui.BtnClosePhone->name(), "ClosePhoneButton");
  for (const rt::Ref<rt::SceneObject>* notice :
       {&ui.noticePhone, &ui.noticeNotHold, &ui.noticeItem, &ui.noticeGetoff, &ui.waitNotice,
        &ui.getOffBike, &ui.tooSoon, &ui.CantGetOut}) {
    ASSERT_TRUE(*notice);
    // Looks at the notice's own flag, so a notice left on is caught even when a hidden parent
    // keeps it off the screen.
    EXPECT_FALSE((*notice)->IsSelfActive());
  }

  // Every riding button writes into the HUD's one bike request, in its own direction.
  ASSERT_TRUE(ui.inputBike);
  // There are two sets of riding buttons. The tilt set repeats throttle, brake and wheelie with
  // the same directions but has no left or right button.
  const std::pair<const char*, game::Direction> buttons[] = {
      {"ThrottleButton", game::Direction::Up},     {"BrakeButton", game::Direction::Down},
      {"LeftButton", game::Direction::Left},       {"RightButton", game::Direction::Right},
      {"WheelieButton", game::Direction::Wheelie}, {"TiltThrottleButton", game::Direction::Up},
      {"TiltBrakeButton", game::Direction::Down},  {"TiltWheelieButton", game::Direction::Wheelie}};
  for (const auto& [name, direction] : buttons) {
    auto* b = rt::FindObjectIncludingInactive(name)->Get<game::UiInputButton>();
    ASSERT_NE(b, nullptr) << name;
    EXPECT_EQ(b->direction, direction) << name;
    // Comparing the pointers shows that both sets share a single request; a button with one of its
    // own would be pressed without any effect on the bike.
    EXPECT_EQ(b->inputManager.get(), ui.inputBike.get()) << name;
  }

  // The help overlay shows exactly what the bindings say.
  std::string expected;
  for (const std::string& line : game::InputHelpLines()) {
    // The break goes in front of every line but the first, so "a" and "b" become "a", a line break
    // and "b", with none at the end.
    expected += (expected.empty() ? "" : "\n") + line;
  }
  auto* help = rt::FindObjectIncludingInactive("HelpOverlay Lines")->Get<rt::Text>();
  EXPECT_EQ(help->text, expected);
  EXPECT_FALSE(rt::FindObjectIncludingInactive("HelpOverlay")->IsSelfActive());
  EXPECT_FALSE(rt::FindObjectIncludingInactive("PauseMenu")->IsSelfActive());
}

}  // namespace
}  // namespace content
