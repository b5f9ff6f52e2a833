// The simulated shell: file operations on the simulated file system with the
// shell's semantics (see SimFileSystem), recorded with their flags and
// progress title; and special folders by CSIDL. Without FOF_NOCONFIRMMKDIR
// the real shell would ask before creating a destination folder; the
// simulation has nobody to ask, so it refuses.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "platform/Shell.h"
#include "sim/SimFileSystem.h"

namespace sim {

class SimShell final : public platform::Shell {
 public:
  // CSIDL_SYSTEM is C:\Windows\system32; CSIDL_APPDATA and CSIDL_LOCAL_APPDATA
  // are the user's Roaming and Local folders under C:\Users\Tunara\AppData.
  explicit SimShell(SimFileSystem& files);

  struct Operation {
    std::uint32_t function;
    std::vector<String> from;
    std::optional<std::vector<String>> to;
    std::uint16_t flags;
    String progressTitle;
  };
  const std::vector<Operation>& Operations() const { return operations_; }
  // Every following file operation fails with `result` (0 lets them work again).
  void FailFileOperations(int result) { forcedResult_ = result; }
  void SetFolder(int csidl, const String& path) { folders_[csidl] = path; }

  int FileOperation(std::uint32_t function, const char16_t* from, const char16_t* to, std::uint16_t flags,
                    const String& progressTitle) override;
  long GetFolderPath(int folder, std::uint32_t type, AnsiString& path) override;
  long GetFolderPathW(int folder, std::uint32_t type, String& path) override;

 private:
  SimFileSystem& files_;
  std::vector<Operation> operations_;
  std::map<int, String> folders_;
  int forcedResult_ = 0;
};

}  // namespace sim
