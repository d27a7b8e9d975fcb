#pragma once
// The engine: owns every scene object, runs the lifecycle and the frame order.
//
// Frame order (one call of Frame):
//   main-thread queue -> input -> physics steps (step work, integration, contact calls)
//   -> frame work -> routines and delayed calls -> tweens -> animation -> after-frame work
//   -> render -> deferred destroys -> scene switch.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scheduler.h"
#include "engine/core/status.h"
#include "engine/core/time.h"

namespace rt {

/// A facility that takes part in the frame (input, physics, tweens, animation, render,
/// audio). Every hook is optional; subsystems run in the order they were added.
class Subsystem {
 public:
  virtual ~Subsystem() = default;
  /// Platform events and the input snapshot, then UI pointer events.
  virtual void PollInput() {}
  /// One physics step of `dt` seconds after the components' step work: integrate, then
  /// deliver trigger and collision calls.
  virtual void PhysicsStep(float /*dt*/) {}
  virtual void AdvanceTweens(float /*dt*/, float /*unscaledDt*/) {}
  /// Animator states, root motion, then the inverse-kinematics calls.
  virtual void Animate(float /*dt*/) {}
  virtual void Render() {}
  /// After deferred destroys, before a scene switch.
  virtual void EndFrame() {}
  /// A scene object is about to be freed (drop caches keyed on it).
  virtual void OnObjectDestroyed(SceneObject& /*object*/) {}
  /// The object and its physics body were moved by a teleport (zero velocities here).
  virtual void OnTeleport(SceneObject& /*object*/) {}
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The running engine (the most recently constructed one still alive).
  static Engine& Current();
  static bool HasCurrent();

  /// Adds a facility to the frame; it must outlive the engine or be removed.
  void AddSubsystem(Subsystem& subsystem);
  void RemoveSubsystem(Subsystem& subsystem);
  const std::vector<Subsystem*>& subsystems() const { return subsystems_; }

  /// Runs one frame that took `realDelta` seconds of real time.
  void Frame(double realDelta);

  /// Sends the application pause call (the game goes to the background) or resume.
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  /// Quitting: pause is raised first (so the game saves), then the quit call.
  void SendApplicationQuit();
  /// Moves an object to `position` and tells the subsystems (bodies lose their velocity).
  void Teleport(SceneObject& object, Vector3 position);

  /// Destroys every object (scene and kept ones) and clears routines and delayed calls.
  void Clear();

  TimeState& time() { return time_; }
  RoutineScheduler& routines() { return routines_; }
  DelayedCalls& delayedCalls() { return delayed_; }

  // Used by the core objects and free functions; not for game code.
  SceneObject& NewObject(std::string name, Transform* parent);
  void ActivateComponents(SceneObject& object);
  void DeactivateComponents(SceneObject& object);
  void ActivateComponent(Component& component);
  void RequestDestroy(Object* object, float delay);
  void BeginBuild();
  void EndBuild();
  bool building() const { return buildDepth_ > 0; }
  void QueueStart(Component& component);
  std::vector<std::unique_ptr<SceneObject>>& objects() { return objects_; }
  /// Counts every change to the list of objects (one created, a batch freed, an engine made
  /// or ended), over all engines of the process, so a count is never seen twice.
  static uint64_t objectListChanges() { return objectListChanges_; }
  struct SceneEntry {
    std::string name;
    std::function<void(Scene&)> build;
  };
  void RegisterScene(int index, std::string name, std::function<void(Scene&)> build);
  void RequestSceneLoad(int index, std::shared_ptr<SceneLoad> op);
  Scene* activeScene() { return activeScene_.get(); }
  Scene& persistentScene() { return persistentScene_; }
  /// Loads scene `index` now (outside the frame loop: start-up and tests). A scene that was
  /// never registered is refused (logged) and the current one stays.
  Status LoadSceneNow(int index);

 private:
  void RunPendingStarts();
  void MergePending();
  template <class Fn>
  void RunPhase(int phase, Fn&& call);
  void FlushDestroys();
  void DestroyNow(Object& object);
  void DestroyTree(SceneObject& object, std::vector<SceneObject*>& dying);
  void FinishDestroy(std::vector<SceneObject*>& objects, std::vector<Component*>& components);
  void AdvanceSceneLoads();
  void SwitchScene(int index);

  TimeState time_;
  RoutineScheduler routines_;
  DelayedCalls delayed_;
  std::vector<Subsystem*> subsystems_;

  std::vector<std::unique_ptr<SceneObject>> objects_;
  inline static uint64_t objectListChanges_ = 0;
  // Listed components by (order, sequence), one list per phase. Most components (colliders,
  // renderers, markers) have nothing to do in a phase; they leave its list the first time their
  // call turns out to be the base one, so a frame only visits components with work.
  std::array<std::vector<Component*>, Component::kPhaseCount> phases_;
  std::vector<Component*> pendingList_;
  std::vector<Component*> pendingStart_;
  uint64_t nextSequence_ = 1;

  struct PendingDestroy {
    Ref<Object> target;
    double due;
  };
  std::vector<PendingDestroy> destroys_;

  int buildDepth_ = 0;
  std::vector<Ref<SceneObject>> built_;

  std::vector<SceneEntry> scenes_;
  std::unique_ptr<Scene> activeScene_;
  Scene persistentScene_{-1, "KeepAcrossLoads"};
  struct PendingLoad {
    int index;
    std::shared_ptr<SceneLoad> op;
    int framesLeft;
  };
  std::vector<PendingLoad> sceneLoads_;

  int walkingPhases_ = 0;  // phase lists being walked right now
  Engine* previous_ = nullptr;
};

}  // namespace rt
