#pragma once
// Whether the services are waiting on a real server right now. A headless run steps simulated
// time as fast as it can; while a real server is being waited for, that would burn through
// hours of game time in a few seconds of wall clock, so the run paces itself instead.

namespace rt {

/// HTTP requests sent to real servers and not yet answered, failed or given up. Thread-safe.
int NetworkRequestsInFlight();

}  // namespace rt
