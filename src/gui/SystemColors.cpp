/*
 * Reads the disabled-text colour from the platform's window system on every call.
 */
#include "gui/SystemColors.h"

#include "platform/Machine.h"
#include "platform/WindowsConstants.h"

namespace gs {

TColor SystemGrayTextColor() { return platform::TheMachine().windowSystem().GetSysColor(COLOR_GRAYTEXT); }

}  // namespace gs
