/*
 * Keeps queued input events in one process-wide vector with no lock, appended to on queueing and
 * emptied whole by a swap.
 */
#include <vector>

#include "engine/input/input_events.h"

namespace rt {
namespace {
std::vector<InputEvent>& Queue() {
  static std::vector<InputEvent> queue;
  return queue;
}
}  // namespace

void QueueInputEvent(const InputEvent& event) {
  Queue().push_back(event);
}

std::vector<InputEvent> TakeQueuedInputEvents() {
  std::vector<InputEvent> out;
  out.swap(Queue());
  return out;
}

}  // namespace rt
