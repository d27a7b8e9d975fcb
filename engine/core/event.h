#pragma once
// Multicast events with add/remove listener; safe to change while being raised.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace rt {

/// Token returned by Event::AddListener, used to remove that listener.
using ListenerId = uint64_t;

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  ListenerId AddListener(Listener fn) {
    ListenerId id = nextId_++;
    listeners_.push_back({id, std::make_shared<Listener>(std::move(fn))});
    return id;
  }
  void RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }
  /// Calls every listener in the order added. Listeners added during the call wait for the
  /// next one; listeners removed during the call are skipped.
  void Raise(Args... args) {
    std::vector<Entry> snapshot = listeners_;
    for (const Entry& e : snapshot) {
      bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                    [&](const Entry& l) { return l.id == e.id; });
      if (stillThere) (*e.fn)(args...);
    }
  }

 private:
  struct Entry {
    ListenerId id;
    std::shared_ptr<Listener> fn;
  };
  std::vector<Entry> listeners_;
  ListenerId nextId_ = 1;
};

}  // namespace rt
