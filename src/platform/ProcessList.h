// Port: the programs running now, shaped like CreateToolhelp32Snapshot with
// TH32CS_SNAPPROCESS, Process32FirstW, Process32NextW and CloseHandle. The
// snapshot is the list at the moment it was taken. Calls return the Win32
// error code, ERROR_SUCCESS when they succeeded.
#pragma once

#include <cstdint>

#include "platform/Handles.h"
#include "platform/Text.h"

namespace platform {

// The two fields of PROCESSENTRY32W the program reads.
struct ProcessEntry {
  std::uint32_t processId = 0;
  String exeFile;  // the executable's file name, without its folder
};

class ProcessList {
 public:
  virtual ~ProcessList() = default;

  virtual long CreateProcessSnapshot(SnapshotHandle& snapshot) = 0;
  // The first, or the next, process of the snapshot; ERROR_NO_MORE_FILES
  // past the last one.
  virtual long Process32First(SnapshotHandle snapshot, ProcessEntry& entry) = 0;
  virtual long Process32Next(SnapshotHandle snapshot, ProcessEntry& entry) = 0;
  virtual long CloseHandle(SnapshotHandle snapshot) = 0;
};

}  // namespace platform
