/*
 * Pins down when the engine makes its calls on components: creation, enabling, start, physics
 * steps, frame work, disabling and destruction, and also scene switches and application events.
 * Most tests add Recorder components that append "label.Call" to a log shared through the fixture,
 * run frames of 1/90 s, and compare the log or count its entries. Creation and enabling are logged
 * at once when an active object gets a component, while starts and destruction wait for a frame.
 * Several expectations depend on the frame count, since a physics step falls due after each 0.02 s
 * of game time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace rt {
namespace {

// Records every lifecycle call it gets, tagged with its name.
class Recorder : public Component {
 public:
  // The log is borrowed, not owned, and must outlive the component, because destruction still
  // writes to it.
  explicit Recorder(std::vector<std::string>* log, std::string label = "r")
      : log_(log), label_(std::move(label)) {}
  int authored = 0;
  // Stays -1 until OnCreate runs, so a creation call that did not happen cannot pass for one that
  // saw the default 0.
  int seenAuthoredInCreate = -1;

  void OnCreate() override {
    seenAuthoredInCreate = authored;
    Note("OnCreate");
  }
  void OnEnabled() override { Note("OnEnabled"); }
  void OnStart() override { Note("OnStart"); }
  void OnFrame() override { Note("OnFrame"); }
  void OnStep() override { Note("OnStep"); }
  void OnAfterFrame() override { Note("OnAfterFrame"); }
  void OnDisabled() override { Note("OnDisabled"); }
  void OnDestroyed() override { Note("OnDestroyed"); }

 private:
  void Note(const char* what) { log_->push_back(label_ + "." + what); }
  std::vector<std::string>* log_;
  std::string label_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  // Shorter than the 0.02 s physics step, so the first frame of a test has no step and the second,
  // at 0.022 s, has one.
  void Frame() { engine.Frame(1.0 / 90.0); }
  int Count(const std::string& entry) const {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
  }
  std::vector<std::string> log;  // outlives the engine, whose teardown still reports calls
  Engine engine;
};

TEST_F(LifecycleTest, CreationEnableAndStartRunInOrderBeforeTheFirstFrameWork) {
  SceneObject& o = CreateObject("a");
  o.Add<Recorder>(&log);
  EXPECT_EQ(log, (std::vector<std::string>{"r.OnCreate", "r.OnEnabled"}));
  Frame();  // 1/90 s: no physics step is due yet
  EXPECT_EQ(log, (std::vector<std::string>{"r.OnCreate", "r.OnEnabled", "r.OnStart", "r.OnFrame",
                                           "r.OnAfterFrame"}));
}

TEST_F(LifecycleTest, TemplateValuesAreSetBeforeCreationCallsRun) {
  Template t{"thing", [&](SceneObject& root) {
               auto& r = root.Add<Recorder>(&log);
               // Add returns before OnCreate has run here, which leaves room to set the fields the
               // creation call will read.
               r.authored = 42;
               CreateObject("child", &root.transform()).Add<Recorder>(&log, "c");
               EXPECT_TRUE(log.empty());  // nothing wakes while the tree is being built
             }};
  SceneObject& made = Spawn(t, {1, 2, 3});
  EXPECT_EQ(made.Get<Recorder>()->seenAuthoredInCreate, 42);
  EXPECT_EQ(made.transform().position(), Vector3(1, 2, 3));
  // The root's component is created and enabled before the child's creation call runs; the tree
  // does not wake in two separate passes.
  EXPECT_EQ(log,
            (std::vector<std::string>{"r.OnCreate", "r.OnEnabled", "c.OnCreate", "c.OnEnabled"}));
}

TEST_F(LifecycleTest, HidingAndShowingRunsDisableAndEnableButStartOnlyOnce) {
  SceneObject& parent = CreateObject("p");
  SceneObject& child = CreateObject("c", &parent.transform());
  child.Add<Recorder>(&log);
  Frame();
  // Hiding the parent makes the child inactive in effect but leaves the child's own flag set, so
  // showing the parent brings it back.
  parent.SetActive(false);
  EXPECT_FALSE(child.IsActive());
  EXPECT_TRUE(child.IsSelfActive());
  Frame();
  parent.SetActive(true);
  Frame();
  EXPECT_EQ(Count("r.OnStart"), 1);
  EXPECT_EQ(Count("r.OnDisabled"), 1);
  EXPECT_EQ(Count("r.OnEnabled"), 2);
  // Three frames ran and the middle one was hidden, which leaves two.
  EXPECT_EQ(Count("r.OnFrame"), 2);  // none while hidden
}

TEST_F(LifecycleTest, InactiveObjectsWakeOnFirstActivation) {
  SceneObject& o = CreateObject("o");
  // Deactivated before the component is added, so not even OnCreate is due yet.
  o.SetActive(false);
  auto& r = o.Add<Recorder>(&log);
  r.SetEnabled(false);
  Frame();
  EXPECT_TRUE(log.empty());
  o.SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"r.OnCreate"}));  // disabled: no enable call
  Frame();
  r.SetEnabled(true);
  Frame();
  // No OnStep appears: the step at 0.02 s fell in the second frame, while the component was
  // disabled, and the third frame ends at 0.033 s, short of the next one at 0.04 s.
  EXPECT_EQ(log, (std::vector<std::string>{"r.OnCreate", "r.OnEnabled", "r.OnStart", "r.OnFrame",
                                           "r.OnAfterFrame"}));
}

TEST_F(LifecycleTest, DestroyWaitsForFrameEndAndLeavesHandlesNull) {
  SceneObject& o = CreateObject("o");
  SceneObject& child = CreateObject("child", &o.transform());
  Ref<Recorder> r = &child.Add<Recorder>(&log);
  Ref<SceneObject> handle = &o;
  Frame();
  // Destroying the parent takes the child and its component along, so both handles read null after
  // the frame.
  Destroy(&o);
  EXPECT_TRUE(handle);  // still there until the frame ends
  Frame();
  EXPECT_FALSE(handle);
  EXPECT_FALSE(r);
  EXPECT_EQ(Count("r.OnDisabled"), 1);
  EXPECT_EQ(Count("r.OnDestroyed"), 1);
  EXPECT_EQ(FindObject("child"), nullptr);
}

TEST_F(LifecycleTest, TimedDestroyRunsInGameTime) {
  Ref<SceneObject> o = &CreateObject("o");
  Destroy(o, 0.5f);
  Time::SetScale(0.f);
  for (int i = 0; i < 90; ++i) Frame();
  EXPECT_TRUE(o);  // game time stood still
  Time::SetScale(1.f);
  // 44 frames make 0.489 s, just short of the 0.5 s delay, and two more make 0.511 s. The exact
  // boundary at 45 frames is not tested, as rounding could tip it either way.
  for (int i = 0; i < 44; ++i) Frame();
  EXPECT_TRUE(o);
  for (int i = 0; i < 2; ++i) Frame();
  EXPECT_FALSE(o);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
  SceneObject& o = CreateObject("o");
  auto& a = o.Add<Recorder>(&log, "a");
  o.Add<Recorder>(&log, "b");
  Frame();
  Destroy(&a);
  Frame();
  EXPECT_EQ(o.GetAll<Recorder>().size(), 1u);
  EXPECT_EQ(Count("a.OnDestroyed"), 1);
  // The surviving component gets its frame work in both frames, including the one that removes its
  // neighbour.
  EXPECT_EQ(Count("b.OnFrame"), 2);
}

TEST_F(LifecycleTest, PhysicsStepsFollowGameTimeAndSeeTheFixedDelta) {
  struct Stepper : Component {
    int steps = 0;
    float seenDelta = 0;
    void OnStep() override {
      ++steps;
      // Inside a step the frame delta reads as the fixed 0.02 s, not the 1/90 s passed to the
      // frame.
      seenDelta = Time::frameDelta();
    }
  };
  auto& s = CreateObject("s").Add<Stepper>();
  for (int i = 0; i < 90; ++i) Frame();
  // 90 frames are 1 s of game time, and 1 s / 0.02 s is 50 steps.
  EXPECT_EQ(s.steps, 50);
  EXPECT_FLOAT_EQ(s.seenDelta, 0.02f);
  Time::SetScale(0.f);
  for (int i = 0; i < 90; ++i) Frame();
  EXPECT_EQ(s.steps, 50);
}

TEST_F(LifecycleTest, LowerExecutionOrderRunsFirstWhateverTheCreationOrder) {
  struct Late : Recorder {
    using Recorder::Recorder;
    int RunOrder() const override { return 10; }
  };
  struct Early : Recorder {
    using Recorder::Recorder;
    int RunOrder() const override { return -10; }
  };
  // Created in the reverse of the expected order, so creation order alone could not produce the
  // right result.
  CreateObject("late").Add<Late>(&log, "late");
  CreateObject("plain").Add<Recorder>(&log, "plain");
  CreateObject("early").Add<Early>(&log, "early");
  // Drops the creation and enable entries, which were logged as the objects were made.
  log.clear();
  Frame();
  std::vector<std::string> updates;
  for (auto& l : log) {
    if (l.ends_with(".OnFrame")) updates.push_back(l);
  }
  EXPECT_EQ(updates, (std::vector<std::string>{"early.OnFrame", "plain.OnFrame", "late.OnFrame"}));
}

TEST_F(LifecycleTest, ComponentsWithoutPhaseWorkLeaveThePhaseWithoutDisturbingTheOrder) {
  // Only a late call: its frame and step calls are the base ones.
  struct LateOnly : Component {
    std::vector<std::string>* log;
    void OnAfterFrame() override { log->push_back("lateOnly.OnAfterFrame"); }
  };
  struct Idle : Component {};
  struct Middle : Recorder {
    using Recorder::Recorder;
    int RunOrder() const override { return 5; }
  };
  CreateObject("idle1").Add<Idle>();
  CreateObject("first").Add<Recorder>(&log, "first");
  CreateObject("idle2").Add<Idle>();
  // Setting the pointer after Add is early enough, because it is first used in OnAfterFrame,
  // during a frame.
  CreateObject("lateOnly").Add<LateOnly>().log = &log;
  auto& last = CreateObject("last").Add<Recorder>(&log, "last");
  Frame();
  Frame();
  // One that sleeps through the frames it is disabled, and one listed later between the others.
  last.SetEnabled(false);
  Frame();
  CreateObject("middle").Add<Middle>(&log, "middle");
  // Once enabled again, this one has to return to its place after "first" and before "middle",
  // whose run order of 5 puts it last.
  last.SetEnabled(true);
  log.clear();
  Frame();
  Frame();
  std::vector<std::string> frameWork;
  for (auto& l : log) {
    if (l.ends_with(".OnFrame") || l.ends_with(".OnAfterFrame")) frameWork.push_back(l);
  }
  // Components of equal run order go in creation order. LateOnly shows up in the second phase
  // alone, and the idle ones log nothing.
  const std::vector<std::string> oneFrame = {
      "first.OnFrame",         "last.OnFrame",      "middle.OnFrame",     "first.OnAfterFrame",
      "lateOnly.OnAfterFrame", "last.OnAfterFrame", "middle.OnAfterFrame"};
  // The second frame must repeat the first exactly, which would expose a component listed twice or
  // moved after its first frame.
  std::vector<std::string> twoFrames = oneFrame;
  twoFrames.insert(twoFrames.end(), oneFrame.begin(), oneFrame.end());
  EXPECT_EQ(frameWork, twoFrames);
}

TEST_F(LifecycleTest, ObjectsCreatedDuringFrameWorkStartBeforeTheirFirstFrameWork) {
  struct Spawner : Component {
    std::vector<std::string>* log;
    bool done = false;
    void OnFrame() override {
      // Limits this to one spawn; another in the second frame would add its creation calls to the
      // log being compared.
      if (done) return;
      done = true;
      CreateObject("spawned").Add<Recorder>(log, "s");
    }
  };
  auto& sp = CreateObject("spawner").Add<Spawner>();
  sp.log = &log;
  Frame();
  // Nothing more this frame: a new component joins the phases once started, and starts run
  // ahead of the step and frame work.
  EXPECT_EQ(log, (std::vector<std::string>{"s.OnCreate", "s.OnEnabled"}));
  Frame();
  // The second frame brings game time to 0.022 s, so a physics step is due and lands between the
  // start and the frame work.
  EXPECT_EQ(log, (std::vector<std::string>{"s.OnCreate", "s.OnEnabled", "s.OnStart", "s.OnStep",
                                           "s.OnFrame", "s.OnAfterFrame"}));
}

TEST_F(LifecycleTest, FindByNameAndTagSkipsInactiveObjects) {
  SceneObject& a = CreateObject("door");
  a.SetTag("Player");
  a.SetActive(false);
  SceneObject& b = CreateObject("door");
  // The first "door" is inactive, so the search passes over it and returns the second.
  EXPECT_EQ(FindObject("door"), &b);
  EXPECT_EQ(FindWithTag("Player"), nullptr);
  b.SetActive(false);
  EXPECT_EQ(FindObject("door"), nullptr);
  // Both doors are inactive by now, and the one created first is returned.
  EXPECT_EQ(FindObjectIncludingInactive("door"), &a);
  EXPECT_EQ(a.ToString(), "door (SceneObject)");
}

TEST_F(LifecycleTest, SceneSwitchKeepsObjectsMarkedToSurvive) {
  // The builder runs when the scene is loaded, not when it is registered, so nothing is created on
  // this line.
  SceneManager::Register(0, "loading", [&](Scene&) {
    SceneObject& keeper = CreateObject("keeper");
    keeper.Add<Recorder>(&log, "keeper");
    SceneManager::KeepAcrossLoads(keeper);
    CreateObject("temp");
  });
  SceneManager::Register(1, "city", [](Scene&) { CreateObject("street"); });
  engine.LoadSceneNow(0);
  auto op = SceneManager::LoadInBackground(1);
  // Holds the load at 0.9: however many frames pass, the old scene stays active until this is set
  // to true.
  op->activateWhenReady = false;
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 0);
  op->activateWhenReady = true;
  // The switch happens within the first frame after it is allowed.
  Frame();
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 1);
  EXPECT_NE(FindObject("keeper"), nullptr);
  EXPECT_EQ(FindObject("temp"), nullptr);
  EXPECT_NE(FindObject("street"), nullptr);
  // The keeper is carried over as the same object, not destroyed and built again.
  EXPECT_EQ(Count("keeper.OnDestroyed"), 0);
}

TEST_F(LifecycleTest, PauseReachesComponentsAndQuitPausesFirst) {
  struct Saver : Component {
    std::vector<std::string> calls;
    void OnAppPause(bool p) override { calls.push_back(p ? "pause" : "resume"); }
    void OnAppQuit() override { calls.push_back("quit"); }
  };
  auto& s = CreateObject("s").Add<Saver>();
  engine.SendApplicationPause(true);
  engine.SendApplicationPause(false);
  engine.SendApplicationQuit();
  // Three requests give four calls, because quitting sends a pause of its own before the quit.
  EXPECT_EQ(s.calls, (std::vector<std::string>{"pause", "resume", "pause", "quit"}));
}

}  // namespace
}  // namespace rt
