/*
 * Walks the tool-help process snapshot in order: CreateProcessSnapshot, then Process32First, then
 * Process32Next until it fails, then CloseHandle. Each entry call copies only the process ID and
 * the executable name into the portable record and returns a Win32 error code. The end of the list
 * surfaces as an error status, ERROR_NO_MORE_FILES.
 */
#include "platform/win32/Win32ProcessList.h"

#include "platform/win32/NativeWindows.h"

#include <cwchar>

#include "platform/win32/WideText.h"

namespace win32 {
namespace {

HANDLE Native(SnapshotHandle snapshot) { return reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(snapshot)); }

long Fill(BOOL found, const PROCESSENTRY32W& native, platform::ProcessEntry& entry) {
  // On failure the portable entry is left unchanged.
  if (!found) return static_cast<long>(GetLastError());
  entry.processId = native.th32ProcessID;
  // wcsnlen caps the length at MAX_PATH, so a name without a terminator is never read past the
  // array.
  entry.exeFile = FromWide(native.szExeFile, wcsnlen(native.szExeFile, MAX_PATH));
  return ERROR_SUCCESS;
}

// dwSize tells the system which version of the record it fills.
PROCESSENTRY32W EmptyEntry() {
  PROCESSENTRY32W native{};
  native.dwSize = sizeof native;
  return native;
}

}  // namespace

long Win32ProcessList::CreateProcessSnapshot(SnapshotHandle& snapshot) {
  HANDLE native = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  snapshot = static_cast<SnapshotHandle>(reinterpret_cast<ULONG_PTR>(native));
  // The snapshot is stored even when it is INVALID_HANDLE_VALUE, so callers must check the status
  // before using it.
  return native == INVALID_HANDLE_VALUE ? static_cast<long>(GetLastError()) : ERROR_SUCCESS;
}

long Win32ProcessList::Process32First(SnapshotHandle snapshot, platform::ProcessEntry& entry) {
  PROCESSENTRY32W native = EmptyEntry();
  return Fill(Process32FirstW(Native(snapshot), &native), native, entry);
}

long Win32ProcessList::Process32Next(SnapshotHandle snapshot, platform::ProcessEntry& entry) {
  PROCESSENTRY32W native = EmptyEntry();
  return Fill(Process32NextW(Native(snapshot), &native), native, entry);
}

long Win32ProcessList::CloseHandle(SnapshotHandle snapshot) {
  return ::CloseHandle(Native(snapshot)) ? ERROR_SUCCESS : static_cast<long>(GetLastError());
}

}  // namespace win32
