// The engine's hooks for errors, exceptions and compilation. Ours record the event if an enabled
// span asks for it, and always hand it on to the hook that was there before.
#pragma once

namespace kestrune {

void install_event_hooks();
void uninstall_event_hooks();

}  // namespace kestrune
