// Port: loading DLLs and finding their exports at run time (LoadLibraryW,
// GetProcAddress, FreeLibrary), for the libraries the program binds by name:
// the power-plan functions and ImageHelper.dll.
#pragma once

#include <cstdint>

#include "platform/Text.h"

// Windows DLL exports use the standard calling convention, which only differs
// from the default on 32-bit x86.
#if defined(_WIN32) && defined(__i386__)
#define STDCALL __attribute__((stdcall))
#else
#define STDCALL
#endif

enum class HModule : std::uintptr_t { Null = 0 };

namespace platform {

// What GetProcAddress returns; cast to the export's real type before calling.
using ExportedFunction = void (*)();

class Modules {
 public:
  virtual ~Modules() = default;
  // As LoadLibraryW: a bare name is searched for, a path is taken as it is.
  // HModule::Null when the DLL cannot be loaded.
  virtual HModule LoadModule(const String& fileName) = 0;
  // As GetProcAddress; null when the module has no such export.
  virtual ExportedFunction FindExport(HModule module, const AnsiString& name) = 0;
  virtual bool ReleaseModule(HModule module) = 0;
};

}  // namespace platform
