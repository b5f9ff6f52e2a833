// The power-plan binding against Wine's own libraries. Wine's power-profile
// library lacks several of the functions, so the binding must give up cleanly.
#include <gtest/gtest.h>

#include <iostream>

#include "platform/win32/Win32Modules.h"
#include "platform/win32/Win32System.h"
#include "system/PowerMgr.h"

namespace {

using rude::VistaPowerManage;

// The entry points `modules` cannot find, named "library!function".
std::string MissingEntryPoints(platform::Modules& modules) {
  std::string missing;
  for (const VistaPowerManage::EntryPoint& entry : VistaPowerManage::EntryPoints()) {
    String path = win32::Win32System().GetSystemDirectory() + u"\\" + VistaPowerManage::LibraryFileName(entry.library);
    HModule library = modules.LoadModule(path);
    if (library == HModule::Null || modules.FindExport(library, entry.name) == nullptr) {
      missing += TextToUtf8(VistaPowerManage::LibraryFileName(entry.library)) + "!" + entry.name + " ";
    }
    if (library != HModule::Null) modules.ReleaseModule(library);
  }
  return missing;
}

TEST(PowerMgrUnderWine, IsNotLoadedWhereThePowerProfileLibraryLacksEntryPoints) {
  win32::Win32Modules modules;
  std::string missing = MissingEntryPoints(modules);
  std::cout << "entry points Wine lacks: " << (missing.empty() ? "none" : missing) << "\n";

  VistaPowerManage power(modules, win32::Win32System().GetSystemDirectory());
  EXPECT_EQ(power.IsLoaded(), missing.empty());
  EXPECT_FALSE(missing.empty()) << "Wine now has every power-plan function; the binding would be loaded";
}

}  // namespace
