// The resources of the system's stock icons (IDI_APPLICATION, IDI_HAND,
// IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK), in the order of their ids.
#pragma once

#include <span>

#include "win16/rc.h"

namespace platform::gdi {

// Their rows name the sixteen colours of SixteenColour, not the VGA colours
// of a program's icons.
std::span<const RcIcon> StockIconResources();

}  // namespace platform::gdi
