// The colour adjustments, and loading through the image helper DLL on the
// simulated machine: where the DLL is looked for, the registry's adjustments
// with their ranges, and an empty image whenever something is missing.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "graphics/RandomImage.h"
#include "graphics/ReferencePng.h"
#include "gui/graphics/ImageConverter.h"
#include "imagehelper/AdjustedPng.h"
#include "imagehelper/ColorAdjustment.h"
#include "platform/WindowsConstants.h"
#include "sim/SimMachine.h"

namespace {

// Reads the four bytes of pixel (x, y) in memory order; it assumes a 32-bit image with four bytes
// per pixel.
std::vector<int> PixelOf(const TBitmap& image, int x, int y) {
  const std::uint8_t* p = image.ScanLine(y) + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

// Resizes the image to 1 x 1 and writes the given bytes, in blue, green, red, alpha order, into
// that pixel. It returns the image so the call can go straight into AdjustColors.
TBitmap& OnePixel(TBitmap& image, std::vector<int> bgra) {
  image.SetSize(1, 1);
  for (int c = 0; c < 4; ++c) image.ScanLine(0)[c] = static_cast<std::uint8_t>(bgra[c]);
  return image;
}

TEST(ColorAdjustment, DefaultsLeaveEveryByteAlone) {
  TBitmap image(64, 64), original(64, 64);
  testing_images::FillRandom(image, 5);
  original.Assign(image);
  // A default ImageAttr must change nothing; each 64-pixel row is 256 bytes.
  AdjustColors(image, ImageAttr{});
  for (int y = 0; y < 64; ++y) ASSERT_EQ(std::memcmp(image.ScanLine(y), original.ScanLine(y), 256), 0);
}

TEST(ColorAdjustment, HandCheckedTones) {
  struct Case {
    const char* name;
    ImageAttr attr;
    std::vector<int> before, after;
  };
  // The fields are contrast, brightness, saturation, hue and gamma, and each case changes one of
  // them from 100, 100, 100, 180, 100. Contrast 200 gives 128 + 2 * (100 - 128) = 72, and 250
  // lands past 255 and is clamped. Brightness 50 makes 101 into 50.5, which comes out as 51. Hue 0
  // is half a turn from 180. Alpha is kept in every case.
  const Case cases[] = {
      {"contrast 200 doubles the distance from 128", {200, 100, 100, 180, 100}, {100, 128, 250, 7}, {72, 128, 255, 7}},
      {"brightness 50 halves", {100, 50, 100, 180, 100}, {200, 101, 0, 255}, {100, 51, 0, 255}},
      {"gamma 200 lightens mid-tones", {100, 100, 100, 180, 200}, {64, 0, 255, 9}, {128, 0, 255, 9}},
      {"saturation 0 is grey", {100, 100, 0, 180, 100}, {0, 0, 255, 1}, {54, 54, 54, 1}},
      {"hue keeps grey", {100, 100, 100, 300, 100}, {90, 90, 90, 90}, {90, 90, 90, 90}},
      {"half a turn of hue moves red toward cyan", {100, 100, 100, 0, 100}, {0, 0, 255, 255}, {109, 109, 0, 255}},
  };
  for (const Case& c : cases) {
    TBitmap image;
    AdjustColors(OnePixel(image, c.before), c.attr);
    EXPECT_EQ(PixelOf(image, 0, 0), c.after) << c.name;
  }
}

TEST(AdjustedPng, DecodesAdjustsAndPremultiplies) {
  TBitmap picture;
  OnePixel(picture, {200, 100, 50, 128});
  std::vector<std::uint8_t> file = reference_png::EncodeImage(picture);
  TBitmap image;
  ASSERT_TRUE(DecodeAdjustedPng(file.data(), file.size(), ImageAttr{100, 50, 100, 180, 100}, image));
  // Halved to (100, 50, 25), then premultiplied by 128/255, truncated.
  EXPECT_EQ(PixelOf(image, 0, 0), (std::vector<int>{50, 25, 12, 128}));
}

// A stand-in for the DLL's loader: records its arguments and makes a 2 x 1
// bitmap on the simulated machine, or none for the path "missing.png".
struct FakeHelper {
  // The arguments of the last loader call are kept in statics because the exports are plain
  // function pointers with no object to hold them.
  static inline String path;
  static inline ImageAttr attr;
  // Counts Destroy calls; InstallHelper resets it.
  static inline int destroyed = 0;

  // Has the loader's exported signature. It fills *bitmap and returns 1, or returns 0 with a null
  // handle. It reaches the simulated machine through platform::TheMachine(), so a SimMachine must
  // be installed while it runs.
  static int STDCALL LoadFromFile(const char16_t* file, HBitmap* bitmap, const ImageAttr* attributes) {
    path = file;
    attr = *attributes;
    *bitmap = HBitmap::Null;
    // The handle was set to null just before this, so the failure path also hands back a null
    // handle.
    if (path == u"missing.png") return 0;
    auto& machine = static_cast<sim::SimMachine&>(platform::TheMachine());
    *bitmap = machine.simBitmaps().AddBitmap(2, 1, {1, 2, 3, 4, 5, 6, 7, 8});
    return 1;
  }
  static void STDCALL Destroy() { ++destroyed; }
};

// InstallHelper registers the module under this exact text, and the converter tests expect it to
// be found there.
constexpr char16_t HelperPath[] = u"C:\\Program Files\\Tunara\\.\\ImageHelper.dll";
// The key under HKEY_LOCAL_MACHINE from which the converter reads its adjustments.
constexpr char16_t AttrKey[] = u"SOFTWARE\\ZENTORA\\HELVOR_II";

// Registers the stand-in under the path the converter loads it by on `machine`.
void InstallHelper(sim::SimMachine& machine, bool withLoader = true) {
  sim::SimModules::Exports exports{
      {"ChangeImageAttr", reinterpret_cast<platform::ExportedFunction>(&FakeHelper::Destroy)},
      {"ImageHelper_Destroy", reinterpret_cast<platform::ExportedFunction>(&FakeHelper::Destroy)}};
  // With withLoader false the module still loads, but it has no export to load images with.
  if (withLoader) {
    exports["ChangeImageAttr_LoadFromFile"] = reinterpret_cast<platform::ExportedFunction>(&FakeHelper::LoadFromFile);
  }
  machine.simModules().AddModule(HelperPath, exports);
  // Reset on each install so every test counts Destroy calls from zero.
  FakeHelper::destroyed = 0;
}

// machine_ is declared before installed_, so it is built before it is installed and is uninstalled
// before it is destroyed.
class ImageConverterTest : public ::testing::Test {
 protected:
  sim::SimMachine machine_;
  platform::ScopedMachine installed_{machine_};
};

TEST_F(ImageConverterTest, LoadsThroughTheHelperBesideTheProgramAndTakesTheBitmapOver) {
  InstallHelper(machine_);
  {
    CImageConverter converter;
    TBitmap image;
    converter.LoadFromFile(u"C:\\skin\\button_n.png", image);
    EXPECT_EQ(FakeHelper::path, u"C:\\skin\\button_n.png");
    ASSERT_EQ(image.Width(), 2);
    ASSERT_EQ(image.Height(), 1);
    EXPECT_EQ(PixelOf(image, 1, 0), (std::vector<int>{5, 6, 7, 8}));
    // A LiveCount of 0 means the converter took over the helper's bitmap and no simulated bitmap
    // handle is left alive.
    EXPECT_EQ(machine_.simBitmaps().LiveCount(), 0);

    // A failed load empties the image, although it held the 2 x 1 picture.
    converter.LoadFromFile(u"missing.png", image);
    EXPECT_TRUE(image.Empty());
  }
  // Leaving the scope destroys the converter, which calls the helper's Destroy export once and
  // unloads the module.
  EXPECT_EQ(FakeHelper::destroyed, 1);
  EXPECT_EQ(machine_.simModules().LoadedCount(), 0);
}

TEST_F(ImageConverterTest, AMissingHelperOrLoaderGivesEmptyImages) {
  // The first pass has no module at all; the second has a module without the loader export. The 5
  // x 5 image shows that a failure also clears what was there.
  for (bool helperPresent : {false, true}) {
    if (helperPresent) InstallHelper(machine_, false);
    CImageConverter converter;
    TBitmap image(5, 5);
    converter.LoadFromFile(u"C:\\skin\\button_n.png", image);
    EXPECT_TRUE(image.Empty()) << helperPresent;
  }
}

TEST_F(ImageConverterTest, ReadsTheAdjustmentsKeepingDefaultsForBadOrMissingValues) {
  InstallHelper(machine_);
  // A converter made before the key exists keeps the default hue of 180.
  EXPECT_EQ(CImageConverter().Attr().hue, 180) << "no key at all";
  auto& registry = machine_.simRegistry();
  // Contrast 10 is refused and keeps 100. Gamma -5 stored as a DWORD is a huge value and is
  // refused, keeping 100. Saturation stored as a string is ignored. Brightness 0 and Hue 360 are
  // taken as read.
  registry.PutDword(HKEY_LOCAL_MACHINE, AttrKey, u"Contrast", 10);
  registry.PutDword(HKEY_LOCAL_MACHINE, AttrKey, u"Brightness", 0);
  registry.PutString(HKEY_LOCAL_MACHINE, AttrKey, u"Saturation", u"150");
  registry.PutDword(HKEY_LOCAL_MACHINE, AttrKey, u"Hue", 360);
  registry.PutDword(HKEY_LOCAL_MACHINE, AttrKey, u"Gamma", static_cast<std::uint32_t>(-5));
  CImageConverter converter;
  const ImageAttr& attr = converter.Attr();
  EXPECT_EQ(attr.contrast, 100);
  EXPECT_EQ(attr.brightness, 0);
  EXPECT_EQ(attr.saturation, 100);
  EXPECT_EQ(attr.hue, 360);
  EXPECT_EQ(attr.gamma, 100);
  TBitmap image;
  converter.LoadFromFile(u"a.png", image);
  EXPECT_EQ(FakeHelper::attr.hue, 360) << "the DLL receives what was read";
}

TEST_F(ImageConverterTest, WithoutAnExecutableFolderNoHelperIsLoadedFromTheCurrentFolder) {
  // What LoadLibrary would find for a bare name: a DLL planted in the current folder.
  machine_.simModules().AddModule(u".\\ImageHelper.dll", {});
  // An empty module path and a bare file name both give no executable folder, so the converter
  // loads nothing, not even the planted .\ImageHelper.dll.
  for (const char16_t* modulePath : {u"", u"Tunara.exe"}) {
    machine_.simSystem().SetModulePath(modulePath);
    CImageConverter converter;
    EXPECT_EQ(machine_.simModules().LoadedCount(), 0) << TextToUtf8(modulePath);
  }
}

TEST_F(ImageConverterTest, LoadImageLetsGoOfEachMachineBeforeItGoesAndUsesTheOneInstalledNow) {
  {
    auto earlier = std::make_unique<sim::SimMachine>();
    InstallHelper(*earlier);
    {
      // While this scope installs earlier, LoadImage loads the helper on it. Ending the scope must
      // release the helper while earlier still lives.
      platform::ScopedMachine installed(*earlier);
      TBitmap image;
      LoadImage(u"C:\\skin\\earlier.png", image);
      EXPECT_EQ(earlier->simModules().LoadedCount(), 1);
    }
    EXPECT_EQ(earlier->simModules().LoadedCount(), 0) << "released while the machine still lives";
    EXPECT_EQ(FakeHelper::destroyed, 1);
  }

  // LoadImage must now load the helper again on machine_, the machine the fixture installed.
  InstallHelper(machine_);
  TBitmap image;
  LoadImage(u"C:\\skin\\button_n.png", image);
  EXPECT_EQ(image.Width(), 2);
  EXPECT_EQ(machine_.simModules().LoadedCount(), 1) << "loaded anew on the machine installed now";
}

}  // namespace
