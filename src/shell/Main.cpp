// Process entry point of Tunara.exe.
#include "platform/win32/NativeWindows.h"

#include "platform/Machine.h"
#include "platform/win32/DllSearchPath.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Machine.h"
#include "shell/ProcessFlags.h"
#include "shell/SingleInstance.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int) {
  win32::RestrictDllSearchPath();
  win32::Win32Machine machine;
  platform::ScopedMachine installed(machine);

  // Held until the process ends.
  SingleInstance instance;
  if (instance.AnotherIsRunning()) return 0;
  const wchar_t* arguments = commandLine ? commandLine : L"";
  ApplyCommandLineSwitches(win32::FromWide(arguments, wcslen(arguments)));
  return 0;
}
