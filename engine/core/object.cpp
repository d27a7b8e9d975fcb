/*
 * Gives every Object a table slot and a fresh id on construction and takes the slot back on
 * destruction. Freed slots are reused through a free list, and the slot's generation tells an old
 * handle from one to the new occupant.
 */
#include "engine/core/object.h"

#include <vector>

namespace rt {
namespace {

using Slot = ObjectTable::Slot;

struct Table {
  std::vector<Slot> slots{Slot{}};  // slot 0 is never used, so a default Ref is empty
  std::vector<uint32_t> free;
  size_t live = 0;
  uint32_t nextId = 1;
};

Table& TheTable() {
  static Table table;
  return table;
}

}  // namespace

size_t ObjectTable::LiveCount() {
  return TheTable().live;
}

void ObjectTable::Add(Object& object) {
  Table& t = TheTable();
  uint32_t slot;
  if (!t.free.empty()) {
    slot = t.free.back();
    t.free.pop_back();
  } else {
    slot = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back(Slot{});
    // push_back may move the array, so the pointer and count that Lookup reads must be refreshed
    // after it.
    slots_ = t.slots.data();
    slotCount_ = static_cast<uint32_t>(t.slots.size());
  }
  t.slots[slot].object = &object;
  object.slot_ = slot;
  object.generation_ = t.slots[slot].generation;
  object.id_ = t.nextId++;
  ++t.live;
}

// Raising the generation here outdates existing handles: a Ref holding slot 5, generation 1 no
// longer matches once the slot is at 2.
void ObjectTable::Remove(Object& object) {
  Table& t = TheTable();
  Slot& s = t.slots[object.slot_];
  s.object = nullptr;
  // Skip generation 0 on wrap-around: it marks an empty handle.
  if (++s.generation == 0) s.generation = 1;
  t.free.push_back(object.slot_);
  --t.live;
}

Object::Object() {
  ObjectTable::Add(*this);
}
Object::Object(std::string name) : name_(std::move(name)) {
  ObjectTable::Add(*this);
}
Object::~Object() {
  ObjectTable::Remove(*this);
}

std::string Object::ToString() const {
  return name_ + " (Object)";
}

}  // namespace rt
