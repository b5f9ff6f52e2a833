// Start-up of the real Tunara.exe and of the process-wide safeguards it sets.
#include "platform/win32/NativeWindows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/win32/DllSearchPath.h"

namespace {

// Joins a file name to this executable's folder, everything up to and including the last backslash
// of its path.
std::wstring BesideThisProgram(const wchar_t* name) {
  wchar_t self[MAX_PATH];
  DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring path(self, length);
  return path.substr(0, path.rfind(L'\\') + 1) + name;
}

std::string Contents(const std::wstring& path) {
  std::ifstream file(std::filesystem::path(path), std::ios::binary);
  // Reads the whole file as bytes; a missing file gives an empty string.
  return std::string(std::istreambuf_iterator<char>(file), {});
}

TEST(Startup, ASecondStartEndsAtOnceWithExitCodeZeroAndLeavesTheMarkerAlone) {
  // Owning the instance mutex makes the started program a second instance; if the mutex already
  // existed another instance is running and the test stops.
  HANDLE running = CreateMutexW(nullptr, TRUE, L"VEXA_GAMING_QUILLON_TOOL_3835");
  ASSERT_NE(running, nullptr);
  ASSERT_NE(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS)) << "another Tunara is running";
  std::wstring marker = BesideThisProgram(L"Z2E.flag");
  // The marker is written before the start and must read the same afterwards.
  std::ofstream(std::filesystem::path(marker), std::ios::binary) << "optimized";

  // "-default" would restore every default and clear the marker in a first instance.
  std::wstring commandLine = L"\"" + BesideThisProgram(L"Tunara.exe") + L"\" -default";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                             &process));
  // The second start must end within 20 s, with exit code 0.
  EXPECT_EQ(WaitForSingleObject(process.hProcess, 20000), WAIT_OBJECT_0);
  DWORD exitCode = STILL_ACTIVE;
  GetExitCodeProcess(process.hProcess, &exitCode);
  EXPECT_EQ(exitCode, 0u);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);

  EXPECT_EQ(Contents(marker), "optimized");
  DeleteFileW(marker.c_str());
  // Closing the mutex lets later starts run as a first instance.
  CloseHandle(running);
}

// Whether `name` loads here; let go of again at once.
bool Loads(const std::wstring& name) {
  // The library is freed at once, so each check loads it afresh.
  HMODULE library = LoadLibraryW(name.c_str());
  if (library) FreeLibrary(library);
  return library != nullptr;
}

TEST(Startup, OnceTheSearchPathIsRestrictedLibrariesLoadByNameOnlyFromTheSystemFolder) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  std::wstring folder = std::wstring(temp) + L"TunaraDllProbe";
  CreateDirectoryW(folder.c_str(), nullptr);
  std::wstring planted = folder + L"\\tunaraprobe.dll";
  // A copy of the probe DLL under another name goes into a temporary folder that then becomes the
  // current directory.
  ASSERT_TRUE(CopyFileW(BesideThisProgram(L"probe_library.dll").c_str(), planted.c_str(), FALSE));
  wchar_t previous[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, previous);
  SetCurrentDirectoryW(folder.c_str());

  // Found in the current folder and beside the program before, as Windows
  // searches by default.
  EXPECT_TRUE(Loads(L"tunaraprobe.dll"));
  EXPECT_TRUE(Loads(L"probe_library.dll"));

  // After the restriction neither the current folder nor the program's folder is searched by name,
  // while system libraries and full paths still load.
  win32::RestrictDllSearchPath();
  EXPECT_FALSE(Loads(L"tunaraprobe.dll")) << "from the current folder";
  EXPECT_FALSE(Loads(L"probe_library.dll")) << "from beside the program";
  EXPECT_TRUE(Loads(L"version.dll")) << "from the system folder";
  EXPECT_TRUE(Loads(BesideThisProgram(L"ImageHelper.dll"))) << "by its full path, as the image converter loads it";

  // Restores the previous current directory and removes the planted copy and its folder.
  SetCurrentDirectoryW(previous);
  DeleteFileW(planted.c_str());
  RemoveDirectoryW(folder.c_str());
}

}  // namespace
