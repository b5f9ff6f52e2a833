// Any bytes as the FSCTL_GET_REPARSE_POINT reply of a directory link, read by
// the parser ReadLinkTarget hands the reply to. Every character of the target
// comes from two bytes of the reply.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "system/LinkTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  String target = ParseReparseTarget(data, size);
  if (target.size() > size / 2) std::abort();
  return 0;
}
