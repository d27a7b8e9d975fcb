#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace rt {
namespace {

// Records every lifecycle call it gets, tagged with its name.
class Recorder : public Component {
 public:
  explicit Recorder(std::vector<std::string>* log, std::string label = "r")
      : log_(log), label_(std::move(label)) {}
  int authored = 0;
  int seenAuthoredInAwake = -1;

  void Awake() override {
    seenAuthoredInAwake = authored;
    Note("Awake");
  }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* what) { log_->push_back(label_ + "." + what); }
  std::vector<std::string>* log_;
  std::string label_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  void Frame() { engine.Frame(1.0 / 90.0); }
  int Count(const std::string& entry) const {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
  }
  std::vector<std::string> log;  // outlives the engine, whose teardown still reports calls
  Engine engine;
};

TEST_F(LifecycleTest, CreationEnableAndStartRunInOrderBeforeTheFirstFrameWork) {
  SceneObject& o = CreateObject("a");
  o.AddComponent<Recorder>(&log);
  EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  Frame();  // 1/90 s: no physics step is due yet
  EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update",
                                           "r.LateUpdate"}));
}

TEST_F(LifecycleTest, TemplateValuesAreSetBeforeCreationCallsRun) {
  Template t{"thing", [&](SceneObject& root) {
               auto& r = root.AddComponent<Recorder>(&log);
               r.authored = 42;
               CreateObject("child", &root.transform()).AddComponent<Recorder>(&log, "c");
               EXPECT_TRUE(log.empty());  // nothing wakes while the tree is being built
             }};
  SceneObject& made = Instantiate(t, {1, 2, 3});
  EXPECT_EQ(made.GetComponent<Recorder>()->seenAuthoredInAwake, 42);
  EXPECT_EQ(made.transform().position(), Vector3(1, 2, 3));
  EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable", "c.Awake", "c.OnEnable"}));
}

TEST_F(LifecycleTest, HidingAndShowingRunsDisableAndEnableButStartOnlyOnce) {
  SceneObject& parent = CreateObject("p");
  SceneObject& child = CreateObject("c", &parent.transform());
  child.AddComponent<Recorder>(&log);
  Frame();
  parent.SetActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  Frame();
  parent.SetActive(true);
  Frame();
  EXPECT_EQ(Count("r.Start"), 1);
  EXPECT_EQ(Count("r.OnDisable"), 1);
  EXPECT_EQ(Count("r.OnEnable"), 2);
  EXPECT_EQ(Count("r.Update"), 2);  // none while hidden
}

TEST_F(LifecycleTest, InactiveObjectsWakeOnFirstActivation) {
  SceneObject& o = CreateObject("o");
  o.SetActive(false);
  auto& r = o.AddComponent<Recorder>(&log);
  r.SetEnabled(false);
  Frame();
  EXPECT_TRUE(log.empty());
  o.SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"r.Awake"}));  // disabled: no enable call
  Frame();
  r.SetEnabled(true);
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update",
                                           "r.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyWaitsForFrameEndAndLeavesHandlesNull) {
  SceneObject& o = CreateObject("o");
  SceneObject& child = CreateObject("child", &o.transform());
  Ref<Recorder> r = &child.AddComponent<Recorder>(&log);
  Ref<SceneObject> handle = &o;
  Frame();
  Destroy(&o);
  EXPECT_TRUE(handle);  // still there until the frame ends
  Frame();
  EXPECT_FALSE(handle);
  EXPECT_FALSE(r);
  EXPECT_EQ(Count("r.OnDisable"), 1);
  EXPECT_EQ(Count("r.OnDestroy"), 1);
  EXPECT_EQ(FindObject("child"), nullptr);
}

TEST_F(LifecycleTest, TimedDestroyRunsInGameTime) {
  Ref<SceneObject> o = &CreateObject("o");
  Destroy(o, 0.5f);
  Time::SetTimeScale(0.f);
  for (int i = 0; i < 90; ++i) Frame();
  EXPECT_TRUE(o);  // game time stood still
  Time::SetTimeScale(1.f);
  for (int i = 0; i < 44; ++i) Frame();
  EXPECT_TRUE(o);
  for (int i = 0; i < 2; ++i) Frame();
  EXPECT_FALSE(o);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
  SceneObject& o = CreateObject("o");
  auto& a = o.AddComponent<Recorder>(&log, "a");
  o.AddComponent<Recorder>(&log, "b");
  Frame();
  Destroy(&a);
  Frame();
  EXPECT_EQ(o.GetComponents<Recorder>().size(), 1u);
  EXPECT_EQ(Count("a.OnDestroy"), 1);
  EXPECT_EQ(Count("b.Update"), 2);
}

TEST_F(LifecycleTest, PhysicsStepsFollowGameTimeAndSeeTheFixedDelta) {
  struct Stepper : Component {
    int steps = 0;
    float seenDelta = 0;
    void FixedUpdate() override {
      ++steps;
      seenDelta = Time::deltaTime();
    }
  };
  auto& s = CreateObject("s").AddComponent<Stepper>();
  for (int i = 0; i < 90; ++i) Frame();
  EXPECT_EQ(s.steps, 50);
  EXPECT_FLOAT_EQ(s.seenDelta, 0.02f);
  Time::SetTimeScale(0.f);
  for (int i = 0; i < 90; ++i) Frame();
  EXPECT_EQ(s.steps, 50);
}

