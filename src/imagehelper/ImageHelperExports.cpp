// ImageHelper.dll: the program's PNG loader. Its three entry points use the
// standard Windows calling convention and are exported without decoration
// (the build links with --kill-at), since the program binds them by their
// plain names. The helper keeps no state between calls.
#include "platform/win32/NativeWindows.h"

#include <cstring>
#include <vector>

#include "imagehelper/AdjustedPng.h"

namespace {

// Larger files are no skin picture; refusing them keeps a bad path from
// exhausting the program's address space.
constexpr LONGLONG MaxFileSize = 64 * 1024 * 1024;

class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  ~FileHandle() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  HANDLE Get() const { return handle_; }

 private:
  HANDLE handle_;
};

bool ReadWholeFile(const wchar_t* path, std::vector<std::uint8_t>& data) {
  FileHandle file(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                              nullptr));
  LARGE_INTEGER size{};
  if (file.Get() == INVALID_HANDLE_VALUE || !GetFileSizeEx(file.Get(), &size) || size.QuadPart > MaxFileSize) {
    return false;
  }
  data.resize(static_cast<std::size_t>(size.QuadPart));
  DWORD read = 0;
  return ReadFile(file.Get(), data.data(), static_cast<DWORD>(data.size()), &read, nullptr) && read == data.size();
}

// A 32-bit top-down DIB section holding the image's pixels.
HBITMAP MakeDibSection(const TBitmap& image) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = image.Width();
  info.bmiHeader.biHeight = -image.Height();
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return nullptr;
  for (int y = 0; y < image.Height(); ++y) {
    std::memcpy(static_cast<std::uint8_t*>(bits) + static_cast<std::size_t>(y) * image.Stride(), image.ScanLine(y),
                image.Stride());
  }
  return bitmap;
}

}  // namespace

// Decodes the PNG at `path` with the adjustments applied into a new 32-bit
// premultiplied top-down DIB section, which the caller owns. On failure
// *bitmap is null and the result FALSE.
extern "C" __declspec(dllexport) BOOL WINAPI ChangeImageAttr_LoadFromFile(const wchar_t* path, HBITMAP* bitmap,
                                                                          const ImageAttr* attr) {
  if (!bitmap) return FALSE;
  *bitmap = nullptr;
  // No exception may cross into the caller: a picture too large for memory
  // is just a picture that could not be loaded.
  try {
    std::vector<std::uint8_t> data;
    TBitmap image;
    if (!path || !attr || !ReadWholeFile(path, data) || !DecodeAdjustedPng(data.data(), data.size(), *attr, image)) {
      return FALSE;
    }
    *bitmap = MakeDibSection(image);
  } catch (...) {
    return FALSE;
  }
  return *bitmap != nullptr;
}

// Applies the adjustments in place to a 32-bit premultiplied DIB section.
extern "C" __declspec(dllexport) BOOL WINAPI ChangeImageAttr(HBITMAP bitmap, const ImageAttr* attr) {
  DIBSECTION section{};
  if (!attr || GetObjectW(bitmap, sizeof section, &section) != sizeof section || section.dsBm.bmBitsPixel != 32) {
    return FALSE;
  }
  // The adjustment works pixel by pixel, so the order of the rows does not matter.
  const BITMAP& bits = section.dsBm;
  try {
    TBitmap image(bits.bmWidth, bits.bmHeight);
    auto* rows = static_cast<std::uint8_t*>(bits.bmBits);
    for (int y = 0; y < bits.bmHeight; ++y) std::memcpy(image.ScanLine(y), rows + y * bits.bmWidthBytes, image.Stride());
    AdjustPremultipliedImage(image, *attr);
    for (int y = 0; y < bits.bmHeight; ++y) std::memcpy(rows + y * bits.bmWidthBytes, image.ScanLine(y), image.Stride());
  } catch (...) {
    return FALSE;
  }
  return TRUE;
}

// Called once when the program is done with the helper; there is nothing to free.
extern "C" __declspec(dllexport) void WINAPI ImageHelper_Destroy() {}
