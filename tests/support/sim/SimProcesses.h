// Simulated program starts. Every start is recorded with its application and
// command line; a program runs to its end at once. Two tools act on the
// simulated machine: "PowerCfg -h on|off" switches hibernation and
// cmd's "/c mklink /d "link" "target"" makes a directory link ("/j" instead
// of "/d" a junction); cmd also knows "/c exit N". Any program can be made
// to fail to start, and the application must exist as a file in the
// simulated file system.
#pragma once

#include <map>
#include <vector>

#include "platform/Processes.h"
#include "sim/Journal.h"
#include "sim/SimFileSystem.h"

namespace sim {

class SimProcesses final : public platform::Processes {
 public:
  SimProcesses(SimFileSystem& files, Journal& journal) : files_(files), journal_(journal) {}

  struct Start {
    String application;
    String commandLine;
    std::uint32_t flags;
  };
  const std::vector<Start>& Starts() const { return starts_; }
  // Starting the program named `program` (file name without ".exe") fails with `error`.
  void FailToStart(const String& program, long error);
  bool HibernationEnabled() const { return hibernationEnabled_; }
  void SetHibernationEnabled(bool enabled) { hibernationEnabled_ = enabled; }
  size_t OpenHandleCount() const { return running_.size(); }

  long CreateProcess(const String& application, const String& commandLine, std::uint32_t flags,
                     ProcessHandle& process) override;
  std::uint32_t WaitForSingleObject(ProcessHandle process, std::uint32_t milliseconds) override;
  long GetExitCodeProcess(ProcessHandle process, std::uint32_t& exitCode) override;
  long CloseHandle(ProcessHandle process) override;

 private:
  struct Ended {
    String commandLine;
    std::uint32_t exitCode;
  };
  std::uint32_t Run(const String& program, const String& commandLine);
  std::uint32_t RunPowerCfg(const std::vector<String>& arguments);
  std::uint32_t RunCmd(const std::vector<String>& arguments);

  SimFileSystem& files_;
  Journal& journal_;
  std::vector<Start> starts_;
  std::map<String, long> failures_;  // by upper-cased program name
  std::map<ProcessHandle, Ended> running_;
  bool hibernationEnabled_ = true;
  std::uintptr_t nextHandle_ = 0x3000;
};

}  // namespace sim
