#pragma once
// Ctrl-C and SIGTERM end every kind of run the way the player's Quit does: the run loop sees
// the request, the game gets its pause and quit calls, the stores close, and the process exits
// 128 + the signal number. A second signal ends the process at once.

namespace app {

/// Installs the handlers. Call first thing in main, before anything starts SDL: SDL leaves a
/// handler it did not install alone, so the signals never become a window-only quit event.
void InstallQuitSignals();

/// The signal that asked the game to quit, or 0.
int PendingQuitSignal();

/// 128 + the pending signal (130 for SIGINT, 143 for SIGTERM); 0 when none is pending.
int QuitSignalExitCode();

/// Forgets a pending signal (tests).
void ClearQuitSignal();

}  // namespace app
