// The classes of the layer's controls and dialogs.
#include "../core/window.h"

namespace platform {

void RegisterSystemClasses() {}

}  // namespace platform
