// The simulated file system: drives holding folders, files with contents and
// attributes, and directory symbolic links (reparse points with a target).
// Names compare without case; folders list their entries in NTFS's sorted
// order. Paths through a link reach its target; calls on the link's own path
// act on the link. Open handles keep their file: deleting or moving a file in
// use is refused (whatever its sharing allows, so no handle ever outlives its
// file), and opening it again must agree with the handles already open.
// It also carries what the shell and the mklink command do to files, for the
// simulated shell and processes.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace sim {

class SimFileSystem final : public platform::FileSystem {
 public:
  // Drive C: exists and is empty.
  SimFileSystem();
  ~SimFileSystem() override;

  // Set-up and inspection for tests. Making a folder or file creates the
  // folders above it.
  void AddDrive(char16_t letter);
  void MakeFolder(const String& path);
  void PutFile(const String& path, std::string contents, std::uint32_t attributes = 0x20 /* ARCHIVE */);
  bool Exists(const String& path) const;
  std::optional<std::string> FileContents(const String& path) const;
  // The target of the directory link at `path`, if it is one.
  std::optional<String> LinkTarget(const String& path) const;
  // The names in a folder, in listing order; empty if it is not a folder.
  std::vector<String> List(const String& folder) const;

  // What the shell does with FOF_NOCONFIRMATION (Win32 error codes; 0 is
  // success). A source whose last part holds wildcards stands for the
  // matching entries of its folder. Copies merge into existing folders and
  // replace existing files; `makeFolders` lets a copy create its missing
  // destination folders. Deleting a link deletes the link, not its target.
  long ShellCopy(const String& from, const String& to, bool makeFolders);
  long ShellDelete(const String& path);
  long ShellRename(const String& from, const String& to);
  // What "mklink /d link target" does: the target need not exist.
  long MakeDirectoryLink(const String& link, const String& target);
  // The link at `link` answers FSCTL_GET_REPARSE_POINT with `record`, as it
  // is, instead of the record mklink stores; false when it is no link.
  bool SetReparseRecord(const String& link, std::vector<std::uint8_t> record);

  long CreateFile(const String& path, std::uint32_t access, std::uint32_t share, std::uint32_t disposition,
                  std::uint32_t flagsAndAttributes, FileHandle& result) override;
  long ReadFile(FileHandle file, std::uint8_t* buffer, std::uint32_t size, std::uint32_t& read) override;
  long WriteFile(FileHandle file, const std::uint8_t* data, std::uint32_t size, std::uint32_t& written) override;
  long CloseHandle(FileHandle file) override;
  std::uint32_t GetFileAttributes(const String& path) override;
  long SetFileAttributes(const String& path, std::uint32_t attributes) override;
  long DeleteFile(const String& path) override;
  long MoveFile(const String& from, const String& to) override;
  long MoveFileEx(const String& from, const String& to, std::uint32_t flags) override;
  long CreateDirectory(const String& path) override;
  long RemoveDirectory(const String& path) override;
  // Answers FSCTL_GET_REPARSE_POINT on a handle opened on a link itself with
  // a symbolic-link record whose path buffer holds the print name first, then
  // the substitute name, without terminating zeros, as mklink stores them
  // (or with the record given to SetReparseRecord).
  long DeviceIoControl(FileHandle file, std::uint32_t code, const std::uint8_t* input, std::uint32_t inputSize,
                       std::uint8_t* output, std::uint32_t outputSize, std::uint32_t& returned) override;
  // Lists what matches when the search starts, "." and ".." first below a
  // drive's root, then the entries in listing order.
  long FindFirstFile(const String& pattern, FindHandle& handle, platform::FindData& data) override;
  long FindNextFile(FindHandle handle, platform::FindData& data) override;
  long FindClose(FindHandle handle) override;

  size_t OpenHandleCount() const { return handles_.size() + searches_.size(); }

 private:
  struct Node;
  struct Place {
    Node* parent = nullptr;  // the folder holding the entry; null for a drive's root
    Node* node = nullptr;    // the entry itself, null if missing
    String name;
  };
  struct OpenFile {
    Node* node;
    std::uint32_t access;
    std::uint32_t share;
    std::uint64_t position = 0;
  };

  // Finds the entry a full path names, through links on the way but not at
  // its end. ERROR_PATH_NOT_FOUND when a folder on the way is missing.
  long Locate(const String& path, Place& place, int depth = 0) const;
  // The folder an entry stands for: itself, or a link's target folder.
  Node* FolderBehind(Node* node, int depth = 0) const;
  Node& MakeFolders(const String& path);
  bool InUse(const Node& node) const;
  bool SharingAllows(const Node& node, std::uint32_t access, std::uint32_t share) const;
  std::unique_ptr<Node> Detach(Node& parent, const Node& child);
  long CopyInto(const Node& source, Node& folder, const String& name, int depth = 0);
  long Matches(const String& pattern, Node*& folder, std::vector<Node*>& entries) const;

  std::map<char16_t, std::unique_ptr<Node>> drives_;
  std::map<FileHandle, OpenFile> handles_;
  struct Search {
    std::vector<platform::FindData> found;
    size_t next = 0;
  };
  std::map<FindHandle, Search> searches_;
  std::uintptr_t nextHandle_ = 0x100;
};

}  // namespace sim
