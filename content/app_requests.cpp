#include "content/app_requests.h"

namespace content {
namespace {

// Main thread only: buttons and the frame loop both run there.
bool gQuitRequested = false;

}  // namespace

void RequestQuit() {
  gQuitRequested = true;
}

bool TakeQuitRequest() {
  const bool requested = gQuitRequested;
  gQuitRequested = false;
  return requested;
}

}  // namespace content
