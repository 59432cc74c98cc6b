// Windows hooks as tests see them.
#pragma once

namespace platform {

// The hooks set with SetWindowsHook and not yet removed.
int LiveHookCount();

}  // namespace platform
