/*
 * Reads INI values through the system profile call into a buffer that doubles from 128 bytes until
 * the value fits. Open only allocates the buffer and records the path. Close flushes the system's
 * cached copy with the all-null write and drops the buffer, so IsOpen is false again.
 */
#include "system/IniAccess.h"

#include "platform/Assert.h"
#include "platform/Machine.h"

namespace gs {
namespace {

constexpr int FirstBufferSize = 128;
// Doubling stops here; no INI value the program reads comes near it.
constexpr int LargestBufferSize = 1 << 28;

}  // namespace

IniAccessor::~IniAccessor() { Close(); }

bool IniAccessor::Open(const AnsiString& path) {
  ASSERT(!IsOpen());
  bufferSize_ = FirstBufferSize;
  buffer_ = std::make_unique<char[]>(bufferSize_);
  path_ = path;
  return true;
}

AnsiString IniAccessor::ReadString(const char* section, const char* key, const AnsiString& defaultValue) {
  ASSERT(IsOpen());
  platform::Profiles& profiles = platform::TheMachine().profiles();
  // Lists end in two zeros, single values in one.
  const std::uint32_t terminators = section && key ? 1 : 2;
  for (;;) {
    std::uint32_t length = profiles.GetPrivateProfileString(section, key, defaultValue.c_str(), buffer_.get(),
                                                            static_cast<std::uint32_t>(bufferSize_), path_);
    // At the largest size the possibly cut text is returned as it is.
    if (length + terminators < static_cast<std::uint32_t>(bufferSize_) || bufferSize_ >= LargestBufferSize) {
      return AnsiString(buffer_.get(), length);
    }
    bufferSize_ *= 2;
    buffer_ = std::make_unique<char[]>(bufferSize_);
  }
}

void IniAccessor::Close() {
  if (!path_.empty()) platform::TheMachine().profiles().WritePrivateProfileString(nullptr, nullptr, nullptr, path_);
  path_.clear();
  buffer_.reset();
  bufferSize_ = 0;
}

}  // namespace gs
