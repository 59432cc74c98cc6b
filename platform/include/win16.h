// The one header of the platform layer that the saver's code includes: the
// Windows 3.1 API (USER, GDI, KERNEL, the dialog manager) and the parts of
// its C run-time library that Windows programs used.
#pragma once

#include "win16/controls.h"
#include "win16/crt.h"
#include "win16/gdi.h"
#include "win16/kernel.h"
#include "win16/types.h"
#include "win16/user.h"
