// A small reader of INI files through the system's profile calls, with a
// buffer that grows until a value fits, so long values come back whole. The
// accessor owns its buffer; the system keeps its own cached copy of the file,
// which closing flushes.
#pragma once

#include <memory>

#include "platform/Text.h"

namespace gs {

class IniAccessor {
 public:
  IniAccessor() = default;
  ~IniAccessor();
  IniAccessor(const IniAccessor&) = delete;
  IniAccessor& operator=(const IniAccessor&) = delete;

  // Never fails: a missing file only makes every read give its default.
  // Opening an open accessor is a programming error.
  bool Open(const AnsiString& path);
  bool IsOpen() const { return buffer_ != nullptr; }
  // A null section lists the section names, a null key the section's keys
  // (each ended by a zero).
  AnsiString ReadString(const char* section, const char* key, const AnsiString& defaultValue);
  void Close();

 private:
  AnsiString path_;
  std::unique_ptr<char[]> buffer_;
  int bufferSize_ = 0;
};

}  // namespace gs
