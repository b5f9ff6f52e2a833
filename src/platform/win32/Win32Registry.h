// Win32 adapter of the registry port: each call maps onto its Reg*W or Reg*A
// function and nothing more.
#pragma once

#include "platform/Registry.h"

namespace win32 {

class Win32Registry final : public platform::Registry {
 public:
  long OpenKey(HKey parent, const String& subKey, std::uint32_t access, HKey& result) override;
  long QueryValue(HKey key, const String& name, std::uint32_t* type, std::uint8_t* data,
                  std::uint32_t* size) override;
  long QueryValueAnsi(HKey key, const AnsiString& name, std::uint32_t* type, std::uint8_t* data,
                      std::uint32_t* size) override;
  long SetValue(HKey key, const String& name, std::uint32_t type, const std::uint8_t* data,
                std::uint32_t size) override;
  long SetValueAnsi(HKey key, const AnsiString& name, std::uint32_t type, const std::uint8_t* data,
                    std::uint32_t size) override;
  long EnumKey(HKey key, std::uint32_t index, String& name) override;
  long EnumValue(HKey key, std::uint32_t index, String& name) override;
  long CloseKey(HKey key) override;
};

}  // namespace win32
