#include "app/quit_signal.h"

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>

namespace app {
namespace {

std::atomic<int> pending{0};
static_assert(std::atomic<int>::is_always_lock_free, "the handler may only touch lock-free data");

void OnQuitSignal(int sig) {
  int none = 0;
  // The first signal asks; a second one means the run is not listening, so end it now.
  if (!pending.compare_exchange_strong(none, sig)) _exit(128 + sig);
}

}  // namespace

void InstallQuitSignals() {
  // Belt and braces: SDL also reads this to keep away from the signals altogether.
  setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
  struct sigaction action = {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int PendingQuitSignal() {
  return pending.load();
}

int QuitSignalExitCode() {
  const int sig = pending.load();
  return sig == 0 ? 0 : 128 + sig;
}

void ClearQuitSignal() {
  pending.store(0);
}

}  // namespace app
