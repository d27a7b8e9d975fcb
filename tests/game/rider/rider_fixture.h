/*
 * Assembles a complete scene in one batch at construction, then leaves tests to drive it by hand:
 * time moves only when a helper calls engine.Frame. The constructor points the global preferences
 * at an in-memory store and registers the subsystems before anything is created, and the
 * destructor undoes this in the reverse sense. The builders keep raw pointers to the parts in
 * public members, so a test can set a field, step some frames and read the result. The mount and
 * motor components on the bike are disabled, so Seat() and direct writes to their fields stand in
 * for real riding.
 */
#pragma once
// A small walking scene for the rider: a ground box, the character on a humanoid rig with its
// capsule, animator, pose and on-foot components, a third-person rig looking north from behind
// and a first-person rig on the head, a parked bike with its bag and handlebar phone, the HUD
// hub with its notices, and the order loop with one restaurant and one customer, both with
// their trigger spheres. Stepped at 90 frames a second like a headless run.

#include <map>
#include <memory>
#include <string>

#include "engine/anim/anim.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/store/prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "game/input/input_screen.h"
#include "game/orders/order_manager.h"
#include "game/rider/bag.h"
#include "game/rider/es_grab_vehicle.h"
#include "game/rider/es_ik_rider.h"
#include "game/rider/es_universal_character_controller.h"
#include "game/rider/rider_layers.h"
#include "game/ui/ui_manager.h"
#include "game/vehicle/current_bike.h"
#include "game/vehicle/ul_motor_cycle_controller.h"

namespace game::testing {

// One looping state without transitions, so the animator stays in Locomotion whatever values the
// parameters take.
inline std::shared_ptr<rt::AnimatorController> WalkerController() {
  auto c = std::make_shared<rt::AnimatorController>();
  using T = rt::AnimatorParameterType;
  c->parameters = {{"Forward", T::Float},  {"Turn", T::Float},    {"Crouch", T::Bool},
                   {"Vertical", T::Float}, {"OnGround", T::Bool}, {"Jump", T::Float},
                   {"JumpLeg", T::Float}};
  rt::AnimatorState& idle = c->states.emplace_back();
  idle.name = "Locomotion";
  idle.loop = true;
  return c;
}

class RiderFixture {
 public:
  // The character starts at the origin, 20 m from either order point and 30 m from the bike, so it
  // begins clear of every trigger and of the bike.
  static constexpr rt::Vector3 kPickup{0, 0, 20};
  static constexpr rt::Vector3 kDropoff{0, 0, -20};
  static constexpr rt::Vector3 kBike{30, 0, 0};

  RiderFixture() {
    // A fixed seed makes random draws repeat from one test to the next.
    rt::Random::InitState(3);
    // Capture starts before the build, so LogCount() also sees lines written while the scene is
    // created.
    rt::Log::StartCapture();
    store = rt::KeyValueStore::OpenInMemory();
    // Prefs is global and gets a plain pointer, so the store has to outlive its use; the
    // destructor detaches it before the member is destroyed.
    rt::Prefs::Use(store.get());
    engine.AddSubsystem(input);
    engine.AddSubsystem(world);
    engine.AddSubsystem(tweens);
    engine.AddSubsystem(animation);
    // Parts are added first and linked through their fields afterwards, so the scene is fully
    // wired only when Build() returns.
    rt::BuildBatch([&] { Build(); });
  }
  ~RiderFixture() {
    // The scene goes first, while the preferences and the log capture are still in place for
    // anything its teardown touches.
    engine.Clear();
    rt::Prefs::Use(nullptr);
    rt::Log::StopCapture();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0 / 90);
  }
  // Adding 0.5 rounds to the nearest frame: 0.6 s gives 54 frames even if the product falls a hair
  // below 54.
  void Run(double seconds) { Frames(static_cast<int>(seconds * 90 + 0.5)); }
  /// Holds named axes for `seconds` of game time, then lets go.
  void Hold(const std::map<std::string, float>& axes, double seconds) {
    // The overrides stay set for the whole run. The extra frame after clearing them lets
    // components see the released input, so holding for 1 s steps 91 frames in all.
    input.SetOverrides(axes);
    Run(seconds);
    input.SetOverrides({});
    Frames(1);
  }
  void Teleport(rt::Vector3 to) {
    engine.Teleport(player->object(), to);
    // A few frames give physics and the components time to react to the new place before the test
    // looks.
    Frames(3);
  }
  bool RunUntilOffer(double limit = 10) {
    // The limit counts game time, so 10 s is at most 900 frames. If an offer is already up no
    // frame is stepped, and a timeout shows as false because the flag is read again on return.
    for (int i = 0; i < limit * 90 && !om->isCountDownOrder; ++i) engine.Frame(1.0 / 90);
    return om->isCountDownOrder;
  }
  /// Offer, accept, and the restaurant's food ready on its counter.
  bool AcceptOrder() {
    if (!RunUntilOffer()) return false;
    om->Accept();
    Frames(2);
    // Both are needed: the pickup point starts inactive and its food is empty until the order has
    // gone through.
    return pickup->object().IsActive() && pickup->thing;
  }
  /// The drop-off panel's OK: pays and schedules the next offer.
  void CompleteDelivery() { om->ButtonComplete(10); }
  int LogCount(const std::string& line) const {
    int n = 0;
    // Counts exact matches of the whole line; a line that merely contains the text adds nothing.
    for (const rt::LogLine& l : rt::Log::Captured()) n += l.text == line;
    return n;
  }
  /// The rider sits on the parked bike (the fields the mount component would set).
  void Seat() {
    // The character is neither moved nor parented: it stays at the origin while its seat is 30 m
    // away. Pose checks therefore compare with the bike's targets, not with the character's
    // position.
    ik->_Exit_Vehicle = grab;
    ik->MotorRigid = motor;
    grab->OnSit = true;
  }

