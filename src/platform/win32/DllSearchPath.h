// Keeps DLLs from being loaded out of the current folder, which may be any
// folder the user started us from (a downloads folder holding a planted DLL).
#pragma once

namespace win32 {

// Drops the current folder from the search path and, where Windows offers
// it, limits loading to the system folder and our own folder.
void RestrictDllSearchPath();

}  // namespace win32
