#pragma once

#include <chrono>
#include <memory>

#include "platform/host_reader.hpp"
#include "structs/system.hpp"

namespace kestrune {

// Listing the disks can hang, so a detached thread does it, sharing the reader once this thread is
// done with it. The description goes without disks when they take longer than `disk_timeout`.
SystemStats describe_host(const std::shared_ptr<HostReader>& host,
                          std::chrono::milliseconds disk_timeout);

// The host-description worker: fills SYSTEM_STATS and ends.
void host_description_worker();

}  // namespace kestrune
