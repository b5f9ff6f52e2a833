// The simulated shell: file operations on the simulated file system with the
// shell's semantics (see SimFileSystem), recorded with their flags and
// progress title; and special folders by CSIDL. Without FOF_NOCONFIRMMKDIR
// the real shell would ask before creating a destination folder; the
// simulation has nobody to ask, so it refuses. Opening a file with
// ShellExecuteW is recorded and opens nothing: it succeeds (42) unless a test
// made it fail or the file is a full path that is not there (SE_ERR_FNF);
// other names (a program on the search path, a web address) count as found.
// The folder browser records
// what it was asked, tells its callback that it is initialised, and answers
// with the folder a test chose, an item without a path, or a cancel.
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

  struct Execution {
    HWnd owner;
    String operation;
    String file;
    String parameters;
    String directory;
    int showCommand;
  };
  const std::vector<Execution>& Executions() const { return executions_; }
  // Every following ShellExecuteW answers `result` (0 lets them succeed again).
  void FailExecutions(std::intptr_t result) { forcedExecutionResult_ = result; }

  // The dialog window the browser's callback is told about.
  static constexpr HWnd BrowseDialog = static_cast<HWnd>(0xB00F);
  struct Browse {
    HWnd owner;
    String title;
    std::uint32_t flags;
    // The callback data read as a string, as the initial folder is passed.
    String initialFolder;
  };
  const std::vector<Browse>& Browses() const { return browses_; }
  // The next browses answer with `path` (a file-system folder), with an item
  // that has no file-system path (std::nullopt), or are cancelled.
  void ChooseInBrowser(std::optional<String> path) { browseAnswer_ = BrowseAnswer{std::move(path)}; }
  void CancelBrowser() { browseAnswer_.reset(); }
  // Item lists handed out by the browser and not yet freed.
  int LiveItemLists() const { return static_cast<int>(itemLists_.size()); }

  int FileOperation(std::uint32_t function, const char16_t* from, const char16_t* to, std::uint16_t flags,
                    const String& progressTitle) override;
  std::intptr_t ShellExecuteW(HWnd owner, const String& operation, const String& file, const String& parameters,
                             const String& directory, int showCommand) override;
  long GetFolderPath(int folder, std::uint32_t type, AnsiString& path) override;
  long GetFolderPathW(int folder, std::uint32_t type, String& path) override;
  ItemIdList BrowseForFolder(HWnd owner, const String& title, std::uint32_t flags, platform::BrowseCallback callback,
                             std::intptr_t data) override;
  bool GetPathFromIDListW(ItemIdList item, String& path) override;
  void CoTaskMemFree(ItemIdList item) override;

 private:
  struct BrowseAnswer {
    std::optional<String> path;
  };

  SimFileSystem& files_;
  std::vector<Operation> operations_;
  std::map<int, String> folders_;
  int forcedResult_ = 0;
  std::vector<Execution> executions_;
  std::intptr_t forcedExecutionResult_ = 0;
  std::vector<Browse> browses_;
  std::optional<BrowseAnswer> browseAnswer_;
  std::map<std::uintptr_t, std::optional<String>> itemLists_;
  std::uintptr_t nextItemList_ = 0x1000;
};

}  // namespace sim
