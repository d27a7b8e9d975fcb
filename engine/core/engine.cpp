/*
 * Drives components from creation to destruction and runs the frame that calls them. A component's
 * first activation puts it in pendingList_, which is merged into the sorted phase lists before a
 * phase is walked; OnStart waits in a queue of its own. Destroy requests are also queued and
 * carried out after rendering, because the phase lists hold plain pointers that must not be freed
 * during a walk. Scene switches come last in the frame and destroy the old scene's trees before
 * building the next one.
 */
#include "engine/core/engine.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/main_thread.h"

namespace rt {
namespace {
// Each engine saves the former value on construction and puts it back on destruction, so nested
// engines must end in reverse order of creation.
Engine* g_current = nullptr;

// Phase order: RunOrder() first, then creation order.
struct OrderKey {
  int order;
  uint64_t sequence;
  // Compares members in the order they are declared, so {0, 9} sorts before {1, 2}. Swapping the
  // members would change the phase order.
  auto operator<=>(const OrderKey&) const = default;  // NOLINT(modernize-use-nullptr)
};
}  // namespace

Engine::Engine() : previous_(g_current) {
  g_current = this;
  ++objectListChanges_;
  activeScene_ = std::make_unique<Scene>(-1, "Untitled");
}

Engine::~Engine() {
  // Runs before g_current is put back, so destroy calls that ask for Engine::Current() still find
  // an engine.
  Clear();
  ++objectListChanges_;
  g_current = previous_;
}

Engine& Engine::Current() {
  RT_ASSERT(g_current, "no engine is running; create one (or test Engine::HasCurrent()) first");
  return *g_current;
}
bool Engine::HasCurrent() {
  return g_current != nullptr;
}

void Engine::AddSubsystem(Subsystem& subsystem) {
  subsystems_.push_back(&subsystem);
}
void Engine::RemoveSubsystem(Subsystem& subsystem) {
  std::erase(subsystems_, &subsystem);
}

// ---------------------------------------------------------------------------------------------
// The frame, top to bottom.

void Engine::Frame(double realDelta) {
  time_.BeginFrame(realDelta);
  MainThread::Drain();
  for (Subsystem* s : subsystems_) s->PollInput();

  while (time_.NextFixedStep()) {
    time_.inStep = true;
    // Repeated for every step, so a component created during one step gets OnStart before its
    // first OnStep in the next.
    RunPendingStarts();
    RunPhase(Component::kStepPhase, [](Component& c) { c.OnStep(); });
    for (Subsystem* s : subsystems_) s->PhysicsStep(kStepDelta);
    time_.inStep = false;
  }

  RunPendingStarts();
  RunPhase(Component::kFramePhase, [](Component& c) { c.OnFrame(); });
  routines_.ResumeDue(time_.game, time_.real, time_.frame);
  delayed_.RunDue(time_.game, time_.real);
  for (Subsystem* s : subsystems_) s->AdvanceTweens(time_.frameDelta, time_.realFrameDelta);
  for (Subsystem* s : subsystems_) s->Animate(time_.frameDelta);
  RunPhase(Component::kAfterFramePhase, [](Component& c) { c.OnAfterFrame(); });
  for (Subsystem* s : subsystems_) s->Render();

  // Requested destroys wait until here, so the pointers used by the phases above stay valid
  // through the frame.
  FlushDestroys();
  for (Subsystem* s : subsystems_) s->EndFrame();
  AdvanceSceneLoads();
}

// Calls the ready components of one list and compacts it in the same walk. The base versions of
// the phase calls set a bit in idlePhases_, so a component without an override is called once and
// then not kept. With A, B, C where B sets the bit, kept ends at 2 and the list becomes A, C. A
// component that is merely disabled has not set the bit and stays listed.
template <class Fn>
void Engine::RunPhase(int phase, Fn&& call) {
  MergePending();
  // LoadSceneNow asserts on this count, since destroying objects erases from the list being
  // walked.
  ++walkingPhases_;
  // Components listed meanwhile join at the next phase.
  std::vector<Component*>& list = phases_[static_cast<size_t>(phase)];
  const auto idleBit = static_cast<uint8_t>(1u << phase);
  const size_t count = list.size();
  size_t kept = 0;
  for (size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (c->started_ && c->enabled_ && !c->dying_ && c->owner_->active_) call(*c);
    if (!(c->idlePhases_ & idleBit)) list[kept++] = c;
  }
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept),
             list.begin() + static_cast<std::ptrdiff_t>(count));
  --walkingPhases_;
}

