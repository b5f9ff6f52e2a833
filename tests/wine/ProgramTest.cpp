// The real Tunara.exe, beside this test program in the build folder.
#include "platform/win32/NativeWindows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The program under test: this test executable's folder plus the program's file name.
std::wstring ProgramPath() {
  wchar_t self[MAX_PATH];
  DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring path(self, length);
  return path.substr(0, path.rfind(L'\\') + 1) + L"Tunara.exe";
}

std::string ManifestOf(const std::wstring& program) {
  // Loaded as a data file, so none of the program's code runs; resource 1 of type 24 holds the
  // manifest text, and a missing module or resource gives an empty string.
  HMODULE module = LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!module) return {};
  std::string text;
  if (HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24 /* RT_MANIFEST */))) {
    const char* data = static_cast<const char*>(LockResource(LoadResource(module, resource)));
    text.assign(data, SizeofResource(module, resource));
  }
  FreeLibrary(module);
  return text;
}

std::wstring VersionString(const std::wstring& program, const wchar_t* name) {
  DWORD ignored = 0;
  // The whole version block is read into a buffer of the reported size; a zero size, a failed read
  // or a name absent from the fixed language block in the query all give an empty string.
  DWORD size = GetFileVersionInfoSizeW(program.c_str(), &ignored);
  std::string block(size, '\0');
  if (!size || !GetFileVersionInfoW(program.c_str(), 0, size, block.data())) return {};
  wchar_t* value = nullptr;
  UINT length = 0;
  std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
  if (!VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &length)) return {};
  return value;
}

// The program's main window, once it is on the screen.
HWND ShownMainWindow(DWORD processId) {
  // Polls up to 300 times with 100 ms sleeps, about 30 s, through every top-level window with the
  // main window's title, keeping only a visible one owned by the started process.
  for (int wait = 0; wait < 300; ++wait) {
    for (HWND window = FindWindowW(nullptr, L"Vexa SSD Brisko"); window;
         window = FindWindowExW(nullptr, window, nullptr, L"Vexa SSD Brisko")) {
      DWORD owner = 0;
      GetWindowThreadProcessId(window, &owner);
      if (owner == processId && IsWindowVisible(window)) return window;
    }
    Sleep(100);
  }
  return nullptr;
}

TEST(Program, ShowsItsMainWindowAndEndsCleanlyWhenItIsClosed) {
  // The path is quoted so a folder name with spaces stays one argument.
  std::wstring commandLine = L"\"" + ProgramPath() + L"\" -debug";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                             &process))
      << "CreateProcess failed with " << GetLastError();
  HWND window = ShownMainWindow(process.dwProcessId);
  EXPECT_NE(window, nullptr) << "no main window appeared";
  // The main window must be both layered and topmost.
  EXPECT_TRUE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYERED);
  EXPECT_TRUE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
  // The window is closed by WM_CLOSE and given 30 s; a process still running counts as a failure
  // and is terminated with code 1, so the exit code check then fails too.
  if (window) PostMessageW(window, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0) {
    ADD_FAILURE() << "the program did not end";
    TerminateProcess(process.hProcess, 1);
  }
  DWORD exitCode = STILL_ACTIVE;
  GetExitCodeProcess(process.hProcess, &exitCode);
  EXPECT_EQ(exitCode, 0u);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

TEST(Program, ManifestAsksForAdministratorRightsAndNamesItsWindowsVersions) {
  std::string manifest = ManifestOf(ProgramPath());
  ASSERT_FALSE(manifest.empty());
  EXPECT_NE(manifest.find("level=\"requireAdministrator\""), std::string::npos);
  EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos);
  // Each of these identifiers must appear somewhere in the manifest text.
  for (const char* os : {"e2011457-1546-43c5-a5fe-008deee3d3f0", "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a"}) {
    EXPECT_NE(manifest.find(os), std::string::npos) << os;
  }
}

TEST(Program, VersionResourceNamesTheProductAndTheProjectsVersion) {
  EXPECT_EQ(VersionString(ProgramPath(), L"ProductName"), L"Vexa SSD Brisko");
  EXPECT_EQ(VersionString(ProgramPath(), L"OriginalFilename"), L"Tunara.exe");
  EXPECT_EQ(VersionString(ProgramPath(), L"CompanyName"), L"Tunara");
  // Both version strings must equal the TUNARA_VERSION macro given to the build, widened with
  // TEXT.
  EXPECT_EQ(VersionString(ProgramPath(), L"ProductVersion"), TEXT(TUNARA_VERSION));
  EXPECT_EQ(VersionString(ProgramPath(), L"FileVersion"), TEXT(TUNARA_VERSION));
}

}  // namespace
