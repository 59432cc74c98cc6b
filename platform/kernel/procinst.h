// Procedure instances as tests see them.
#pragma once

namespace platform {

// The instances made with MakeProcInstance and not yet freed.
int LiveProcInstanceCount();

}  // namespace platform
