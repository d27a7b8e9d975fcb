#pragma once
// Counts rendered frames so renderers can tell whether they were drawn in the latest one.

#include <cstdint>

namespace rt {

class RenderFrame {
 public:
  /// The number of the render in progress (or the last begun), from 1; 0 before any.
  static uint64_t Current();
  /// The number of the last render that finished; 0 before any.
  static uint64_t Completed();
  static void Begin();
  static void End();
};

}  // namespace rt
