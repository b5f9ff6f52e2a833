// Switching a Windows service on or off for good: a stopped service is also
// disabled, a started one set to start automatically.
#pragma once

#include "platform/Text.h"

// Reports nothing and always returns 0: callers read the state back. Pauses
// one second in every case, the only wait for the service to settle.
int SetServiceRunning(const String& serviceName, bool run);