  std::unique_ptr<rt::KeyValueStore> store;
  rt::InputSystem input;
  rt::PhysicsWorld world;
  rt::TweenSystem tweens;
  rt::AnimationSystem animation;
  rt::Engine engine;  // last: torn down first, while the facilities still exist

  // None of these pointers own anything; the builders fill them in and they are good only until
  // engine.Clear().
  ES_UniversalCharacterController* player = nullptr;
  ESIkRider* ik = nullptr;
  rt::Animator* animator = nullptr;
  rt::HumanoidRig rig;
  rt::SceneObject* thirdCam = nullptr;
  rt::SceneObject* firstCam = nullptr;
  rt::Transform* handHold = nullptr;
  rt::Transform* carryPos = nullptr;
  InputScreen* screen = nullptr;
  UIManager* ui = nullptr;
  OrderManager* om = nullptr;
  PickUpPos* pickup = nullptr;
  DropPos* dropoff = nullptr;
  CurrentBike* bike = nullptr;
  ESGrabVehicle* grab = nullptr;
  UL_MotorCycleController* motor = nullptr;
  rt::Rigidbody* bikeBody = nullptr;
  Bag* bag = nullptr;
  rt::Collider* bagPick = nullptr;
  rt::Transform* leftPeg = nullptr;
  rt::Transform* rightPeg = nullptr;

 private:
  rt::SceneObject& Notice(const char* name, rt::Ref<rt::SceneObject>& field) {
    rt::SceneObject& o = rt::CreateObject(name);
    // Hidden from the start, so a test that finds it active knows something has shown it.
    o.SetActive(false);
    field = &o;
    return o;
  }

  void Build() {
    rt::SceneObject& ground = rt::CreateObject("Ground");
    // The box is 1 m high and centred at -0.5, which puts its top at y = 0. It reaches 100 m each
    // way, well past the bike and both order points.
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.Add<rt::BoxCollider>().size = {200, 1, 200};

    rt::CreateObject("EventSystem").Add<rt::EventSystem>();
    rt::SceneObject& screenObject = rt::CreateObject("InputScreen");
    screen = &screenObject.Add<InputScreen>();

    rt::SceneObject& hud = rt::CreateObject("UIManager");
    ui = &hud.Add<UIManager>();
    Notice("NoticePhone", ui->noticePhone);
    Notice("NoticeNotHold", ui->noticeNotHold);
    Notice("WaitNotice", ui->waitNotice);
    Notice("TooSoon", ui->tooSoon);
    Notice("PanelNewOrder", ui->PanelNewOrder);
    // Made directly instead of through Notice() because this button starts visible, while its
    // closing counterpart starts hidden.
    rt::SceneObject& open = rt::CreateObject("OpenPhoneButton");
    ui->BtnOpenPhone = &open;
    Notice("ClosePhoneButton", ui->BtnClosePhone);

    BuildOrders();
    BuildBike();
    BuildCharacter();
    // Has to come after BuildCharacter(), which is where player gets its value.
    ui->playerControl = player;
  }

