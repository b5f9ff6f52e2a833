// A simulated machine with the settings the program manages as Windows
// installs them: hibernation on, automatic page files, time stamps written,
// the search index at home under a running search service, TEMP and TMP in
// the Windows folder, the Internet Explorer cache in its place. The tests of
// whole runs over every page (Auto Optimization, the state report) start
// from it and read the values back with its helpers.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/WindowsConstants.h"
#include "sim/SimMachine.h"

namespace installed {

inline constexpr char16_t MemoryManagement[] = u"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management";
inline constexpr char16_t FileSystem[] = u"SYSTEM\\CurrentControlSet\\Control\\FileSystem";
inline constexpr char16_t Reliability[] = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Reliability";
inline constexpr char16_t WindowsSearch[] = u"SOFTWARE\\Microsoft\\Windows Search";
inline constexpr char16_t Environment[] = u"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment";
inline constexpr char16_t ShellFolders[] = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
inline constexpr char16_t Search[] = u"C:\\ProgramData\\Microsoft\\Search";
inline constexpr char16_t WindowsTemp[] = u"%SystemRoot%\\TEMP";
inline constexpr char16_t IEDefault[] = u"%USERPROFILE%\\AppData\\Local\\Microsoft\\Windows\\Temporary Internet Files";

// "PagingFiles" with one entry, or none for an empty `entry`.
inline void PutPagingFiles(sim::SimMachine& machine, std::u16string_view entry) {
  std::u16string entries(entry);
  entries.append(2, u'\0');
  std::vector<std::uint8_t> data(entries.size() * 2);
  std::memcpy(data.data(), entries.data(), data.size());
  machine.simRegistry().PutValue(HKEY_LOCAL_MACHINE, MemoryManagement, u"PagingFiles", REG_MULTI_SZ, data);
}

inline void Seed(sim::SimMachine& machine) {
  sim::SimRegistry& registry = machine.simRegistry();
  machine.simSession().SetHibernationSupported(true);
  machine.simProcesses().SetHibernationEnabled(true);
  PutPagingFiles(machine, u"?:\\pagefile.sys");
  registry.PutDword(HKEY_LOCAL_MACHINE, FileSystem, u"NtfsDisableLastAccessUpdate", 0x80000002);
  for (std::uint32_t view : {0u, KEY_WOW64_64KEY}) {
    registry.PutDword(HKEY_LOCAL_MACHINE, Reliability, u"TimeStampInterval", 1, view);
  }
  for (const char16_t* value : {u"DataDirectory", u"DefaultDataDirectory"}) {
    registry.PutString(HKEY_LOCAL_MACHINE, WindowsSearch, value, u"%ProgramData%\\Microsoft\\Search\\Data\\",
                       REG_EXPAND_SZ, KEY_WOW64_64KEY);
  }
  machine.simFileSystem().PutFile(std::u16string(Search) + u"\\Data\\index", "index");
  machine.simServices().AddService(u"WSearch", SERVICE_AUTO_START, SERVICE_RUNNING);
  for (const char16_t* variable : {u"TEMP", u"TMP"}) {
    registry.PutString(HKEY_LOCAL_MACHINE, Environment, variable, WindowsTemp, REG_EXPAND_SZ);
  }
  registry.PutString(HKEY_CURRENT_USER, ShellFolders, u"Cache", IEDefault, REG_EXPAND_SZ);
}

// A value's text without its closing zeros; empty when it is missing.
inline std::u16string Text(sim::SimMachine& machine, HKey root, const String& key, const String& name,
                           std::uint32_t view = 0) {
  auto value = machine.simRegistry().FindValue(root, key, name, view);
  std::u16string text(value ? value->data.size() / 2 : 0, u'\0');
  if (value) std::memcpy(text.data(), value->data.data(), text.size() * 2);
  while (!text.empty() && text.back() == u'\0') text.pop_back();
  return text;
}

// A DWORD of HKEY_LOCAL_MACHINE; 0xFFFFFFFF when it is missing.
inline std::uint32_t Dword(sim::SimMachine& machine, const String& key, const String& name, std::uint32_t view = 0) {
  auto value = machine.simRegistry().FindValue(HKEY_LOCAL_MACHINE, key, name, view);
  std::uint32_t data = 0xFFFFFFFF;
  if (value && value->data.size() == 4) std::memcpy(&data, value->data.data(), 4);
  return data;
}

}  // namespace installed
