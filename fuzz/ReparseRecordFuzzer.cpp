// Any bytes as the FSCTL_GET_REPARSE_POINT reply of a directory link, read by
// ReadLinkTarget on the simulated machine, whose link sends the bytes as its
// reparse record. The target it reads comes from the bytes the reply holds
// after the record's header, two to a character.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "browser/LinkTarget.h"
#include "sim/SimMachine.h"

namespace {

const String LinkPath = u"C:\\Link";
// ReadLinkTarget's reply buffer and where the path buffer starts in it.
constexpr std::size_t ReplySize = 2048;
constexpr std::size_t PathBufferOffset = 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sim::SimMachine machine;
  platform::ScopedMachine installed(machine);
  sim::SimFileSystem& files = machine.simFileSystem();
  files.MakeDirectoryLink(LinkPath, u"C:\\Target");
  files.SetReparseRecord(LinkPath, std::vector<std::uint8_t>(data, data + size));

  String target = ReadLinkTarget(LinkPath);
  std::size_t replied = std::min(size, ReplySize);
  std::size_t characters = replied > PathBufferOffset ? (replied - PathBufferOffset) / 2 : 0;
  if (target.size() > characters || files.OpenHandleCount() != 0) std::abort();
  return 0;
}
