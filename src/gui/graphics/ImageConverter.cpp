/*
 * Loads pictures through a helper DLL beside the executable, handing it colour adjustments read
 * from the registry, and turns the bitmap handle it returns into a 32-bit TBitmap. The constructor
 * binds the DLL's exports and then reads the adjustments, so attr_ is ready before any load. The
 * destructor calls the DLL's clean-up before unloading it. LoadImage shares one converter for the
 * installed machine; it is made on first use and deleted by that machine's uninstall hook.
 */
#include "gui/graphics/ImageConverter.h"

#include <cstring>
#include <utility>
#include <vector>

#include "platform/Machine.h"
#include "platform/WindowsConstants.h"
#include "system/OperationError.h"
#include "system/ExecutableFolder.h"
#include "system/RegistryKey.h"

namespace {

constexpr char16_t HelperFileName[] = u".\\ImageHelper.dll";
constexpr char16_t AttrKey[] = u"SOFTWARE\\ZENTORA\\HELVOR_II\\";
constexpr int PixelBytes = 4;

struct AttrSetting {
  const char16_t* valueName;
  std::int32_t ImageAttr::*field;
  std::int32_t minimum;
  std::int32_t maximum;
};

constexpr AttrSetting AttrSettings[] = {
    {u"Contrast", &ImageAttr::contrast, 20, 400},   {u"Brightness", &ImageAttr::brightness, 0, 200},
    {u"Saturation", &ImageAttr::saturation, 0, 300}, {u"Hue", &ImageAttr::hue, 0, 360},
    {u"Gamma", &ImageAttr::gamma, 20, 400},
};

}  // namespace

CImageConverter::CImageConverter() : modules_(platform::TheMachine().modules()) {
  String folder = ExecutableFolder();
  // An empty folder leaves module_ null, so no export is bound and every load yields an empty
  // image.
  if (!folder.empty()) module_ = modules_.LoadModule(folder + HelperFileName);
  if (module_ != HModule::Null) {
    changeImageAttr_ = modules_.FindExport(module_, "ChangeImageAttr");
    loadFromFile_ = reinterpret_cast<LoadFromFileFunction>(modules_.FindExport(module_, "ChangeImageAttr_LoadFromFile"));
    destroy_ = reinterpret_cast<DestroyFunction>(modules_.FindExport(module_, "ImageHelper_Destroy"));
  }
  ReadAttr();
}

CImageConverter::~CImageConverter() {
  if (destroy_) destroy_();
  if (module_ != HModule::Null) modules_.ReleaseModule(module_);
}

// A value that is missing or not a number keeps its default, and so does one
// outside its range.
void CImageConverter::ReadAttr() {
  RegistryKey key(HKEY_LOCAL_MACHINE);
  if (key.OpenKeyReadOnly(AttrKey)) {
    for (const AttrSetting& setting : AttrSettings) {
      try {
        // A failed read throws OperationError; the catch keeps the field's current value and goes
        // on to the next setting.
        attr_.*setting.field = key.ReadInteger(setting.valueName);
      } catch (const OperationError&) {
      }
    }
  }
  // The range check also runs when the key could not be opened. For example, a stored Contrast of
  // 10 is below 20 and falls back to ImageAttr's default.
  const ImageAttr defaults;
  for (const AttrSetting& setting : AttrSettings) {
    std::int32_t& value = attr_.*setting.field;
    if (value < setting.minimum || value > setting.maximum) value = defaults.*setting.field;
  }
}

void CImageConverter::LoadFromFile(const String& path, TBitmap& image) {
  HBitmap bitmap = HBitmap::Null;
  // Without the export, bitmap stays null and TakeBitmapHandle leaves the image 0 x 0.
  if (loadFromFile_) loadFromFile_(path.c_str(), &bitmap, &attr_);
  TakeBitmapHandle(bitmap, image);
}

void TakeBitmapHandle(HBitmap bitmap, TBitmap& image) {
  image.SetPixelFormat(pf32bit);
  // Cleared first, so each failure below leaves an empty image rather than the previous picture.
  image.SetSize(0, 0);
  if (bitmap == HBitmap::Null) return;
  platform::Bitmaps& bitmaps = platform::TheMachine().bitmaps();
  int width = 0, height = 0, bitsPerPixel = 0;
  if (bitmaps.BitmapSize(bitmap, width, height, bitsPerPixel) && width > 0 && height > 0) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * PixelBytes);
    // Rows are copied only when all `height` rows were read; a partial read leaves the image
    // empty. Each row is width * 4 bytes, so 10 x 2 pixels need an 80-byte buffer.
    if (bitmaps.ReadBitmapPixels(bitmap, width, height, pixels.data()) == height) {
      image.SetSize(width, height);
      for (int y = 0; y < height; ++y) {
        std::memcpy(image.ScanLine(y), &pixels[static_cast<std::size_t>(y) * width * PixelBytes], width * PixelBytes);
      }
    }
  }
  // Reached for every non-null handle, whether or not its pixels were read.
  bitmaps.ReleaseBitmap(bitmap);
}

namespace {

// A plain pointer, never destroyed at exit: a converter still held then
// belongs to a machine that was never uninstalled and may be gone already,
// so the DLL is left for Windows to unload.
CImageConverter* machineConverter = nullptr;

CImageConverter& MachineConverter() {
  if (!machineConverter) {
    machineConverter = new CImageConverter();
    // The hook nulls machineConverter before deleting the old converter, so the next LoadImage
    // builds one for the machine installed then.
    platform::AtMachineUninstall([] { delete std::exchange(machineConverter, nullptr); });
  }
  return *machineConverter;
}

}  // namespace

void LoadImage(const String& path, TBitmap& image) { MachineConverter().LoadFromFile(path, image); }