  void BuildOrders() {
    rt::SceneObject& manager = rt::CreateObject("OrderManager");
    manager.Add<Money>();
    om = &manager.Add<OrderManager>();
    // The list holds a single item, so an order has nothing but the burger to choose.
    Goods g;
    g.Name = "Burger";
    g.Cost = 10;
    om->goods.datas.push_back(g);
    rt::SceneObject& panel = rt::CreateObject("CountdownPanel");
    rt::SceneObject& timer = rt::CreateObject("Timer", &panel.transform());
    om->timer = &timer;
    om->orderTimer = &timer.Add<OrderTimer>();

    auto point = [](const char* name, const char* tag, rt::Vector3 at) -> rt::SceneObject& {
      rt::SceneObject& o = rt::CreateObject(name);
      o.SetTag(tag);
      o.transform().SetPosition(at);
      auto& sphere = o.Add<rt::SphereCollider>();
      // Raised 1 m, the sphere is widest within the height of the character's capsule. With a 0.3
      // m capsule radius, contact starts about 2.8 m out, near z = 17.2 for the pickup when coming
      // from the origin.
      sphere.center = {0, 1, 0};
      sphere.radius = 2.5f;
      sphere.isTrigger = true;
      return o;
    };
    rt::SceneObject& p = point("Pickup 0", "pickup", kPickup);
    rt::SceneObject& hands = rt::CreateObject("Cook Hands", &p.transform());
    // On the side facing the start point: the hands end up at (0, 1, 18.5) in the world.
    hands.transform().SetLocalPosition({0, 1, -1.5f});
    pickup = &p.Add<PickUpPos>();
    pickup->col = p.Get<rt::SphereCollider>();
    pickup->posCarry = &hands.transform();
    // Left inactive; AcceptOrder() takes its becoming active as part of the proof that the order
    // is running.
    p.SetActive(false);
    om->oneStarPickups.push_back(pickup);

    rt::SceneObject& d = point("Dropoff 0", "drop", kDropoff);
    rt::SceneObject& receive = rt::CreateObject("Customer Hands", &d.transform());
    dropoff = &d.Add<DropPos>();
    dropoff->col = d.Get<rt::SphereCollider>();
    dropoff->receivePos = &receive.transform();
    d.SetActive(false);
    om->oneStarDropoffs.push_back(dropoff);
  }

