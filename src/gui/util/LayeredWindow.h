// Shows a form as one 32-bit premultiplied image with per-pixel transparency:
// a layered window whose whole content the program pushes in one call. Each
// form owns one maker and hands it a complete new image whenever its look
// changes, saying which part changed when it knows; the maker keeps no
// image. The image lands at the window's current top-left corner on the
// screen.
#pragma once

#include <cstdint>

#include "framework/Bitmap.h"
#include "platform/Modules.h"
#include "platform/WindowSystem.h"

namespace gs {

class PerPixelLayeredWindowBase {
 public:
  virtual ~PerPixelLayeredWindowBase() = default;
  // The system bitmap that shows `image`.
  virtual HBitmap BitmapHandle(TBitmap& image) = 0;

  bool UseConstantAlpha() const { return useConstantAlpha_; }
  void SetUseConstantAlpha(bool use) { useConstantAlpha_ = use; }
  std::uint8_t ConstantAlpha() const { return constantAlpha_; }
  void SetConstantAlpha(std::uint8_t alpha) { constantAlpha_ = alpha; }
  bool PerPixelAlpha() const { return perPixelAlpha_; }
  void SetPerPixelAlpha(bool perPixel) { perPixelAlpha_ = perPixel; }

  // Shows `image` as the window's content: a 32-bit image with PerPixelAlpha
  // by its own premultiplied alpha, scaled by ConstantAlpha when
  // UseConstantAlpha is on. Other images are pushed only with
  // UseConstantAlpha, in the same mode.
  void Update(HWnd window, TBitmap& image);
  // The same, saying that only `dirty` (in image pixels) changed since the
  // last Update of this window: the system then takes that part alone. A
  // user32 without UpdateLayeredWindowIndirect gets the whole image.
  void UpdatePart(HWnd window, TBitmap& image, const TRect& dirty);
  // Makes the window layered and not click-through, leaving its other
  // extended style bits; false when it already was so.
  bool SetLayeredStyle(HWnd window);

 protected:
  PerPixelLayeredWindowBase();

 private:
  // Pushes the whole image, or only `dirty` of it when given.
  void Push(HWnd window, TBitmap& image, const TRect* dirty);

  bool useConstantAlpha_ = false;
  std::uint8_t constantAlpha_ = 255;
  bool perPixelAlpha_ = false;
  // UpdateLayeredWindow, looked up by name: the program starts on systems
  // whose user32 might lack it.
  platform::ExportedFunction updateLayeredWindow_ = nullptr;
  platform::ExportedFunction updateLayeredWindowIndirect_ = nullptr;
};

// The maker a form owns: it pushes the image's own bitmap.
class TPerPixelLayeredWindowMaker final : public PerPixelLayeredWindowBase {
 public:
  HBitmap BitmapHandle(TBitmap& image) override { return image.Handle(); }
};

}  // namespace gs
