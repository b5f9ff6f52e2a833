// The folder picker's parts that run without a user: the callback selects the
// initial folder in a real window, and a real item list of a folder named
// outside the ANSI code page comes back as its exact UTF-16 path.
#include "platform/win32/NativeWindows.h"

#include <gtest/gtest.h>

#include <string>

#include "gui/BrowseForFolder.h"
#include "platform/Machine.h"
#include "platform/win32/Win32Machine.h"
#include "platform/win32/Win32Shell.h"

namespace {

// What the probe window was asked to select.
struct Selection {
  int count = 0;
  WPARAM wParam = 0;
  std::wstring path;
};
Selection selection;

LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == BFFM_SETSELECTIONW) {
    ++selection.count;
    selection.wParam = wParam;
    selection.path = reinterpret_cast<const wchar_t*>(lParam);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

class FolderPickerWineTest : public testing::Test {
 protected:
  void SetUp() override { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
  void TearDown() override { CoUninitialize(); }

  win32::Win32Machine machine;
  platform::ScopedMachine installed{machine};
};

TEST_F(FolderPickerWineTest, TheCallbackSelectsTheInitialFolderOnceTheDialogIsInitialised) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = ProbeProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"TunaraBrowseProbe";
  RegisterClassW(&windowClass);
  HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr,
                                windowClass.hInstance, nullptr);
  ASSERT_NE(window, nullptr);
  HWnd dialog = static_cast<HWnd>(reinterpret_cast<std::uintptr_t>(window));
  const String initial = u"C:\\windows\\temp";
  const std::intptr_t data = reinterpret_cast<std::intptr_t>(initial.c_str());

  EXPECT_EQ(BrowseForFolderCallback(dialog, BFFM_SELCHANGED, 0, data), 0);
  EXPECT_EQ(selection.count, 0);
  EXPECT_EQ(BrowseForFolderCallback(dialog, BFFM_INITIALIZED, 0, data), 0);
  EXPECT_EQ(selection.count, 1);
  EXPECT_EQ(selection.wParam, 1u);
  EXPECT_EQ(selection.path, L"C:\\windows\\temp");
  DestroyWindow(window);
}

TEST_F(FolderPickerWineTest, AFolderNamedOutsideTheAnsiCodePageComesBackWhole) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring folder = std::wstring(temp) + L"Tunara \x041A\x044D\x0448 \x2713";
  CreateDirectoryW(folder.c_str(), nullptr);
  PIDLIST_ABSOLUTE pidl = nullptr;
  ASSERT_EQ(SHParseDisplayName(folder.c_str(), nullptr, &pidl, 0, nullptr), S_OK);

  win32::Win32Shell shell;
  ItemIdList item = static_cast<ItemIdList>(reinterpret_cast<std::uintptr_t>(pidl));
  String path;
  EXPECT_TRUE(shell.GetPathFromIDListW(item, path));
  EXPECT_EQ(std::wstring(path.begin(), path.end()), folder);

  // The ANSI call this replaces loses the name.
  char ansi[MAX_PATH] = {};
  SHGetPathFromIDListA(pidl, ansi);
  if (GetACP() != CP_UTF8) {
    EXPECT_NE(std::string(ansi).find('?'), std::string::npos) << ansi;
  }

  shell.CoTaskMemFree(item);
  RemoveDirectoryW(folder.c_str());
}

TEST_F(FolderPickerWineTest, TheDialogItself) {
  GTEST_SKIP() << "SHBrowseForFolderW runs a modal dialog that waits for a user; nothing can choose in it "
                  "headlessly, so its title, flags and answer are checked against the simulated shell";
}

}  // namespace
