// Process entry point of Tunara.exe.
#include "platform/win32/NativeWindows.h"

#include "platform/Machine.h"
#include "platform/win32/DllSearchPath.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Machine.h"
#include "shell/Startup.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int) {
  // This runs before the machine is built, so every later call works under the restricted search
  // path.
  win32::RestrictDllSearchPath();
  win32::Win32Machine machine;
  // machine is declared first, so it outlives the scope that installs it.
  platform::ScopedMachine installed(machine);

  // A null command line is treated as empty text.
  const wchar_t* arguments = commandLine ? commandLine : L"";
  return RunTunara(win32::FromWide(arguments, wcslen(arguments)));
}
