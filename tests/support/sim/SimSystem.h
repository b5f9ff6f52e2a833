// The simulated process and its Windows: 64-bit Windows 7 (NT 6.1) with its
// system folder at C:\Windows\system32, our module's path, the system
// language, the session's named mutexes (which another process can hold), the
// environment, and the pauses asked for, which are written to the journal
// instead of waited (a test may act during one, as time passing would).
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "platform/System.h"
#include "sim/Journal.h"

namespace sim {

class SimSystem final : public platform::System {
 public:
  explicit SimSystem(Journal& journal);

  void SetVersion(const platform::OsVersion& version) { version_ = version; }
  void SetModulePath(const String& path) { modulePath_ = path; }
  const String& ModulePath() const { return modulePath_; }
  void SetSystemDefaultLangID(std::uint16_t id) { languageId_ = id; }
  // Another process creates and keeps the named mutex.
  void HoldMutexElsewhere(const String& name) { ++mutexReferences_[name]; }
  bool MutexExists(const String& name) const { return mutexReferences_.count(name) != 0; }
  size_t OpenHandleCount() const { return mutexes_.size(); }
  std::uint64_t MillisecondsSlept() const { return slept_; }
  // One environment answers ExpandEnvironmentStrings and
  // GetEnvironmentVariableW; names compare without case. SystemRoot, windir,
  // SystemDrive and ProgramData are set as on a fresh Windows.
  void SetEnvironmentVariable(const String& name, const String& value);
  // Runs at every pause, with its length, after it is journalled.
  void OnSleep(std::function<void(std::uint32_t)> hook) { sleepHook_ = std::move(hook); }

  bool GetVersionEx(platform::OsVersion& version) override;
  String GetSystemDirectory() override;
  std::uint32_t GetModuleFileName(char16_t* buffer, std::uint32_t size) override;
  std::uint32_t GetModuleFileNameAnsi(char* buffer, std::uint32_t size) override;
  std::uint16_t GetSystemDefaultLangID() override { return languageId_; }
  long CreateMutex(bool initialOwner, const String& name, MutexHandle& mutex) override;
  long CloseHandle(MutexHandle mutex) override;
  void Sleep(std::uint32_t milliseconds) override;
  // The system's texts for the errors the file calls give; others as a number.
  String FormatErrorMessage(long error) override;
  std::uint32_t ExpandEnvironmentStrings(const String& source, String& expanded, std::uint32_t size) override;
  std::uint32_t GetEnvironmentVariableW(const String& name, String& value, std::uint32_t size) override;
  std::uint32_t GetLastError() override { return lastError_; }
  // Recorded, in order.
  void OutputDebugString(const String& text) override { debugOutput_.push_back(text); }
  const std::vector<String>& DebugOutput() const { return debugOutput_; }

 private:
  Journal& journal_;
  platform::OsVersion version_{6, 1, 7601, 2 /* VER_PLATFORM_WIN32_NT */};
  String modulePath_ = u"C:\\Program Files\\Tunara\\Tunara.exe";
  std::uint16_t languageId_ = 0x0409;
  std::map<String, int> mutexReferences_;  // mutex names are case-sensitive
  std::map<MutexHandle, String> mutexes_;
  std::uintptr_t nextHandle_ = 0x5000;
  std::uint64_t slept_ = 0;
  std::function<void(std::uint32_t)> sleepHook_;
  std::map<String, String> environment_;  // by upper-cased name
  std::uint32_t lastError_ = 0;
  std::vector<String> debugOutput_;
};

}  // namespace sim
