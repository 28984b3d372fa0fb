// The lifetime of the monitor's threads. Only for the PHP thread.
#pragma once

namespace kestrune {

// Starts whichever workers this process doesn't have; cheap when it has them all. A worker whose
// thread can't be created is tried again at the next call.
void start_monitor_workers();

// Returns once both sampling workers have ended. Never waits for the host description.
void stop_monitor_workers();

}  // namespace kestrune
