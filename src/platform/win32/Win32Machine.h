// The real machine: every port backed by its Win32 adapter.
#pragma once

#include "platform/Machine.h"
#include "platform/win32/Win32CodePage.h"
#include "platform/win32/Win32FileSystem.h"
#include "platform/win32/Win32Bitmaps.h"
#include "platform/win32/Win32Modules.h"
#include "platform/win32/Win32ProcessList.h"
#include "platform/win32/Win32Processes.h"
#include "platform/win32/Win32Profiles.h"
#include "platform/win32/Win32Registry.h"
#include "platform/win32/Win32Services.h"
#include "platform/win32/Win32Session.h"
#include "platform/win32/Win32Shell.h"
#include "platform/win32/Win32System.h"
#include "platform/win32/Win32TextRasterizer.h"
#include "platform/win32/Win32Devices.h"
#include "platform/win32/Win32MessageBoxes.h"
#include "platform/win32/Win32Volumes.h"
#include "platform/win32/Win32WindowSystem.h"

namespace win32 {

// Owns one Win32 adapter for each of the seventeen ports as a plain member and hands out
// references to it. Every caller of the same accessor therefore shares one adapter object for as
// long as the machine lives. Any reference taken from an accessor dangles once the Win32Machine is
// destroyed.
class Win32Machine final : public platform::Machine {
 public:
  // Each accessor returns its member by reference and never a copy, so any state an adapter keeps
  // persists from one call to the next.
  platform::Registry& registry() override { return registry_; }
  platform::Modules& modules() override { return modules_; }
  // The file-system accessor returns the member named files_, whose name differs from the port's.
  platform::FileSystem& fileSystem() override { return files_; }
  platform::Services& services() override { return services_; }
  platform::Processes& processes() override { return processes_; }
  platform::ProcessList& processList() override { return processList_; }
  platform::Session& session() override { return session_; }
  platform::Shell& shell() override { return shell_; }
  platform::System& system() override { return system_; }
  platform::CodePage& codePage() override { return codePage_; }
  platform::Profiles& profiles() override { return profiles_; }
  platform::Bitmaps& bitmaps() override { return bitmaps_; }
  platform::TextRasterizer& textRasterizer() override { return textRasterizer_; }
  platform::Devices& devices() override { return devices_; }
  platform::Volumes& volumes() override { return volumes_; }
  platform::MessageBoxes& messageBoxes() override { return messageBoxes_; }
  platform::WindowSystem& windowSystem() override { return windows_; }

 private:
  // Members are constructed in declaration order and destroyed in reverse order.
  Win32Registry registry_;
  Win32Modules modules_;
  Win32FileSystem files_;
  Win32Services services_;
  Win32Processes processes_;
  Win32ProcessList processList_;
  Win32Session session_;
  Win32Shell shell_;
  Win32System system_;
  Win32CodePage codePage_;
  Win32Profiles profiles_;
  Win32Bitmaps bitmaps_;
  Win32TextRasterizer textRasterizer_;
  Win32Devices devices_;
  Win32Volumes volumes_;
  Win32MessageBoxes messageBoxes_;
  Win32WindowSystem windows_;
};

}  // namespace win32
