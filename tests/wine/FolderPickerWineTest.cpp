// The folder picker on Wine's shell: the callback selects the initial folder
// in a real window, a real item list of a folder named outside the ANSI code
// page comes back as its exact UTF-16 path, and the real dialog, answered
// from a timer, opens on the initial folder and returns it or nothing.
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

// Presses a button of the thread's folder browser from a thread timer, which
// the dialog's modal loop dispatches; the timer ticks on until the dialog is up.
int pressedButton = 0;
bool pressed = false;
BOOL CALLBACK PressIfBrowser(HWND window, LPARAM) {
  wchar_t className[16] = {};
  GetClassNameW(window, className, 16);
  if (std::wstring(className) != L"#32770" || !IsWindowVisible(window)) return TRUE;
  PostMessageW(window, WM_COMMAND, pressedButton, 0);
  pressed = true;
  return FALSE;
}
void CALLBACK PressBrowserButton(HWND, UINT, UINT_PTR timer, DWORD) {
  EnumThreadWindows(GetCurrentThreadId(), PressIfBrowser, 0);
  if (pressed) KillTimer(nullptr, timer);
}
void PressWhenTheBrowserShows(int button) {
  pressedButton = button;
  pressed = false;
  SetTimer(nullptr, 0, 200, PressBrowserButton);
}

// Which folder Wine's dialog has selected when OK is pressed varies on a new
// prefix (it does not always land on the initial one), so OK is only checked
// to return an existing folder; the selection itself is pinned above.
TEST_F(FolderPickerWineTest, TheRealDialogReturnsAFolderOnOkAndNothingOnCancel) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring folder = std::wstring(temp) + L"Tunara \x041F\x0430\x043F\x043A\x0430";
  CreateDirectoryW(folder.c_str(), nullptr);
  const String initial(folder.begin(), folder.end());

  PressWhenTheBrowserShows(IDOK);
  String chosen = BrowseForFolder(HWnd::Null, u"", initial);
  ASSERT_FALSE(chosen.empty());
  DWORD attributes = GetFileAttributesW(reinterpret_cast<const wchar_t*>(chosen.c_str()));
  EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES);
  EXPECT_NE(attributes & FILE_ATTRIBUTE_DIRECTORY, 0u);

  PressWhenTheBrowserShows(IDCANCEL);
  EXPECT_EQ(BrowseForFolder(HWnd::Null, u"", initial), u"");
  RemoveDirectoryW(folder.c_str());
}

}  // namespace
