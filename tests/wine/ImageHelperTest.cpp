// ImageHelper.dll as the program binds it: plain export names, a 32-bit
// premultiplied top-down DIB section for a PNG, nothing for a missing file,
// and the converter loading through it from beside the executable.
#include "platform/win32/NativeWindows.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "gui/graphics/ImageConverter.h"
#include "platform/win32/Win32Machine.h"
#include "wine/PngFiles.h"

namespace {

using LoadFromFile = BOOL(WINAPI*)(const wchar_t*, HBITMAP*, const ImageAttr*);
using ChangeImageAttr = BOOL(WINAPI*)(HBITMAP, const ImageAttr*);

// Passing through a plain function pointer keeps the cast function to function; a name the module
// lacks yields null, which the tests check.
template <typename Function>
Function Export(HMODULE module, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

std::wstring BesideProgram(const wchar_t* name) {
  wchar_t self[MAX_PATH];
  // GetModuleFileNameW returns the number of characters it copied, which sets the string's length.
  std::wstring path(self, GetModuleFileNameW(nullptr, self, MAX_PATH));
  // Keeps the trailing backslash; with no backslash, npos+1 wraps to 0 and only the name is
  // returned.
  return path.substr(0, path.rfind(L'\\') + 1) + name;
}

// A 2 x 2 picture: opaque red and half-transparent white over two transparent pixels.
std::wstring WriteTestPng() {
  // RGBA, rows top first: the top row is red and half-white, and the bottom row is clear.
  const unsigned char rgba[] = {255, 0, 0, 255, 255, 255, 255, 128, 0, 0, 0, 0, 0, 0, 0, 0};
  std::wstring path = BesideProgram(L"image_helper_test.png");
  std::string narrow(path.begin(), path.end());
  EXPECT_TRUE(WritePng(narrow, 2, 2, 4, rgba));
  return path;
}

// Owns the DLL loaded from beside the program and frees it once. A failed load leaves a null
// module for the tests to check, and copying is deleted so FreeLibrary cannot run twice.
class Library {
 public:
  Library() : module_(LoadLibraryW(BesideProgram(L"ImageHelper.dll").c_str())) {}
  ~Library() {
    if (module_) FreeLibrary(module_);
  }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
  HMODULE Get() const { return module_; }

 private:
  HMODULE module_;
};

TEST(ImageHelperDll, ExportsItsThreeEntryPointsUndecorated) {
  Library helper;
  ASSERT_NE(helper.Get(), nullptr);
  // Looked up by exact plain name, so decorated exports would not be found.
  for (const char* name : {"ChangeImageAttr_LoadFromFile", "ChangeImageAttr", "ImageHelper_Destroy"}) {
    EXPECT_NE(GetProcAddress(helper.Get(), name), nullptr) << name;
  }
}

TEST(ImageHelperDll, GivesAPremultipliedTopDownDibSectionOrNothing) {
  Library helper;
  auto load = Export<LoadFromFile>(helper.Get(), "ChangeImageAttr_LoadFromFile");
  ASSERT_NE(load, nullptr);
  ImageAttr defaults;
  HBITMAP bitmap = nullptr;
  ASSERT_TRUE(load(WriteTestPng().c_str(), &bitmap, &defaults));
  DIBSECTION section{};
  ASSERT_EQ(GetObjectW(bitmap, sizeof section, &section), static_cast<int>(sizeof section));
  EXPECT_EQ(section.dsBm.bmBitsPixel, 32);
  // The top row comes first in memory.
  const auto* pixels = static_cast<const unsigned char*>(section.dsBm.bmBits);
  // Bytes are in BGRA order. Red becomes 0,0,255,255, and white at alpha 128 premultiplies to
  // 255·128/255=128 in each channel.
  EXPECT_EQ(std::vector<int>(pixels, pixels + 16),
            (std::vector<int>{0, 0, 255, 255, 128, 128, 128, 128, 0, 0, 0, 0, 0, 0, 0, 0}));
  DeleteObject(bitmap);

  // A non-null value to begin with proves that a failed load writes null.
  bitmap = reinterpret_cast<HBITMAP>(1);
  EXPECT_FALSE(load(BesideProgram(L"no_such_picture.png").c_str(), &bitmap, &defaults));
  EXPECT_EQ(bitmap, nullptr);
}

TEST(ImageHelperDll, AdjustsALoadedPictureInPlace) {
  Library helper;
  auto load = Export<LoadFromFile>(helper.Get(), "ChangeImageAttr_LoadFromFile");
  auto change = Export<ChangeImageAttr>(helper.Get(), "ChangeImageAttr");
  ASSERT_TRUE(load && change);
  ImageAttr defaults, halfBright;
  halfBright.brightness = 50;
  HBITMAP bitmap = nullptr;
  ASSERT_TRUE(load(WriteTestPng().c_str(), &bitmap, &defaults));
  EXPECT_TRUE(change(bitmap, &halfBright));
  DIBSECTION section{};
  GetObjectW(bitmap, sizeof section, &section);
  const auto* pixels = static_cast<const unsigned char*>(section.dsBm.bmBits);
  // Red 255 halves to 128; the translucent white is divided by its alpha,
  // halved and premultiplied again.
  EXPECT_EQ(std::vector<int>(pixels, pixels + 8), (std::vector<int>{0, 0, 128, 255, 64, 64, 64, 128}));
  DeleteObject(bitmap);
  // Without a bitmap, the call fails.
  EXPECT_FALSE(change(nullptr, &halfBright));
}

TEST(ImageHelperDll, TheConverterLoadsThroughItFromBesideTheProgram) {
  win32::Win32Machine machine;
  // The converter runs through the installed machine for the rest of the test.
  platform::ScopedMachine installed(machine);
  std::wstring png = WriteTestPng();
  CImageConverter converter;
  TBitmap image;
  converter.LoadFromFile(String(png.begin(), png.end()), image);
  ASSERT_EQ(image.Width(), 2);
  ASSERT_EQ(image.Height(), 2);
  // Byte 4 is the second pixel's blue, the same premultiplied 128 the DLL returns.
  EXPECT_EQ(image.ScanLine(0)[4], 128);
  // The same image that was 2×2 before: a failed load leaves it empty rather than keeping the old
  // picture.
  converter.LoadFromFile(u"C:\\no_such_picture.png", image);
  EXPECT_TRUE(image.Empty());
}

}  // namespace