  void BuildBike() {
    rt::SceneObject& b = rt::CreateObject("Bike");
    b.transform().SetPosition(kBike);
    bikeBody = &b.Add<rt::Rigidbody>();
    // Kinematic, so gravity and contacts do not move the bike, which has no wheels or body
    // collider here to rest on.
    bikeBody->isKinematic = true;
    motor = &b.Add<UL_MotorCycleController>();
    // Disabled, so values that tests write by hand, such as the lean in eulerz, still stand after
    // many frames.
    motor->SetEnabled(false);
    motor->MotorRb = bikeBody;
    // The mount component is only a holder of the seat's fields here: tests seat the rider
    // by hand.
    grab = &b.Add<ESGrabVehicle>();
    grab->SetEnabled(false);
    grab->motorCycleController = motor;
    auto child = [&b](const char* name, rt::Vector3 local) -> rt::Transform& {
      rt::SceneObject& o = rt::CreateObject(name, &b.transform());
      o.transform().SetLocalPosition(local);
      return o.transform();
    };
    grab->LeftIkTarget = &child("LeftGrip", {-0.35f, 1.1f, 0.6f});
    grab->RightIkTarget = &child("RightGrip", {0.35f, 1.1f, 0.6f});
    grab->LookPos = &child("LookPos", {0, 1.5f, 5});
    // The pegs are 0.35 m above the bike's origin, which lies at ground height. The foot tests
    // subtract that same 0.35 to find the ground below a peg, so change both together.
    leftPeg = &child("LeftPeg", {-0.25f, 0.35f, 0.1f});
    rightPeg = &child("RightPeg", {0.25f, 0.35f, 0.1f});
    grab->LeftFootIkTarget = leftPeg;
    grab->RightFootIkTarget = rightPeg;

    bike = &b.Add<CurrentBike>();
    bike->grab = grab;
    rt::SceneObject& bagObject = rt::CreateObject("Bag", &b.transform());
    bagObject.transform().SetLocalPosition({0, 1, -0.8f});
    bag = &bagObject.Add<Bag>();
    bike->bag = bag;
    rt::SceneObject& pick = rt::CreateObject("BagPick", &bagObject.transform());
    // The box has a child of its own so that the layer applies to it and not to the bag object.
    pick.SetLayer(RiderLayers::kBagLayer);
    auto& box = pick.Add<rt::BoxCollider>();
    box.size = {0.5f, 0.5f, 0.5f};
    bagPick = &box;
    bag->itemPar = &rt::CreateObject("ItemPar", &bagObject.transform()).transform();

    rt::Transform& phone = child("Phone", {0, 1.2f, 0.5f});
    bike->PhoneTarget = &phone;
    bike->phonePos = &child("PhonePos", {0, 1.2f, 0.5f});
    // The hanging place is 0.3 m above the resting one, 0.1 m to the left and 0.2 m further back.
    // Tests tell the two apart by the phone's parent.
    bike->phoneHangPos = &child("PhoneHangPos", {-0.1f, 1.5f, 0.3f});
    bike->PhoneHoldRotation = &child("PhoneHold", {-0.1f, 1.45f, 0.3f});
    phone.SetParent(bike->phonePos.get());
    bike->phoneOutLine = &phone.object().Add<rt::Outline>();
    // Starts off, so finding it on means an offer or a reminder lit it.
    bike->phoneOutLine->SetEnabled(false);
    rt::SceneObject& accept = rt::CreateObject("BikePhoneAccept", &phone);
    bike->Accept = &accept.Add<rt::Button>();
    rt::SceneObject& dis = rt::CreateObject("BikePhoneDistance", &phone);
    bike->dis = &dis.Add<rt::Text>();
  }

  void BuildCharacter() {
    rt::SceneObject& c = rt::CreateObject("Player");
    c.SetTag("Player");
    auto& capsule = c.Add<rt::CharacterController>();
    capsule.height = 1.8f;
    capsule.radius = 0.3f;
    // Half the height, which puts the object's origin at the feet and lets the character stand at
    // y = 0.
    capsule.center = {0, 0.9f, 0};
    // The bones have to exist before the hand hold below can hang from the right hand.
    rig = rt::BuildHumanoidRig(c);
    animator = &c.Add<rt::Animator>();
    animator->SetController(WalkerController());
    handHold = &rt::CreateObject("HandHold", rig[rt::HumanBodyBones::RightHand]).transform();
    carryPos = &rt::CreateObject("CarryPos", &c.transform()).transform();
    carryPos->SetLocalPosition({-0.3f, 1.0f, 0.3f});

    ik = &c.Add<ESIkRider>();
    // Full weight; the foot tests compare the animator's weights with this field.
    ik->IKWeight = 1;
    ik->carryPos = carryPos;
    player = &c.Add<ES_UniversalCharacterController>();
    // The two components refer to each other, so both must be added before either link is made.
    ik->player = player;
    player->ik = ik;
    player->handHold = handHold;
    player->interacBtn = &rt::CreateObject("InteractButton");

    // Third person: a rig behind the start point looking north, out in the world.
    thirdCam = &rt::CreateObject("ThirdCam");
    thirdCam->transform().SetPosition({0, 2, -4});
    rt::SceneObject& third = rt::CreateObject("ThirdCamera", &thirdCam->transform());
    // Both cameras carry this tag and both rigs are left active here, so picking the view is up to
    // the character controller, which receives the two rigs below.
    third.SetTag("MainCamera");
    third.Add<rt::Camera>();
    // First person: on the head, turning with the body.
    firstCam = &rt::CreateObject("FirstCam", &c.transform());
    firstCam->transform().SetLocalPosition({0, 1.6f, 0.1f});
    rt::SceneObject& first = rt::CreateObject("FirstCamera", &firstCam->transform());
    first.SetTag("MainCamera");
    first.Add<rt::Camera>();
    player->ThirdCam = thirdCam;
    player->FirstCam = firstCam;
  }
};

}  // namespace game::testing
