// Start-up to the first composed frame: Tunara.exe against a minimal
// program that decodes one 780 x 620 PNG and shows it as a layered window
// (minimal_layered_window.exe), both beside this program, taking turns.
// A start ends when a visible layered window of the new process exists: a
// layered window shows nothing before its first image is pushed, and both
// programs push it when they show the window. The process is then asked to
// close and awaited, so the next start finds no instance running.
//
// Usage: startup_timing [ROUNDS]. Prints each program's median over the
// rounds and the ratio of the medians.
#include "platform/win32/NativeWindows.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Search {
  DWORD processId;
  HWND found;
};

BOOL CALLBACK FindShownLayeredWindow(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<Search*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == search->processId && IsWindowVisible(window) &&
      (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYERED)) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

std::wstring Folder() {
  wchar_t self[MAX_PATH];
  DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring path(self, length);
  return path.substr(0, path.rfind(L'\\') + 1);
}

// Milliseconds from CreateProcess to the shown window; negative when the
// program did not show one within 30 seconds.
double TimeStart(const std::wstring& program) {
  std::wstring commandLine = L"\"" + Folder() + program + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  LARGE_INTEGER frequency, start, now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, Folder().c_str(), &startup,
                      &process)) {
    return -1;
  }
  Search search{process.dwProcessId, nullptr};
  double elapsed = -1;
  for (;;) {
    EnumWindows(FindShownLayeredWindow, reinterpret_cast<LPARAM>(&search));
    QueryPerformanceCounter(&now);
    const double milliseconds = 1000.0 * static_cast<double>(now.QuadPart - start.QuadPart) / frequency.QuadPart;
    if (search.found) {
      elapsed = milliseconds;
      break;
    }
    if (milliseconds > 30000 || WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0) break;
  }
  if (search.found) PostMessageW(search.found, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
  WaitForSingleObject(process.hProcess, INFINITE);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return elapsed;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  const wchar_t* programs[] = {L"Tunara.exe", L"minimal_layered_window.exe"};
  std::vector<double> times[2];
  // One start of each first, unmeasured: it loads the files into the cache.
  for (const wchar_t* program : programs) TimeStart(program);
  for (int round = 0; round < rounds; ++round) {
    for (int i = 0; i < 2; ++i) {
      const double milliseconds = TimeStart(programs[i]);
      if (milliseconds < 0) {
        std::printf("%ls showed no layered window\n", programs[i]);
        return 1;
      }
      times[i].push_back(milliseconds);
    }
  }
  const double tunara = Median(times[0]), minimal = Median(times[1]);
  std::printf("start-up to the first composed frame, median of %d starts under Wine:\n", rounds);
  std::printf("  Tunara.exe                  %8.1f ms\n", tunara);
  std::printf("  minimal layered window      %8.1f ms\n", minimal);
  std::printf("  Tunara / minimal (goal: at most 2)  %.2f\n", tunara / minimal);
  return 0;
}
