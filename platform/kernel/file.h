// Files as other areas of the layer and tests see them.
#pragma once

namespace platform {

// The files opened with _lopen or OpenFile and not yet closed.
int LiveFileCount();

}  // namespace platform
