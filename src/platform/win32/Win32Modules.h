// Win32 adapter of the module port.
#pragma once

#include "platform/Modules.h"

namespace win32 {

class Win32Modules final : public platform::Modules {
 public:
  HModule LoadModule(const String& fileName) override;
  platform::ExportedFunction FindExport(HModule module, const AnsiString& name) override;
  bool ReleaseModule(HModule module) override;
};

}  // namespace win32
