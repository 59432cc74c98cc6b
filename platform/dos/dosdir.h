// Directory searches as tests see them.
#pragma once

namespace platform {

// The searches begun with _dos_findfirst and not yet ended.
int LiveSearchCount();

}  // namespace platform
