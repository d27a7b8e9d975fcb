#include "engine/core/assert.h"

#include <cstdio>
#include <cstdlib>

namespace rt::detail {

void AssertFailed(const char* condition, const char* message, const char* file, int line) {
  // Straight to stderr: the log may be the very thing whose rule was broken.
  std::fprintf(stderr, "%s:%d: runtime rule broken: %s (%s)\n", file, line, message, condition);
  std::fflush(stderr);
  std::abort();
}

}  // namespace rt::detail