// Adds the waiting components to every phase list, whether or not they override that phase;
// RunPhase drops the idle ones later.
void Engine::MergePending() {
  if (pendingList_.empty()) return;
  auto key = [](const Component* c) { return OrderKey{c->order_, c->sequence_}; };
  auto less = [&](const Component* a, const Component* b) { return key(a) < key(b); };
  std::sort(pendingList_.begin(), pendingList_.end(), less);
  for (std::vector<Component*>& list : phases_) {
    // Appending is enough when the first newcomer does not sort before the last listed one. After
    // {0, 7}, {0, 8} is appended, while {-1, 8} needs the full merge.
    if (list.empty() || !less(pendingList_.front(), list.back())) {
      list.insert(list.end(), pendingList_.begin(), pendingList_.end());
    } else {
      std::vector<Component*> merged;
      merged.reserve(list.size() + pendingList_.size());
      std::merge(list.begin(), list.end(), pendingList_.begin(), pendingList_.end(),
                 std::back_inserter(merged), less);
      list.swap(merged);
    }
  }
  pendingList_.clear();
}

void Engine::RunPendingStarts() {
  MergePending();
  while (!pendingStart_.empty()) {
    std::vector<Component*> batch;
    // OnStart may queue more components, so the batch is taken out first and the loop repeats
    // until none are left.
    batch.swap(pendingStart_);
    std::stable_sort(batch.begin(), batch.end(), [](const Component* a, const Component* b) {
      return OrderKey{a->order_, a->sequence_} < OrderKey{b->order_, b->sequence_};
    });
    for (Component* c : batch) {
      // Not ready: it is queued again when enabled or activated.
      if (c->started_ || c->dying_ || !c->enabled_ || !c->owner_->active_) continue;
      // Set before the call, so a component that is queued twice, or disabled and enabled inside
      // OnStart, is not started again.
      c->started_ = true;
      c->OnStart();
    }
    MergePending();
  }
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

SceneObject& Engine::NewObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<SceneObject>(std::move(name)));
  ++objectListChanges_;
  SceneObject& o = *objects_.back();
  o.rootScene_ = activeScene_.get();
  // The mark must be set before the parent or activation is touched below; EndBuild clears it and
  // refreshes activation.
  if (buildDepth_ > 0) {
    o.inBuild_ = true;
    built_.emplace_back(&o);
  }
  if (parent) {
    o.transform().SetParent(parent, false);  // refreshes activation too
  } else {
    o.RefreshActive();
  }
  return o;
}

void Engine::BeginBuild() {
  ++buildDepth_;
}

void Engine::EndBuild() {
  // Builds nest, and only the outermost end activates what was built.
  if (--buildDepth_ > 0) return;
  std::vector<Ref<SceneObject>> built;
  built.swap(built_);
  // Every mark is cleared before the first activation, so a parent that becomes active does not
  // meet children still marked as in a build.
  for (auto& ref : built) {
    if (SceneObject* o = ref.get()) o->inBuild_ = false;
  }
  // Parents come before children in creation order, so each tree activates top down.
  for (auto& ref : built) {
    if (SceneObject* o = ref.get()) o->RefreshActive();
  }
}

