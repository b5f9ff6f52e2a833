/*
 * Tests for the "Cache" value under the current user's User Shell Folders key. SetIECacheDir
 * writes a moved folder as REG_SZ and the default folder, IEDefaultCacheBase plus IECacheSuffix,
 * as REG_EXPAND_SZ. ReadIECacheDir reports whether the key opened and which folder it holds.
 */
#include "browser/IECache.h"

#include "platform/WindowsConstants.h"
#include "sim/SimMachineTest.h"
#include "system/OperationError.h"

namespace {

const String ShellFolders = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

using IECacheTest = SimMachineTest;

TEST_F(IECacheTest, AMovedFolderIsAPlainStringAndTheRestoredDefaultExpandable) {
  sim::SimRegistry& registry = machine_.simRegistry();
  const String byDefault = String(IEDefaultCacheBase) + IECacheSuffix;
  registry.PutString(HKEY_CURRENT_USER, ShellFolders, u"Cache", byDefault, REG_EXPAND_SZ);
  EXPECT_EQ(ReadIECacheDir().folder, byDefault);

  const String moved = u"R:\\ZtRamdiskRamdisk\\Opti\\Cache\\IE\\Temporary Internet Files";
  SetIECacheDir(moved);
  auto value = registry.FindValue(HKEY_CURRENT_USER, ShellFolders, u"Cache");
  ASSERT_TRUE(value);
  EXPECT_EQ(value->type, REG_SZ);
  IECacheState state = ReadIECacheDir();
  EXPECT_TRUE(state.keyOpened);
  EXPECT_EQ(state.folder, moved);

  SetIECacheDir(byDefault);
  // The default is read back unexpanded, with %USERPROFILE% still in it.
  EXPECT_EQ(ReadIECacheDir().folder, u"%USERPROFILE%\\AppData\\Local\\Microsoft\\Windows\\Temporary Internet Files");
  EXPECT_EQ(registry.FindValue(HKEY_CURRENT_USER, ShellFolders, u"Cache")->type, REG_EXPAND_SZ);
}

TEST_F(IECacheTest, AMissingKeyIsNeverCreatedAndAnOddTypeRaisesTheReadError) {
  // A write with no key present creates nothing, and a read then reports the key as not opened.
  SetIECacheDir(u"R:\\IE");
  EXPECT_FALSE(machine_.simRegistry().KeyExists(HKEY_CURRENT_USER, ShellFolders));
  EXPECT_FALSE(ReadIECacheDir().keyOpened);

  // A DWORD stored as Cache makes reading throw instead of giving a folder.
  machine_.simRegistry().PutDword(HKEY_CURRENT_USER, ShellFolders, u"Cache", 7);
  EXPECT_THROW(ReadIECacheDir(), OperationError);
}

}  // namespace
