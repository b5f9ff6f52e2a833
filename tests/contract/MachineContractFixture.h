// The fixture of the machine contract suites: a target, its machine installed
// as the process's machine, a scratch folder, and file helpers that go
// through the file-system port itself.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "contract/MachineContract.h"
#include "platform/HandleOwner.h"
#include "platform/WindowsConstants.h"

class MachineContractFixture : public testing::Test {
 protected:
  void SetUp() override {
    target_ = MakeMachineContractTarget();
    installed_.emplace(target_->machine());
    scratch_ = target_->ScratchFolder();
  }
  void TearDown() override { installed_.reset(); }

  platform::Machine& machine() { return target_->machine(); }
  platform::FileSystem& files() { return machine().fileSystem(); }
  String At(std::u16string_view name) const { return scratch_ + u"\\" + String(name); }

  // Creates or replaces a file with `contents`.
  void Write(const String& path, std::string_view contents) {
    platform::HandleOwner<FileHandle, FileHandle::Invalid> file([this](FileHandle h) { files().CloseHandle(h); });
    files().CreateFile(path, GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, file.Receive());
    ASSERT_TRUE(file.IsValid()) << TextToUtf8(path);
    std::uint32_t written = 0;
    ASSERT_EQ(files().WriteFile(file.Get(), reinterpret_cast<const std::uint8_t*>(contents.data()),
                                static_cast<std::uint32_t>(contents.size()), written),
              ERROR_SUCCESS);
    EXPECT_EQ(written, contents.size());
  }

  // The whole file, or nothing if it cannot be opened.
  std::optional<std::string> Read(const String& path) {
    platform::HandleOwner<FileHandle, FileHandle::Invalid> file([this](FileHandle h) { files().CloseHandle(h); });
    files().CreateFile(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, file.Receive());
    if (!file.IsValid()) return std::nullopt;
    std::string contents;
    std::uint8_t chunk[256];
    std::uint32_t read = 0;
    while (files().ReadFile(file.Get(), chunk, sizeof chunk, read) == ERROR_SUCCESS && read > 0) {
      contents.append(reinterpret_cast<const char*>(chunk), read);
    }
    return contents;
  }

  void MakeFolder(const String& path) { ASSERT_EQ(files().CreateDirectory(path), ERROR_SUCCESS) << TextToUtf8(path); }

  bool Exists(const String& path) { return files().GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES; }

  std::unique_ptr<MachineContractTarget> target_;
  std::optional<platform::ScopedMachine> installed_;
  String scratch_;
};
