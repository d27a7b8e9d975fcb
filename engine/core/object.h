#pragma once
// Base of everything that lives in a scene, and the weak handle that refers to it safely.

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/assert.h"

namespace rt {

/// Anything with a name and an identity: scene objects and components.
/// Objects are created and freed by the scene; hold them through Ref<T>, never raw pointers.
class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  const std::string& name() const { return name_; }
  void SetName(std::string name) {
    name_ = std::move(name);
    ++renames_;
  }
  /// Names given since the process started (lets a cache of lookups by name notice a rename).
  static uint64_t Renames() { return renames_; }
  /// Unique for the life of the process (never reused).
  uint32_t id() const { return id_; }
  /// True once Destroy() has been asked for this object (it still exists until frame end).
  bool destroyRequested() const { return destroyRequested_; }
  /// The object's text form: name followed by its kind, e.g. "Bike (SceneObject)".
  virtual std::string ToString() const;

 protected:
  Object();
  explicit Object(std::string name);

 private:
  friend class ObjectTable;
  friend class Engine;
  template <class T>
  friend class Ref;

  std::string name_;
  uint32_t id_ = 0;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
  bool destroyRequested_ = false;
  inline static uint64_t renames_ = 0;
};

/// The table behind Ref<T>: a slot per live object with a generation counter, so a handle to
/// a freed object (whose slot may be reused) reads null instead of dangling.
class ObjectTable {
 public:
  // Inline: every Ref read goes through here, many thousands of times a frame.
  static Object* Lookup(uint32_t slot, uint32_t generation) {
    if (slot >= slotCount_) return nullptr;
    const Slot& s = slots_[slot];
    return s.generation == generation ? s.object : nullptr;
  }
  /// Number of live objects (for leak checks in tests).
  static size_t LiveCount();

  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };

 private:
  friend class Object;
  static void Add(Object& object);
  static void Remove(Object& object);
  // The table's slots as Lookup reads them (set again whenever the table grows).
  static inline const Slot* slots_ = nullptr;
  static inline uint32_t slotCount_ = 0;
};

/// Weak handle to an Object (or a subclass). Reads null once the target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  Ref(T* target) {        // NOLINT(google-explicit-constructor)
    if (target) {
      const Object& o = *target;
      slot_ = o.slot_;
      generation_ = o.generation_;
    }
  }
  Ref(T& target) : Ref(&target) {}  // NOLINT(google-explicit-constructor)
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
      : Ref(static_cast<T*>(other.get())) {}  // NOLINT

  /// The target, or nullptr when empty or destroyed.
  T* get() const {
    if (generation_ == 0) return nullptr;
    return static_cast<T*>(ObjectTable::Lookup(slot_, generation_));
  }
  T* operator->() const {
    T* target = get();
    RT_ASSERT(target, "a null or destroyed Ref was dereferenced; test it first");
    return target;
  }
  T& operator*() const {
    T* target = get();
    RT_ASSERT(target, "a null or destroyed Ref was dereferenced; test it first");
    return *target;
  }
  explicit operator bool() const { return get() != nullptr; }
  /// Two handles are equal when they name the same live target (both null counts as equal).
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* other) const { return get() == other; }
  void Reset() { slot_ = generation_ = 0; }

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace rt
