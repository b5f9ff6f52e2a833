// The image loader every control picture goes through: ImageHelper.dll beside
// the executable decodes the PNG and applies the colour adjustments stored in
// the registry, and hands back a bitmap handle whose pixels the image takes
// over. A converter keeps the module port of the machine installed when it
// was made. LoadImage's converter is made on first use and kept for later
// loads until that machine is uninstalled, when it lets go of the DLL through
// the machine while it still lives; the next load makes one for the machine
// installed then (a test's fresh simulated machine).
//
// Adapter files that include <windows.h> see LoadImage renamed to LoadImageW;
// call LoadImage from portable code only.
#pragma once

#include "framework/Bitmap.h"
#include "imagehelper/ImageAttr.h"
#include "platform/Bitmaps.h"
#include "platform/Modules.h"
#include "platform/Text.h"

class CImageConverter {
 public:
  // Loads the DLL from the executable's folder, binds its entry points and
  // reads the adjustments. Without a known folder no DLL is loaded: a bare
  // name would be looked for in the current folder.
  CImageConverter();
  // Calls the DLL's clean-up and unloads it.
  ~CImageConverter();
  CImageConverter(const CImageConverter&) = delete;
  CImageConverter& operator=(const CImageConverter&) = delete;

  const ImageAttr& Attr() const { return attr_; }

  // The decoded, adjusted, premultiplied 32-bit picture; an empty (0 x 0)
  // image when the DLL, its entry point or a readable PNG is missing.
  void LoadFromFile(const String& path, TBitmap& image);

 private:
  using LoadFromFileFunction = int(STDCALL*)(const char16_t* path, HBitmap* bitmap, const ImageAttr* attr);
  using DestroyFunction = void(STDCALL*)();

  void ReadAttr();

  platform::Modules& modules_;
  HModule module_ = HModule::Null;
  LoadFromFileFunction loadFromFile_ = nullptr;
  // Bound as the DLL's callers always did; the program adjusts while loading.
  platform::ExportedFunction changeImageAttr_ = nullptr;
  DestroyFunction destroy_ = nullptr;
  ImageAttr attr_;
};

// The image takes the bitmap object over: its pixels as a 32-bit image, and
// the object deleted. A null or unreadable handle leaves the image empty.
void TakeBitmapHandle(HBitmap bitmap, TBitmap& image);

// Loads `path` through the converter of the installed machine.
void LoadImage(const String& path, TBitmap& image);
