#pragma once
// Every live component of one kind, so the renderer walks its own kinds instead of the whole
// scene each frame. Components join when constructed and leave when destroyed; whether they
// are drawn is decided per frame (active, enabled, layer).

#include <algorithm>
#include <vector>

namespace rt {

template <class T>
class ComponentList {
 public:
  static std::vector<T*>& All() {
    static std::vector<T*> list;
    return list;
  }
  static void Add(T* c) { All().push_back(c); }
  static void Remove(T* c) {
    auto& v = All();
    auto it = std::find(v.begin(), v.end(), c);
    if (it == v.end()) return;
    *it = v.back();
    v.pop_back();
  }
};

}  // namespace rt
