#pragma once
// A plain box bike with its mount component, entry points and trigger volume, a walking
// "Player" with a capsule, an animator that knows the mount states, the on-foot controller and
// the rider pose, and a HUD with the two control sets, the grab button and the notices. Stepped
// at 50 frames a second, one physics step per frame.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/anim/humanoid.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics.h"
#include "engine/render/outline.h"
#include "engine/store/prefs.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "game/rider/es_grab_vehicle.h"
#include "game/rider/es_human_enter_exit_vehicle.h"
#include "game/rider/es_ik_rider.h"
#include "game/rider/es_rag_doll_helper.h"
#include "game/rider/es_universal_character_controller.h"
#include "game/ui/ui_manager.h"
#include "game/vehicle/ul_motor_cycle_control.h"
#include "game/vehicle/ul_motor_cycle_controller.h"

namespace game::testing {

/// Where the top of the ground is: a little below the bike's origin, so rays cast from the
/// origin run clear of it.
constexpr float kGroundTop = -0.05f;
constexpr double kFrame = 1.0 / 50;
/// Entry states take a second, the exit half a second.
constexpr float kEnterSeconds = 1.f;
constexpr float kExitSeconds = 0.5f;

/// Where the bike stands: away from the world's origin, so a rider pinned to the wrong space
/// shows.
constexpr rt::Vector3 kBikeAt{5, 0, 3};

struct GrabSetup {
  /// The player's start, relative to the bike.
  rt::Vector3 player{-1.f, kGroundTop, 0};
  /// A wall this far to the bike's left (0: none).
  float wallLeft = 0;
  /// A step of this height under the player (0: none).
  float platform = 0;
  /// Give the player a humanoid skeleton (the animation pass then runs its IK calls).
  bool humanoid = false;
};

inline std::shared_ptr<const rt::AnimatorController> RiderStates() {
  auto c = std::make_shared<rt::AnimatorController>();
  using P = rt::AnimatorParameterType;
  c->parameters = {{"IsInverse", P::Bool}, {"InverseExit", P::Bool}, {"BikeBackardZ", P::Float},
                   {"Forward", P::Float},  {"Turn", P::Float},       {"Crouch", P::Bool},
                   {"Vertical", P::Float}, {"OnGround", P::Bool},    {"Jump", P::Float},
                   {"JumpLeg", P::Float}};
  auto state = [&](const char* name, float seconds, bool loop) {
    rt::AnimatorState& s = c->states.emplace_back();
    s.name = name;
    s.clip = rt::ClipBuilder(name).Length(seconds).Build();
    s.loop = loop;
  };
  state("Idle", 1.f, true);
  state("EnterBike", kEnterSeconds, false);
  state("EnterBikeMirroe", kEnterSeconds, false);
  state("ExitVehicle", kExitSeconds, false);
  state("JumpBike", kExitSeconds, false);
  c->defaultState = "Idle";
  return c;
}

class GrabFixture {
 public:
  explicit GrabFixture(GrabSetup setup = {}) {
    rt::Random::InitState(7);
    store = rt::KeyValueStore::OpenInMemory();
    rt::Prefs::Use(store.get());
    engine.AddSubsystem(input);
    engine.AddSubsystem(world);
    engine.AddSubsystem(animation);
    rt::BuildBatch([&] { Build(setup); });
  }
  ~GrabFixture() {
    engine.Clear();
    rt::Prefs::Use(nullptr);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
  }
  void Run(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
  /// Steps until `done` holds; false after `seconds`.
  bool RunUntil(const std::function<bool()>& done, double seconds = 3) {
    for (int i = 0; i < seconds / kFrame; ++i) {
      if (done()) return true;
      engine.Frame(kFrame);
    }
    return done();
  }
  void Hold(const std::map<std::string, float>& axes) { input.SetOverrides(axes); }

  /// Lets the player settle inside the bike's range.
  void Settle() { Run(0.3); }
  /// The HUD's grab button, pressed between two frames.
  void Press() { grab->GrabBtn(); }
  /// Settles, presses and runs until seated.
  bool Mount() {
    Settle();
    Press();
    return RunUntil([this] { return grab->OnSit; });
  }
  /// Runs until the exit animation is done and the character walks again.
  bool FinishExit() {
    return RunUntil([this] { return !grab->Umount; });
  }

  std::string Current() const { return animator->GetCurrentAnimatorStateInfo(0).name; }
  rt::Vector3 PlayerAt() const { return player->transform().position(); }
  /// The player's position in the bike's frame (right, up, forward).
  rt::Vector3 PlayerOnBike() const { return bike->transform().InverseTransformPoint(PlayerAt()); }
  rt::Vector3 BikeRight() const { return bike->transform().right(); }

  std::unique_ptr<rt::KeyValueStore> store;
  rt::PhysicsWorld world;
  rt::InputSystem input;
  rt::AnimationSystem animation;
  rt::Engine engine;  // last: torn down first, while the facilities still exist

  rt::SceneObject* bike = nullptr;
  ESGrabVehicle* grab = nullptr;
  rt::Rigidbody* body = nullptr;
  UL_MotorCycleController* motor = nullptr;
  UL_MotorCycleControl* bridge = nullptr;
  rt::Outline* outline = nullptr;
  rt::SceneObject* player = nullptr;
  rt::HumanoidRig rig;
  rt::CharacterController* capsule = nullptr;
  rt::Animator* animator = nullptr;
  ES_UniversalCharacterController* walker = nullptr;
  ESIkRider* ik = nullptr;
  ES_HumanEnter_Exit_Vehicle* seat = nullptr;
  ESRagDollHelper* ragDoll = nullptr;
  UIManager* ui = nullptr;
  rt::SceneObject* grabButton = nullptr;
  rt::SceneObject* walkingUi = nullptr;
  rt::SceneObject* ridingUi = nullptr;

 private:
  static rt::Transform& Child(rt::SceneObject& parent, const char* name, rt::Vector3 at) {
    rt::SceneObject& o = rt::CreateObject(name, &parent.transform());
    o.transform().SetLocalPosition(at);
    return o.transform();
  }

  void Build(const GrabSetup& setup) {
    rt::SceneObject& ground = rt::CreateObject("Ground");
    ground.transform().SetPosition({0, kGroundTop - 0.5f, 0});
    ground.Add<rt::BoxCollider>().size = {40, 1, 40};
    if (setup.wallLeft > 0) {
      rt::SceneObject& wall = rt::CreateObject("Wall");
      wall.transform().SetPosition(kBikeAt + rt::Vector3{-setup.wallLeft, 1, 0});
      wall.Add<rt::BoxCollider>().size = {0.2f, 2, 4};
    }
    if (setup.platform > 0) {
      rt::SceneObject& step = rt::CreateObject("Step");
      step.transform().SetPosition(kBikeAt + setup.player +
                                   rt::Vector3{0, setup.platform * 0.5f, 0});
      step.Add<rt::BoxCollider>().size = {0.8f, setup.platform, 0.8f};
    }

    BuildHud();
    BuildPlayer(kBikeAt + setup.player + rt::Vector3{0, setup.platform, 0}, setup.humanoid);
    BuildBike();
  }

  void BuildHud() {
    rt::SceneObject& hud = rt::CreateObject("HUD");
    ui = &hud.Add<UIManager>();
    walkingUi = &rt::CreateObject("PlayerControlUi", &hud.transform());
    ridingUi = &rt::CreateObject("BikeControlUi", &hud.transform());
    grabButton = &rt::CreateObject("GrabButton", &hud.transform());
    ui->PlayerControlUi = walkingUi;
    ui->BikeControlUi = ridingUi;
    ui->grabButton = &grabButton->Add<rt::Button>();
    grabButton->SetActive(false);
    ui->noticeItem = &rt::CreateObject("NoticeItem", &hud.transform());
    ui->noticeGetoff = &rt::CreateObject("NoticeGetOff", &hud.transform());
  }

  void BuildPlayer(rt::Vector3 at, bool humanoid) {
    player = &rt::CreateObject("Player");
    player->SetTag("Player");
    player->transform().SetPosition(at);
    if (humanoid) rig = rt::BuildHumanoidRig(*player);
    capsule = &player->Add<rt::CharacterController>();
    capsule->center = {0, 0.9f, 0};
    capsule->radius = 0.3f;
    capsule->height = 1.8f;
    animator = &player->Add<rt::Animator>();
    animator->SetController(RiderStates());
    ik = &player->Add<ESIkRider>();
    walker = &player->Add<ES_UniversalCharacterController>();
    walker->ik = ik;
    ik->player = walker;
    seat = &player->Add<ES_HumanEnter_Exit_Vehicle>();
    ragDoll = &player->Add<ESRagDollHelper>();
    ui->playerControl = walker;
  }

  void BuildBike() {
    bike = &rt::CreateObject("Bike");
    bike->transform().SetPosition(kBikeAt);
    body = &bike->Add<rt::Rigidbody>();
    body->isKinematic = true;
    auto& shape = bike->Add<rt::BoxCollider>();
    shape.center = {0, 0.6f, 0};
    shape.size = {0.4f, 0.8f, 1.8f};
    motor = &bike->Add<UL_MotorCycleController>();
    motor->GetControllerType = ControllerType::AI;
    bridge = &bike->Add<UL_MotorCycleControl>();
    outline = &bike->Add<rt::Outline>();
    outline->SetEnabled(false);

    rt::SceneObject& range = rt::CreateObject("Range", &bike->transform());
    auto& trigger = range.Add<rt::BoxCollider>();
    trigger.isTrigger = true;
    trigger.center = {0, 1, 0};
    trigger.size = {3, 2, 4};

    grab = &bike->Add<ESGrabVehicle>();
    grab->outline = outline;
    grab->motorCycleController = motor;
    grab->motorCycleControl = bridge;
    grab->LeftEntery = &Child(*bike, "LeftEntry", {-0.7f, 0, 0});
    grab->RightEntery = &Child(*bike, "RightEntry", {0.7f, 0, 0});
    grab->SitPoint = &Child(*bike, "SitPoint", {0, 0.9f, -0.1f});
    grab->LeftIkTarget = &Child(*bike, "LeftGrip", {-0.3f, 1.1f, 0.6f});
    grab->RightIkTarget = &Child(*bike, "RightGrip", {0.3f, 1.1f, 0.6f});
    grab->LeftFootIkTarget = &Child(*bike, "LeftPeg", {-0.2f, 0.3f, 0});
    grab->RightFootIkTarget = &Child(*bike, "RightPeg", {0.2f, 0.3f, 0});
    grab->LookPos = &Child(*bike, "LookPos", {0, 1.5f, 3});
    grab->FirstView = &rt::CreateObject("FirstView", &bike->transform());
    grab->ThirdView = &rt::CreateObject("ThirdView", &bike->transform());
  }
};

}  // namespace game::testing