void Engine::ActivateComponent(Component& c) {
  if (c.dying_) return;
  if (!c.awoken_) {
    // Set before OnCreate, so a nested activation cannot create the component twice. The sequence
    // number is also given here, so ties follow the order of first activation.
    c.awoken_ = true;
    c.order_ = c.RunOrder();
    c.sequence_ = nextSequence_++;
    pendingList_.push_back(&c);
    c.OnCreate();
  }
  // Checked after OnCreate, which may have disabled the component or switched its object off.
  if (c.enabled_ && !c.dying_ && c.owner_->active_) {
    c.OnEnabled();
    QueueStart(c);
  }
}

void Engine::ActivateComponents(SceneObject& object) {
  // The calls may add or remove components, so the walk uses a copy of the list.
  std::vector<Component*> snapshot;
  snapshot.reserve(object.components_.size());
  for (auto& c : object.components_) snapshot.push_back(c.get());
  for (Component* c : snapshot) {
    if (!object.active_) break;  // a call switched the object off again
    ActivateComponent(*c);
  }
}

void Engine::DeactivateComponents(SceneObject& object) {
  std::vector<Component*> snapshot;
  snapshot.reserve(object.components_.size());
  for (auto& c : object.components_) snapshot.push_back(c.get());
  for (Component* c : snapshot) {
    if (c->awoken_ && c->enabled_ && !c->dying_) c->OnDisabled();
    // Done for disabled components too, since their routines were still running. Delayed calls are
    // left alone.
    routines_.StopAll(c);
  }
}

void Engine::QueueStart(Component& c) {
  if (!c.started_) pendingStart_.push_back(&c);
}

// ---------------------------------------------------------------------------------------------
// Destroy

void Engine::RequestDestroy(Object* object, float delay) {
  if (!object) return;
  // Asking to destroy a transform destroys its whole object.
  if (auto* t = dynamic_cast<Transform*>(object)) object = &t->object();
  // Only immediate requests set the flag. An object due in 3 seconds can therefore still be
  // destroyed at once, and its later entry is dropped when the target is found gone.
  if (object->destroyRequested_ && delay <= 0.f) return;
  if (delay <= 0.f) object->destroyRequested_ = true;
  destroys_.push_back({Ref<Object>(object), time_.game + std::max(0.f, delay)});
}

// Each pass takes the due entries out before any destroy call runs, so those calls can add to
// destroys_. Sixteen passes bound a chain in which each destroy asks for another; what remains
// waits for the next frame's flush.
void Engine::FlushDestroys() {
  // Destroy calls may ask for more destroys; those due now are handled in the same flush.
  for (int pass = 0; pass < 16 && !destroys_.empty(); ++pass) {
    std::vector<Ref<Object>> due;
    std::erase_if(destroys_, [&](const PendingDestroy& d) {
      if (!d.target) return true;
      if (d.due > time_.game) return false;
      due.push_back(d.target);
      return true;
    });
    if (due.empty()) break;
    for (auto& ref : due) {
      // Looked up again because an earlier entry may have freed this one, as when a parent and its
      // child are both due.
      if (Object* o = ref.get()) DestroyNow(*o);
    }
  }
}

// Lists an object before its children and marks it, so it is not collected twice.
void Engine::DestroyTree(SceneObject& object, std::vector<SceneObject*>& dying) {
  if (object.dying_) return;
  object.dying_ = true;
  dying.push_back(&object);
  for (Transform* c : object.transform().children()) DestroyTree(c->object(), dying);
}

