// What the machine contract suites need of the Windows they pin down: the
// machine's ports plus a few things the program itself never does (a scratch
// folder, making a directory link, setting an environment variable, knowing
// the code page). Each test tier
// links one implementation: the simulated machine natively, the Win32
// adapters under Wine.
#pragma once

#include <memory>
#include <string>

#include "platform/Machine.h"

class MachineContractTarget {
 public:
  virtual ~MachineContractTarget() = default;
  virtual platform::Machine& machine() = 0;
  // An empty folder of its own for one test, removed with the target.
  virtual String ScratchFolder() = 0;
  // An empty registry key of its own under HKEY_CURRENT_USER (the path below
  // it), removed with the target.
  virtual String ScratchRegistryKey() = 0;
  // Sets a variable of this process's environment, as SetEnvironmentVariableW
  // does; the variables set are removed with the target.
  virtual void SetEnvironmentVariable(const String& name, const String& value) = 0;
  // Makes `link` a directory symbolic link to `target`. False with the reason
  // in `why` when this Windows cannot.
  virtual bool MakeDirectoryLink(const String& link, const String& target, std::string& why) = 0;
  // Whether the ANSI code page is Windows-1252, the one the simulation has.
  virtual bool AnsiCodePageIsWestern() = 0;
  // Whether a read-only file refuses writing and deletion here. False with
  // the reason in `why` when this Windows cannot enforce it.
  virtual bool EnforcesReadOnlyFiles(std::string& why) = 0;
  // Whether the shell fails a copy from a wildcard in a missing folder, as
  // Windows does. False with the reason in `why` when this shell does not.
  virtual bool ShellFailsOnMissingWildcardFolders(std::string& why) = 0;
  // Whether a path on a drive letter without a drive fails as a missing path
  // (ERROR_PATH_NOT_FOUND), as on Windows. False with the reason in `why`
  // where it fails with another error.
  virtual bool ReportsMissingDrivesAsMissingPaths(std::string& why) = 0;
};

std::unique_ptr<MachineContractTarget> MakeMachineContractTarget();
