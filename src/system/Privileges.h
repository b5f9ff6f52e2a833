// Privileges of our own process token and the restart of Windows, which
// needs the shutdown privilege for the moment of the request.
#pragma once

#include <cstdint>

#include "platform/Text.h"

bool IsWindowsNT();

// An empty `systemName` means the local system. True when the adjustment
// succeeded for the privilege, so one our token does not hold is a failure.
bool EnablePrivilege(const String& name, const String& systemName = String());
bool DisablePrivilege(const String& name, const String& systemName = String());

// `forceMode` 0 asks politely, 1 forces applications to close, anything else
// forces only hung ones. True when Windows accepted the request.
bool RestartWindows(int forceMode, std::uint32_t reason);