void Engine::DestroyNow(Object& object) {
  std::vector<SceneObject*> objects;
  std::vector<Component*> components;
  if (auto* so = dynamic_cast<SceneObject*>(&object)) {
    DestroyTree(*so, objects);
    for (SceneObject* o : objects) {
      for (auto& c : o->components_) {
        if (!c->dying_) components.push_back(c.get());
      }
    }
  } else if (auto* c = dynamic_cast<Component*>(&object)) {
    if (!c->dying_) components.push_back(c);
  }
  // All are marked before the first call, so a destroy call that enables or destroys another of
  // them does not run its lifecycle calls again.
  for (Component* c : components) c->dying_ = true;
  for (Component* c : components) {
    // OnDisabled goes only to components that were running, and OnDestroyed only to those that had
    // awoken.
    bool wasRunning = c->awoken_ && c->enabled_ && c->owner_->active_;
    if (wasRunning) c->OnDisabled();
    if (c->awoken_) c->OnDestroyed();
    routines_.StopAll(c);
    delayed_.Cancel(c);
  }
  FinishDestroy(objects, components);
}

void Engine::FinishDestroy(std::vector<SceneObject*>& objects,
                           std::vector<Component*>& components) {
  auto dead = [](const Component* c) { return c->dying_; };
  // The lists hold plain pointers, so they must let go before the memory is freed below.
  for (std::vector<Component*>& list : phases_) std::erase_if(list, dead);
  std::erase_if(pendingList_, dead);
  std::erase_if(pendingStart_, dead);

  // Subsystems are told while the objects are still whole.
  for (SceneObject* o : objects) {
    for (Subsystem* s : subsystems_) s->OnObjectDestroyed(*o);
  }

  // Lone components leave their object now; whole objects are freed with their components.
  std::vector<std::unique_ptr<Component>> freedComponents;
  for (Component* c : components) {
    SceneObject* owner = c->owner_;
    if (owner->dying_) continue;
    auto& list = owner->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) {
      // Ownership moves here so the component is freed on return, after its object's list is
      // consistent again.
      freedComponents.push_back(std::move(*it));
      list.erase(it);
      owner->transform().NotifyFollower();
    }
  }
  if (objects.empty()) return;

  // Only the top of each destroyed tree has a surviving parent to leave.
  for (SceneObject* o : objects) {
    Transform* p = o->transform().parent();
    if (p && !p->object().dying_) o->transform().DetachFromParent();
  }
  // Objects are moved out first, so their destructors run after objects_ is compacted and the
  // change counted.
  std::vector<std::unique_ptr<SceneObject>> freed;
  std::erase_if(objects_, [&](std::unique_ptr<SceneObject>& o) {
    if (!o->dying_) return false;
    freed.push_back(std::move(o));
    return true;
  });
  ++objectListChanges_;
  freed.clear();
}

// ---------------------------------------------------------------------------------------------
// Application calls

namespace {
template <class Fn>
void ForEachAwake(std::vector<std::unique_ptr<SceneObject>>& objects, Fn&& fn) {
  // Collects references before calling, since a call may create or destroy objects; those gone by
  // their turn are skipped.
  std::vector<Ref<Component>> targets;
  for (auto& o : objects) {
    if (!o->IsActive()) continue;
    for (auto& c : o->components()) targets.emplace_back(c.get());
  }
  for (auto& ref : targets) {
    if (Component* c = ref.get()) fn(*c);
  }
}
}  // namespace

void Engine::SendApplicationPause(bool paused) {
  ForEachAwake(objects_, [&](Component& c) {
    if (c.awoken_) c.OnAppPause(paused);
  });
}

void Engine::SendApplicationFocus(bool focused) {
  ForEachAwake(objects_, [&](Component& c) {
    if (c.awoken_) c.OnAppFocus(focused);
  });
}

void Engine::SendApplicationQuit() {
  SendApplicationPause(true);
  ForEachAwake(objects_, [&](Component& c) {
    if (c.awoken_) c.OnAppQuit();
  });
}

void Engine::Teleport(SceneObject& object, Vector3 position) {
  object.transform().SetPosition(position);
  for (Subsystem* s : subsystems_) s->OnTeleport(object);
}

