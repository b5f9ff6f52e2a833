/*
 * Reads the primary screen's width and height from the window system's metrics on each call.
 */
#include "framework/Screen.h"

#include "platform/Machine.h"
#include "platform/WindowsConstants.h"

int ScreenWidth() { return platform::TheMachine().windowSystem().GetSystemMetrics(SM_CXSCREEN); }

int ScreenHeight() { return platform::TheMachine().windowSystem().GetSystemMetrics(SM_CYSCREEN); }
