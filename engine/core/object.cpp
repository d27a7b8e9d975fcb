#include "engine/core/object.h"

#include <vector>

namespace rt {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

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

Object* ObjectTable::Lookup(uint32_t slot, uint32_t generation) {
  const Table& t = TheTable();
  if (slot >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[slot];
  return s.generation == generation ? s.object : nullptr;
}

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
  }
  t.slots[slot].object = &object;
  object.slot_ = slot;
  object.generation_ = t.slots[slot].generation;
  object.id_ = t.nextId++;
  ++t.live;
}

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