void Engine::Clear() {
  // Every object goes, kept ones included, with its destroy calls.
  std::vector<Ref<SceneObject>> roots;
  for (auto& o : objects_) {
    if (!o->transform().parent()) roots.emplace_back(o.get());
  }
  for (auto& r : roots) {
    if (SceneObject* o = r.get()) DestroyNow(*o);
  }
  // Cleared after the destroy calls, which may themselves have queued more work.
  destroys_.clear();
  routines_.Clear();
  delayed_.Clear();
  for (std::vector<Component*>& list : phases_) list.clear();
  pendingList_.clear();
  pendingStart_.clear();
  sceneLoads_.clear();
}

// ---------------------------------------------------------------------------------------------
// Scenes

void Engine::RegisterScene(int index, std::string name, std::function<void(Scene&)> build) {
  if (index < 0) return;
  // Gaps get entries with no build function, which loads refuse. Registering 3 first leaves 0 to 2
  // refused.
  if (scenes_.size() <= static_cast<size_t>(index)) scenes_.resize(static_cast<size_t>(index) + 1);
  scenes_[static_cast<size_t>(index)] = SceneEntry{std::move(name), std::move(build)};
}

void Engine::RequestSceneLoad(int index, std::shared_ptr<SceneLoad> op) {
  if (index < 0 || static_cast<size_t>(index) >= scenes_.size() ||
      !scenes_[static_cast<size_t>(index)].build) {
    Log::Error("scene " + std::to_string(index) + " is not registered; load ignored");
    // Marked done so that code waiting on the operation does not wait for ever.
    op->isDone = true;
    return;
  }
  // A few frames of "loading" so progress bars have something to show.
  sceneLoads_.push_back({index, std::move(op), 6});
}

// Only the oldest request advances, so loads finish in the order they were asked for.
void Engine::AdvanceSceneLoads() {
  if (sceneLoads_.empty()) return;
  PendingLoad& load = sceneLoads_.front();
  if (load.framesLeft > 0) {
    --load.framesLeft;
    // The first call leaves 5 frames and gives 0.15; the sixth leaves 0 and gives 0.9, where
    // progress stays until activation is allowed.
    load.op->progress = 0.9f * (1.f - static_cast<float>(load.framesLeft) / 6.f);
    return;
  }
  if (!load.op->activateWhenReady) return;
  // Copied and removed before the switch, because building the scene may request another load and
  // move the list's storage.
  PendingLoad done = load;
  sceneLoads_.erase(sceneLoads_.begin());
  SwitchScene(done.index);
  done.op->progress = 1.f;
  done.op->isDone = true;
}

Status Engine::LoadSceneNow(int index) {
  // Switching now would free components the phase being walked still holds.
  RT_ASSERT(walkingPhases_ == 0,
            "a scene switch was asked for during frame work; use SceneManager::LoadScene, which "
            "switches at the end of the frame");
  if (index < 0 || static_cast<size_t>(index) >= scenes_.size() ||
      !scenes_[static_cast<size_t>(index)].build) {
    Status refused =
        Status::NotFound("scene " + std::to_string(index) + " is not registered; load ignored");
    Log::Error(refused.message());
    return refused;
  }
  SwitchScene(index);
  return Status::Ok();
}

void Engine::SwitchScene(int index) {
  Scene* old = activeScene_.get();
  std::vector<Ref<SceneObject>> roots;
  for (auto& o : objects_) {
    // Roots belonging to another scene, such as the persistent one, survive the switch.
    if (!o->transform().parent() && o->rootScene_ == old) roots.emplace_back(o.get());
  }
  for (auto& r : roots) {
    if (SceneObject* o = r.get()) DestroyNow(*o);
  }
  const SceneEntry& entry = scenes_[static_cast<size_t>(index)];
  // Must be in place before the build, because NewObject assigns new objects to the active scene.
  activeScene_ = std::make_unique<Scene>(index, entry.name);
  Scene& scene = *activeScene_;
  BuildBatch([&] { entry.build(scene); });
}

}  // namespace rt