TEST_F(LifecycleTest, LowerExecutionOrderRunsFirstWhateverTheCreationOrder) {
  struct Late : Recorder {
    using Recorder::Recorder;
    int ExecutionOrder() const override { return 10; }
  };
  struct Early : Recorder {
    using Recorder::Recorder;
    int ExecutionOrder() const override { return -10; }
  };
  CreateObject("late").AddComponent<Late>(&log, "late");
  CreateObject("plain").AddComponent<Recorder>(&log, "plain");
  CreateObject("early").AddComponent<Early>(&log, "early");
  log.clear();
  Frame();
  std::vector<std::string> updates;
  for (auto& l : log) {
    if (l.ends_with(".Update")) updates.push_back(l);
  }
  EXPECT_EQ(updates, (std::vector<std::string>{"early.Update", "plain.Update", "late.Update"}));
}

TEST_F(LifecycleTest, ComponentsWithoutPhaseWorkLeaveThePhaseWithoutDisturbingTheOrder) {
  // Only a late call: its frame and step calls are the base ones.
  struct LateOnly : Component {
    std::vector<std::string>* log;
    void LateUpdate() override { log->push_back("lateOnly.LateUpdate"); }
  };
  struct Idle : Component {};
  struct Middle : Recorder {
    using Recorder::Recorder;
    int ExecutionOrder() const override { return 5; }
  };
  CreateObject("idle1").AddComponent<Idle>();
  CreateObject("first").AddComponent<Recorder>(&log, "first");
  CreateObject("idle2").AddComponent<Idle>();
  CreateObject("lateOnly").AddComponent<LateOnly>().log = &log;
  auto& last = CreateObject("last").AddComponent<Recorder>(&log, "last");
  Frame();
  Frame();
  // One that sleeps through the frames it is disabled, and one listed later between the others.
  last.SetEnabled(false);
  Frame();
  CreateObject("middle").AddComponent<Middle>(&log, "middle");
  last.SetEnabled(true);
  log.clear();
  Frame();
  Frame();
  std::vector<std::string> frameWork;
  for (auto& l : log) {
    if (l.ends_with(".Update") || l.ends_with(".LateUpdate")) frameWork.push_back(l);
  }
  const std::vector<std::string> oneFrame = {
      "first.Update",        "last.Update",     "middle.Update",    "first.LateUpdate",
      "lateOnly.LateUpdate", "last.LateUpdate", "middle.LateUpdate"};
  std::vector<std::string> twoFrames = oneFrame;
  twoFrames.insert(twoFrames.end(), oneFrame.begin(), oneFrame.end());
  EXPECT_EQ(frameWork, twoFrames);
}

TEST_F(LifecycleTest, ObjectsCreatedDuringFrameWorkStartBeforeTheirFirstFrameWork) {
  struct Spawner : Component {
    std::vector<std::string>* log;
    bool done = false;
    void Update() override {
      if (done) return;
      done = true;
      CreateObject("spawned").AddComponent<Recorder>(log, "s");
    }
  };
  auto& sp = CreateObject("spawner").AddComponent<Spawner>();
  sp.log = &log;
  Frame();
  // Nothing more this frame: a new component joins the phases once started, and starts run
  // ahead of the step and frame work.
  EXPECT_EQ(log, (std::vector<std::string>{"s.Awake", "s.OnEnable"}));
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"s.Awake", "s.OnEnable", "s.Start", "s.FixedUpdate",
                                           "s.Update", "s.LateUpdate"}));
}

TEST_F(LifecycleTest, FindByNameAndTagSkipsInactiveObjects) {
  SceneObject& a = CreateObject("door");
  a.SetTag("Player");
  a.SetActive(false);
  SceneObject& b = CreateObject("door");
  EXPECT_EQ(FindObject("door"), &b);
  EXPECT_EQ(FindWithTag("Player"), nullptr);
  b.SetActive(false);
  EXPECT_EQ(FindObject("door"), nullptr);
  EXPECT_EQ(FindObjectIncludingInactive("door"), &a);
  EXPECT_EQ(a.ToString(), "door (SceneObject)");
}

TEST_F(LifecycleTest, SceneSwitchKeepsObjectsMarkedToSurvive) {
  SceneManager::Register(0, "loading", [&](Scene&) {
    SceneObject& keeper = CreateObject("keeper");
    keeper.AddComponent<Recorder>(&log, "keeper");
    SceneManager::DontDestroyOnLoad(keeper);
    CreateObject("temp");
  });
  SceneManager::Register(1, "city", [](Scene&) { CreateObject("street"); });
  engine.LoadSceneNow(0);
  auto op = SceneManager::LoadSceneAsync(1);
  op->allowSceneActivation = false;
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 0);
  op->allowSceneActivation = true;
  Frame();
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 1);
  EXPECT_NE(FindObject("keeper"), nullptr);
  EXPECT_EQ(FindObject("temp"), nullptr);
  EXPECT_NE(FindObject("street"), nullptr);
  EXPECT_EQ(Count("keeper.OnDestroy"), 0);
}

TEST_F(LifecycleTest, PauseReachesComponentsAndQuitPausesFirst) {
  struct Saver : Component {
    std::vector<std::string> calls;
    void OnApplicationPause(bool p) override { calls.push_back(p ? "pause" : "resume"); }
    void OnApplicationQuit() override { calls.push_back("quit"); }
  };
  auto& s = CreateObject("s").AddComponent<Saver>();
  engine.SendApplicationPause(true);
  engine.SendApplicationPause(false);
  engine.SendApplicationQuit();
  EXPECT_EQ(s.calls, (std::vector<std::string>{"pause", "resume", "pause", "quit"}));
}

}  // namespace
}  // namespace rt
