// Process entry point of Tunara.exe.
#include <windows.h>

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
  ApplyCommandLineSwitches(win32::FromWide(commandLine ? commandLine : L"", commandLine ? wcslen(commandLine) : 0));
  return 0;
}
