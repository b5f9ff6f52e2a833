/*
 * Keeps registered modules in a vector and derives each handle from a slot's position, so a handle
 * maps back to its module by division alone. Loading a name raises that module's load count, and
 * looking up exports or releasing needs the count above zero. Removal blanks the name but keeps
 * the slot, so earlier handles still point at the same entry.
 */
#include "sim/SimModules.h"

#include <algorithm>
#include <cctype>

namespace sim {
namespace {

// Only characters below 0x80 are folded to lower case; others must match exactly, and names of
// different lengths never match.
bool SameFileName(const String& a, const String& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char16_t x, char16_t y) {
    auto lower = [](char16_t c) { return c < 0x80 ? char16_t(std::tolower(c)) : c; };
    return lower(x) == lower(y);
  });
}

// Handles are the module's position plus one, like a base address never null.
HModule HandleOf(size_t index) { return static_cast<HModule>((index + 1) * 0x10000); }

}  // namespace

void SimModules::AddModule(const String& fileName, Exports exports) {
  modules_.push_back({fileName, std::move(exports), 0});
}

void SimModules::RemoveModule(const String& fileName) {
  // The slot stays, so the handles of the other modules keep their meaning.
  for (Module& module : modules_) {
    // Loads and exports stay, so a handle obtained before removal still finds exports and can be
    // released; only new loads by this name fail.
    if (SameFileName(module.fileName, fileName)) module.fileName.clear();
  }
}

void SimModules::RemoveExport(const String& fileName, const AnsiString& name) {
  for (Module& module : modules_) {
    if (SameFileName(module.fileName, fileName)) module.exports.erase(name);
  }
}

int SimModules::LoadedCount() const {
  int count = 0;
  for (const Module& module : modules_) count += module.loads;
  return count;
}

SimModules::Module* SimModules::Find(HModule module) {
  auto value = static_cast<std::uintptr_t>(module);
  // Accepts only nonzero multiples of 0x10000 up to the slot count: 0x30000 gives slot 2 and needs
  // at least three modules.
  if (value == 0 || value % 0x10000 != 0 || value / 0x10000 > modules_.size()) return nullptr;
  return &modules_[value / 0x10000 - 1];
}

HModule SimModules::LoadModule(const String& fileName) {
  // When a name was registered twice, the first slot with that name is the one loaded.
  for (size_t i = 0; i < modules_.size(); ++i) {
    if (SameFileName(modules_[i].fileName, fileName)) {
      ++modules_[i].loads;
      return HandleOf(i);
    }
  }
  return HModule::Null;
}

platform::ExportedFunction SimModules::FindExport(HModule module, const AnsiString& name) {
  Module* found = Find(module);
  // A handle whose loads have all been released finds nothing, even though its slot remains.
  if (!found || found->loads == 0) return nullptr;
  auto entry = found->exports.find(name);
  return entry == found->exports.end() ? nullptr : entry->second;
}

bool SimModules::ReleaseModule(HModule module) {
  Module* found = Find(module);
  if (!found || found->loads == 0) return false;
  --found->loads;
  return true;
}

}  // namespace sim
