/*
 * Turns a textual path into a live value. Split cuts the text into segments, BuiltInRoot answers
 * time, scene and registered roots, and ResolveSlot walks other paths from a scene object or a
 * type's static member, one ValueOps step per segment. Read and Write ask the built-in roots first
 * and then use the final Slot, while Call resolves up to the last segment and looks that one up as
 * an operation. Roots, aliases and object properties share one Providers table, filled by the Set
 * functions and emptied by ResetProviders. CompletePath uses the same tables to list what may
 * follow a half-typed path.
 */
#include "engine/inspect/paths.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/inspect/value_ops.h"

namespace rt::inspect {
namespace {

// One step of a split path, either a name or a bracketed index. "a[2]" becomes {"a", 0, false} and
// then {"", 2, true}, so isIndex decides which of the other two fields counts.
struct Segment {
  std::string name;  // empty for an index
  size_t index = 0;
  bool isIndex = false;
};

// std::less<> lets these maps be searched with a string_view without building a std::string first.
struct Providers {
  std::map<std::string, RootProvider, std::less<>> roots;
  // Used only for completion; a root can be read and written without an entry here.
  std::map<std::string, std::function<std::vector<std::string>()>, std::less<>> rootKeys;
  std::map<std::string, std::function<SceneObject*()>, std::less<>> aliases;
  // A reader returns nullopt for an object that lacks the property, and completion then leaves the
  // name out.
  std::map<std::string, std::function<std::optional<Json>(SceneObject&)>, std::less<>> properties;
};
// Built on first use, so a Set call made during static initialisation still finds a constructed
// table.
Providers& P() {
  static Providers p;
  return p;
}

// ok keeps its default of false. An empty reason drops the parentheses, so an empty path gives
// "path '': '' did not resolve".
PathResult Fail(std::string_view path, std::string_view part, const std::string& why) {
  PathResult r;
  r.error = "path '" + std::string(path) + "': '" + std::string(part) + "' did not resolve";
  if (!why.empty()) r.error += " (" + why + ")";
  return r;
}

PathResult Ok(Json value) {
  PathResult r;
  r.ok = true;
  r.value = std::move(value);
  return r;
}

// "a.b[2].c" -> a, b, [2], c. The first part of an "@NAME" path runs up to the first dot.
bool Split(std::string_view path, std::vector<Segment>& out, std::string& error) {
  // Each round takes a name, its brackets and the dot after them. An index can therefore follow a
  // name or another index but cannot open a path: "[2]" fails with an empty part at offset 0.
  size_t i = 0;
  while (i <= path.size()) {
    size_t end = i;
    while (end < path.size() && path[end] != '.' && path[end] != '[') ++end;
    std::string name(path.substr(i, end - i));
    // "a..b" stops here: after the first dot i is 2, where the next dot follows at once, so the
    // name is empty.
    if (name.empty()) {
      error = "empty part at offset " + std::to_string(i);
      return false;
    }
    out.push_back({name, 0, false});
    i = end;
    while (i < path.size() && path[i] == '[') {
      size_t close = path.find(']', i);
      if (close == std::string_view::npos) {
        error = "unclosed '['";
        return false;
      }
      size_t index = 0;
      std::string_view digits = path.substr(i + 1, close - i - 1);
      auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
      // The whole text between the brackets must be consumed. "2x" leaves p short of the end, "-1"
      // is refused because an unsigned parse takes no sign, and a number too large for size_t sets
      // ec.
      if (ec != std::errc() || p != digits.data() + digits.size() || digits.empty()) {
        error = "bad index '[" + std::string(digits) + "]'";
        return false;
      }
      out.push_back({"", index, true});
      i = close + 1;
    }
    if (i == path.size()) return true;
    if (path[i] != '.') {
      error = "unexpected '" + std::string(1, path[i]) + "'";
      return false;
    }
    ++i;
    // Without this test the next round would still fail, but with the vaguer message about an
    // empty part.
    if (i == path.size()) {
      error = "path ends with '.'";
      return false;
    }
  }
  return true;
}

// An alias wins over a scene object of the same name, and one that resolves to null ends the
// search without looking in the scene.
SceneObject* FindNamed(std::string_view name) {
  auto& aliases = P().aliases;
  if (auto it = aliases.find(name); it != aliases.end()) return it->second();
  return FindObjectIncludingInactive(name);
}

// Resolves segments [0, count) to a slot.
bool ResolveSlot(std::string_view path, const std::vector<Segment>& segs, size_t count, Slot& slot,
                 PathResult& failure) {
  // Needs at least one segment. The root gives the first slot, and next is the first segment still
  // to be followed. When the walk fails, slot may hold an intermediate step and must not be used.
  size_t next = 1;
  const Segment& first = segs[0];
  std::string error;
  if (first.name.starts_with('@')) {
    SceneObject* o = FindNamed(std::string_view(first.name).substr(1));
    if (!o) {
      failure = Fail(path, first.name, "no such object");
      return false;
    }
    slot = {o, SceneObjectOps()};
  } else {
    const TypeInfo* type = Registry::Find(first.name);
    if (!type) {
      failure = Fail(path, first.name, "no such type or root");
      return false;
    }
    if (segs.size() < 2 || segs[1].isIndex) {
      failure = Fail(path, first.name, "name a static member such as Instance");
      return false;
    }
    // A type name is not a value by itself, so the second segment is used up here and the walk
    // starts at index 2. In "OrderManager.Instance.countDone" that is countDone.
    const StaticInfo* st = type->FindStatic(segs[1].name);
    if (!st) {
      failure = Fail(path, segs[1].name, "not a static member of " + type->name);
      return false;
    }
    slot = st->get();
    next = 2;
  }
  for (size_t k = next; k < count; ++k) {
    const Segment& s = segs[k];
    // A separate out keeps slot on the parent until the step has succeeded.
    Slot out;
    bool ok = false;
    if (s.isIndex) {
      ok = slot.ops->element && slot.ops->element(slot.ptr, s.index, out, error);
      // A missing handler fails without a message, so the text is supplied here; a handler that
      // runs and fails sets its own.
      if (!slot.ops->element) error = "not a list";
    } else {
      ok = slot.ops->member && slot.ops->member(slot.ptr, s.name, out, error);
      if (!slot.ops->member) error = "a plain value has no members";
    }
    if (!ok) {
      std::string part = s.isIndex ? "[" + std::to_string(s.index) + "]" : s.name;
      // A null reference is reported on the part that held it.
      if (error == "is null" && k > 0) {
        // The text "is null" is set by the reference ops in value_ops.h and must match exactly. In
        // "T.Instance.target.x" with an empty target, the step to x fails but the error names
        // target.
        const Segment& prev = segs[k - 1];
        part = prev.isIndex ? "[" + std::to_string(prev.index) + "]" : prev.name;
      }
      failure = Fail(path, part, error);
      return false;
    }
    slot = out;
  }
  return true;
}

// Returns nullopt when the root is not served here, which sends the caller on to ResolveSlot. A
// non-null write selects writing. time and scene are tested before the provider table, so a
// provider registered under either name is not reached.
std::optional<PathResult> BuiltInRoot(std::string_view path, const std::vector<Segment>& segs,
                                      const Json* write) {
  const std::string& root = segs[0].name;
  if (root == "time" || root == "scene") {
    if (segs.size() != 2 || segs[1].isIndex) return Fail(path, root, "expected one more part");
    const std::string& key = segs[1].name;
    if (root == "scene") {
      if (key != "active") return Fail(path, key, "scene has only 'active'");
      if (write) return Fail(path, key, "read-only");
      // Having no active scene is a success with a JSON null, not an error.
      Scene* s = SceneManager::GetActiveScene();
      return Ok(s ? Json(s->buildIndex()) : Json(nullptr));
    }
    if (key == "scale") {
      if (write) {
        if (!write->is_number()) return Fail(path, key, "expected a number");
        Time::SetScale(write->get<float>());
        return Ok(nullptr);
      }
      return Ok(FloatToJson(Time::scale()));
    }
    if (write) return Fail(path, key, "read-only");
    if (key == "game") return Ok(Json(Time::gameAsDouble()));
    if (key == "real") return Ok(Json(Time::realAsDouble()));
    if (key == "frame") return Ok(Json(Time::frame()));
    return Fail(path, key, "time has scale, game, real and frame");
  }
  auto& roots = P().roots;
  auto it = roots.find(root);
  if (it == roots.end()) return std::nullopt;
  // The key is cut from the raw path, not from the segments, so it may contain dots: "remote.a.b"
  // leaves ".a.b" and then "a.b". "store[0]" is refused because the rest does not begin with a
  // dot.
  std::string_view key = path.substr(root.size());
  if (key.empty() || key[0] != '.' || key.size() < 2) return Fail(path, root, "expected a key");
  key.remove_prefix(1);
  if (write) {
    if (!it->second.write) return Fail(path, root, "read-only");
    return it->second.write(key, *write);
  }
  // read is called without a test, so a provider must set it; write is the one that may be empty.
  return it->second.read(key);
}

}  // namespace

// The index `.x .y .z .w` or `[i]` name in a vector, or -1.
int VectorComponent(const Segment& s) {
  // An index above 3 gives -1, as the vectors handled here have at most four parts.
  if (s.isIndex) return s.index <= 3 ? static_cast<int>(s.index) : -1;
  if (s.name.size() != 1) return -1;
  switch (s.name[0]) {
    case 'x':
      return 0;
    case 'y':
      return 1;
    case 'z':
      return 2;
    case 'w':
      return 3;
    default:
      return -1;
  }
}

// `…position.y` or `…position[1]`: one component of a vector (any array of numbers) that the
// path before the last part reads.
std::optional<PathResult> ReadVectorComponent(std::string_view path,
                                              const std::vector<Segment>& segs) {
  // A miss returns nullopt so that Read reports its own first failure. The one error raised here
  // is for a component that the vector is too short to have.
  if (segs.size() < 2) return std::nullopt;
  const int component = VectorComponent(segs.back());
  if (component < 0) return std::nullopt;
  Slot slot;
  PathResult ignored;
  // Resolves one part less than the full path and reads that parent as JSON, so any type that
  // reads as two to four numbers works without its own member handler.
  if (!ResolveSlot(path, segs, segs.size() - 1, slot, ignored) || !slot.ops->read) {
    return std::nullopt;
  }
  Json vector;
  slot.ops->read(slot.ptr, vector);
  if (!vector.is_array() || vector.size() < 2 || vector.size() > 4) return std::nullopt;
  for (const Json& c : vector) {
    if (!c.is_number()) return std::nullopt;
  }
  // For "@bike.position.w" the component is 3 and a three-part position has size 3, so 3 >= 3
  // gives the error.
  if (static_cast<size_t>(component) >= vector.size()) {
    const Segment& last = segs.back();
    return Fail(path, last.isIndex ? "[" + std::to_string(last.index) + "]" : last.name,
                "a vector of " + std::to_string(vector.size()) + " has no such component");
  }
  return Ok(vector[static_cast<size_t>(component)]);
}

PathResult Read(std::string_view path) {
  std::vector<Segment> segs;
  std::string error;
  if (path.empty() || !Split(path, segs, error)) return Fail(path, path, error);
  if (auto r = BuiltInRoot(path, segs, nullptr)) return *r;
  Slot slot;
  PathResult failure;
  if (!ResolveSlot(path, segs, segs.size(), slot, failure)) {
    // Tried after the normal walk has failed, so a real member named x or a real element [1] takes
    // precedence.
    if (auto component = ReadVectorComponent(path, segs)) return *component;
    return failure;
  }
  if (!slot.ops->read) return Fail(path, segs.back().name, "cannot be read");
  Json value;
  slot.ops->read(slot.ptr, value);
  return Ok(std::move(value));
}

PathResult Write(std::string_view path, const Json& value) {
  std::vector<Segment> segs;
  std::string error;
  if (path.empty() || !Split(path, segs, error)) return Fail(path, path, error);
  if (auto r = BuiltInRoot(path, segs, &value)) return *r;
  Slot slot;
  PathResult failure;
  // Read's fallback to a single vector component is not tried here, so a failed walk ends the
  // write.
  if (!ResolveSlot(path, segs, segs.size(), slot, failure)) return failure;
  const std::string part =
      segs.back().isIndex ? "[" + std::to_string(segs.back().index) + "]" : segs.back().name;
  if (!slot.ops->write) return Fail(path, part, "cannot be written");
  if (!slot.ops->write(slot.ptr, value, error)) return Fail(path, part, error);
  // Every object the path went through hears of the edit (a static collider rebuilds its shape).
  for (size_t k = segs.size() - 1; k >= 1; --k) {
    Slot owner;
    PathResult ignored;
    if (!ResolveSlot(path, segs, k, owner, ignored) || !owner.ops->classType ||
        !owner.ops->classObject) {
      continue;
    }
    // An empty reference gives a null object, which has nothing to notify.
    if (void* object = owner.ops->classObject(owner.ptr))
      owner.ops->classType()->NoteWritten(object);
  }
  return Ok(nullptr);
}

// The last part is the operation's name and the rest names its object. BuiltInRoot is not asked,
// so time, scene and provider roots cannot be called through.
PathResult Call(std::string_view path, const Json& args) {
  std::vector<Segment> segs;
  std::string error;
  if (path.empty() || !Split(path, segs, error)) return Fail(path, path, error);
  if (segs.size() < 2 || segs.back().isIndex) return Fail(path, path, "name an operation");
  const std::string& opName = segs.back().name;
  Slot slot;
  PathResult failure;
  if (!ResolveSlot(path, segs, segs.size() - 1, slot, failure)) return failure;
  // Scene objects are recognised by their ops table, so SetActive is handled before the test for a
  // reflected class.
  if (slot.ops == SceneObjectOps() && opName == "SetActive") {
    auto* o = static_cast<SceneObject*>(slot.ptr);
    if (!args.is_array() || args.size() != 1 || !args[0].is_boolean()) {
      return Fail(path, opName, "takes one boolean");
    }
    o->SetActive(args[0].get<bool>());
    return Ok(nullptr);
  }
  if (!slot.ops->classType || !slot.ops->classObject) {
    return Fail(path, opName, "not an object with operations");
  }
  void* object = slot.ops->classObject(slot.ptr);
  if (!object) return Fail(path, segs[segs.size() - 2].name, "is null");
  // FindOp moves object to the base that declares the operation, and the call below relies on that
  // moved pointer.
  const OpInfo* op = slot.ops->classType()->FindOp(opName, object);
  if (!op) return Fail(path, opName, "no such operation on " + slot.ops->classType()->name);
  Json result;
  // A JSON null stands for no arguments and is passed on as an empty array.
  if (!op->call(object, args.is_null() ? Json::array() : args, result, error)) {
    return Fail(path, opName, error);
  }
  return Ok(std::move(result));
}

// Goes through Read, so it accepts whatever reads as three numbers or as an object with a
// "position" member, which is how references read.
std::optional<Vector3> PositionOf(std::string_view path, std::string& error) {
  PathResult r = Read(path);
  if (!r.ok) {
    error = r.error;
    return std::nullopt;
  }
  // v points into r.value, so r must stay alive until the numbers have been copied out.
  const Json* v = &r.value;
  if (v->is_object() && v->contains("position")) v = &(*v)["position"];
  if (v->is_array() && v->size() == 3 && (*v)[0].is_number() && (*v)[1].is_number() &&
      (*v)[2].is_number()) {
    return Vector3{(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
  }
  error = "path '" + std::string(path) + "' names neither an object nor a point";
  return std::nullopt;
}

// Takes an alias or object name alone: "@bike" is looked up, "@bike.position" is refused because
// of the dot. A null return comes with error set.
SceneObject* ObjectOf(std::string_view path, std::string& error) {
  if (!path.starts_with('@') || path.size() < 2) {
    error = "expected an object path '@NAME', got '" + std::string(path) + "'";
    return nullptr;
  }
  std::string_view name = path.substr(1);
  if (name.find('.') != std::string_view::npos) {
    error = "expected just '@NAME', got '" + std::string(path) + "'";
    return nullptr;
  }
  SceneObject* o = FindNamed(name);
  if (!o) error = "path '" + std::string(path) + "': no such object";
  return o;
}

// A second call with the same name replaces the first, as in the other Set functions below.
void SetRootProvider(std::string name, RootProvider provider) {
  P().roots[std::move(name)] = std::move(provider);
}

// keys runs again at each completion, so the list it returns may change over time.
void SetRootKeys(std::string name, std::function<std::vector<std::string>()> keys) {
  P().rootKeys[std::move(name)] = std::move(keys);
}

// resolve runs at each lookup, so an alias can follow whichever object is current.
void SetAlias(std::string name, std::function<SceneObject*()> resolve) {
  P().aliases[std::move(name)] = std::move(resolve);
}

void SetObjectProperty(std::string name, std::function<std::optional<Json>(SceneObject&)> read) {
  P().properties[std::move(name)] = std::move(read);
}

// known separates an unregistered name from a reader that had no value for this object; both cases
// return nullopt.
std::optional<Json> ReadObjectProperty(std::string_view name, SceneObject& object, bool& known) {
  auto& props = P().properties;
  auto it = props.find(name);
  known = it != props.end();
  if (!known) return std::nullopt;
  return it->second(object);
}

// --- completion ---

namespace {

// What an object answers besides its components' fields (see nodes.cpp).
constexpr const char* kObjectMembers[] = {
    "active",           "selfActive", "name",          "tag",        "layer",
    "transform",        "position",   "localPosition", "euler",      "eulerAngles",
    "localEulerAngles", "localScale", "forward",       "childCount", "parent"};
// More matching object names than this are left unlisted: the city has thousands.
constexpr size_t kMaxObjectNames = 40;

// Walks from the derived type up through its bases. Repeated names do no harm, because
// CompletePath removes duplicates at the end.
void AddTypeMembers(const TypeInfo* type, std::vector<std::string>& out) {
  for (; type; type = type->base) {
    for (const FieldInfo& f : type->fields) out.push_back(f.name);
    for (const OpInfo& op : type->ops) out.push_back(op.name);
  }
}

void AddObjectMembers(SceneObject& o, std::vector<std::string>& out) {
  for (const char* m : kObjectMembers) out.emplace_back(m);
  for (const auto& [name, read] : P().properties) {
    // The reader is run on this object, and its name is listed only if it yields a value.
    if (read(o)) out.push_back(name);
  }
  // A type is listed once however many of the object's components convert to it, hence the break.
  for (const TypeInfo* type : Registry::All()) {
    if (!type->fromComponent) continue;
    for (const auto& c : o.components()) {
      if (type->fromComponent(c.get())) {
        out.push_back(type->name);
        break;
      }
    }
  }
}

void MembersOfSlot(const Slot& slot, std::vector<std::string>& out) {
  if (slot.ops == SceneObjectOps())
    return AddObjectMembers(*static_cast<SceneObject*>(slot.ptr), out);
  if (slot.ops == TransformOps()) {
    return AddObjectMembers(static_cast<Transform*>(slot.ptr)->object(), out);
  }
  if (slot.ops->classType && slot.ops->classObject) {
    const TypeInfo* type = slot.ops->classType();
    void* object = slot.ops->classObject(slot.ptr);
    if (!object) return;
    AddTypeMembers(type, out);
    // A component also answers for its object.
    const TypeInfo* t = type;
    while (t && !t->asComponent) t = t->base;
    if (t) {
      void* p = object;
      // asComponent belongs to t and expects a pointer to a t, so p is converted one base at a
      // time from type up to t.
      for (const TypeInfo* k = type; k != t; k = k->base) p = k->toBase(p);
      Component* c = t->asComponent(p);
      out.emplace_back("enabled");
      out.emplace_back("object");
      AddObjectMembers(c->object(), out);
    }
    return;
  }
  if (!slot.ops->read) return;
  Json value;
  slot.ops->read(slot.ptr, value);
  // A value without a reflected class offers names only if it reads as a JSON object, as
  // string-keyed maps do.
  if (value.is_object()) {
    for (const auto& [key, v] : value.items()) out.push_back(key);
  }
}

// Index brackets hold no dots, so the last dot outside them splits head from the part typed.
size_t LastDot(std::string_view partial) {
  // For "a.b[2].c" the result is 6. The depth test keeps a stray ']' from making depth negative,
  // which would hide later dots.
  int depth = 0;
  size_t dot = std::string_view::npos;
  for (size_t i = 0; i < partial.size(); ++i) {
    if (partial[i] == '[') ++depth;
    if (partial[i] == ']' && depth > 0) --depth;
    if (partial[i] == '.' && depth == 0) dot = i;
  }
  return dot;
}

}  // namespace

// head, the text before the last dot, decides the candidates, and stem filters them. For "time.s"
// they are "time" and "s", and the result is "time.scale".
std::vector<std::string> CompletePath(std::string_view partial) {
  std::vector<std::string> names;
  const size_t dot = LastDot(partial);
  const std::string head(dot == std::string_view::npos ? "" : partial.substr(0, dot));
  const std::string_view stem = dot == std::string_view::npos ? partial : partial.substr(dot + 1);
  if (head.empty()) {
    if (stem.starts_with('@')) {
      // Aliases are added unfiltered, since the stem test at the end drops those that do not
      // match. They do not count towards the name limit.
      for (const auto& [alias, resolve] : P().aliases) names.push_back("@" + alias);
      std::vector<std::string> objects;
      for (const auto& o : AllObjects()) {
        if (o && !o->destroyRequested() && ("@" + o->name()).starts_with(stem))
          objects.push_back("@" + o->name());
      }
      std::sort(objects.begin(), objects.end());
      // Duplicates go before the count, so many objects sharing one name use up one place.
      objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
      if (objects.size() <= kMaxObjectNames)
        names.insert(names.end(), objects.begin(), objects.end());
    } else {
      names = {"time", "scene"};
      for (const auto& [root, provider] : P().roots) names.push_back(root);
      for (const TypeInfo* type : Registry::All()) {
        if (!type->statics.empty()) names.push_back(type->name);
      }
    }
  } else if (head == "time") {
    names = {"scale", "game", "real", "frame"};
  } else if (head == "scene") {
    names = {"active"};
  } else if (P().roots.contains(head)) {
    // A root without a key lister offers no completions.
    if (auto keys = P().rootKeys.find(head); keys != P().rootKeys.end()) names = keys->second();
  } else if (const TypeInfo* type = Registry::Find(head)) {
    for (const StaticInfo& st : type->statics) names.push_back(st.name);
  } else {
    std::vector<Segment> segs;
    std::string error;
    Slot slot;
    PathResult failure;
    // Errors are dropped: a head that does not resolve gives an empty list.
    if (Split(head, segs, error) && ResolveSlot(head, segs, segs.size(), slot, failure)) {
      MembersOfSlot(slot, names);
    }
  }
  std::vector<std::string> out;
  for (const std::string& n : names) {
    // Candidates hold just the last part, so head is put back to return full paths.
    if (n.starts_with(stem)) out.push_back(head.empty() ? n : head + "." + n);
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// Clears roots, key listers, aliases and properties together; types in the Registry stay.
void ResetProviders() {
  P() = Providers{};
}

}  // namespace rt::inspect
