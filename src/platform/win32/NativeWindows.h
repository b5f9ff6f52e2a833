// <windows.h> for the adapters whose port methods carry Win32 names. The
// header's A/W switching macros would rename those methods (CreateFile into
// CreateFileW and so on), so they are undone here; the adapters call the W
// or A functions by their full names.
#pragma once

#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>
#include <tlhelp32.h>

#undef CreateFile
#undef DeleteFile
#undef MoveFile
#undef MoveFileEx
#undef CreateDirectory
#undef RemoveDirectory
#undef GetFileAttributes
#undef SetFileAttributes
#undef OpenSCManager
#undef OpenService
#undef StartService
#undef CreateProcess
#undef GetSystemDirectory
#undef GetModuleFileName
#undef CreateMutex
#undef GetVersionEx
#undef LookupPrivilegeValue
#undef GetPrivateProfileString
#undef WritePrivateProfileString
#undef LoadImage
#undef ExpandEnvironmentStrings
#undef SetEnvironmentVariable
#undef OutputDebugString
#undef FindFirstFile
#undef FindNextFile
#undef Process32First
#undef Process32Next
#undef PROCESSENTRY32
