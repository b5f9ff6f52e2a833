// The system colours the skinned controls draw with, read from Windows each
// time so a changed colour scheme shows at the next paint.
#pragma once

#include "framework/Color.h"

namespace gs {

// The colour Windows gives disabled text.
TColor SystemGrayTextColor();

}  // namespace gs
