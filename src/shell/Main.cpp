// Process entry point of Tunara.exe.
#include <windows.h>

#include "platform/Machine.h"
#include "platform/win32/Win32Machine.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  win32::Win32Machine machine;
  platform::ScopedMachine installed(machine);
  return 0;
}
