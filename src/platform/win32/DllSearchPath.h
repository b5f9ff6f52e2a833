// Keeps DLLs from being loaded out of the current folder, which may be any
// folder the user started us from (a downloads folder holding a planted DLL),
// or out of our own folder by name, where a planted copy of a system DLL
// would be found first. Our own ImageHelper.dll is loaded by its full path.
#pragma once

namespace win32 {

// Drops the current folder from the search path and, where Windows offers
// it, limits loading by name to the system folder.
void RestrictDllSearchPath();

}  // namespace win32
