// Simulated DLLs: a test registers a module under the name the code loads it
// by, with the exports it should have; loads of anything else fail. Names
// compare without case, as Windows file names do.
#pragma once

#include <map>
#include <vector>

#include "platform/Modules.h"

namespace sim {

class SimModules final : public platform::Modules {
 public:
  using Exports = std::map<AnsiString, platform::ExportedFunction>;

  void AddModule(const String& fileName, Exports exports);
  // Later loads of `fileName` fail, as if the DLL were not there.
  void RemoveModule(const String& fileName);
  // Takes `name` out of the exports of the module registered as `fileName`.
  void RemoveExport(const String& fileName, const AnsiString& name);
  // Modules loaded and not yet freed, counting every load.
  int LoadedCount() const;

  HModule LoadModule(const String& fileName) override;
  platform::ExportedFunction FindExport(HModule module, const AnsiString& name) override;
  bool ReleaseModule(HModule module) override;

 private:
  struct Module {
    String fileName;
    Exports exports;
    int loads = 0;
  };
  Module* Find(HModule module);

  std::vector<Module> modules_;
};

}  // namespace sim
