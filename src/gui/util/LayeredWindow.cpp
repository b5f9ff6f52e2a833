/*
 * Pushes a form's composed image to its layered window, whole or just a dirty rectangle, through
 * the window system of the installed machine. The constructor looks up the two user32 exports
 * once. Update and UpdatePart both run Push, which reads the bitmap's size, sets the layered
 * style, picks the blend and calls the indirect export for a part when it exists, otherwise the
 * plain one. A missing plain export, an unreadable bitmap or an unknown window rect makes a push
 * do nothing.
 */
#include "gui/util/LayeredWindow.h"

#include <algorithm>

#include "platform/Machine.h"
#include "platform/WindowsConstants.h"

namespace gs {
namespace {

constexpr std::uint32_t UnusedColorKey = 0xFFFFFFFF;

platform::WindowSystem& Windows() { return platform::TheMachine().windowSystem(); }

}  // namespace

PerPixelLayeredWindowBase::PerPixelLayeredWindowBase() {
  // user32 stays loaded for the life of any process with windows, so the
  // export outlives the reference taken to find it.
  platform::Modules& modules = platform::TheMachine().modules();
  HModule user32 = modules.LoadModule(u"user32.dll");
  // Without user32 both exports stay null, and every push returns before drawing.
  if (user32 == HModule::Null) return;
  updateLayeredWindow_ = modules.FindExport(user32, "UpdateLayeredWindow");
  updateLayeredWindowIndirect_ = modules.FindExport(user32, "UpdateLayeredWindowIndirect");
  modules.ReleaseModule(user32);
}

void PerPixelLayeredWindowBase::Update(HWnd window, TBitmap& image) { Push(window, image, nullptr); }

void PerPixelLayeredWindowBase::UpdatePart(HWnd window, TBitmap& image, const TRect& dirty) {
  Push(window, image, &dirty);
}

void PerPixelLayeredWindowBase::Push(HWnd window, TBitmap& image, const TRect* dirty) {
  HBitmap bitmap = BitmapHandle(image);
  int width = 0, height = 0, bitsPerPixel = 0;
  if (!platform::TheMachine().bitmaps().BitmapSize(bitmap, width, height, bitsPerPixel)) return;
  // Per-pixel alpha needs both a 32-bit bitmap and the perPixelAlpha_ switch.
  bool perPixelCapable = bitsPerPixel == 32 && perPixelAlpha_;
  // Without either switch there is no mode to push in; the forms never ask.
  if (!useConstantAlpha_ && !perPixelCapable) return;
  platform::BlendFunction blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  // Runs before the export check, so the window becomes layered even when no push follows.
  SetLayeredStyle(window);
  if (useConstantAlpha_) blend.sourceConstantAlpha = constantAlpha_;
  if (!updateLayeredWindow_) return;
  platform::Rect bounds;
  if (!Windows().GetWindowRect(window, bounds)) return;
  // The part, kept inside the image; an empty one leaves the window as it is.
  const platform::Rect part = dirty ? platform::Rect{std::clamp(dirty->Left, 0, width), std::clamp(dirty->Top, 0, height),
                                                     std::clamp(dirty->Right, 0, width),
                                                     std::clamp(dirty->Bottom, 0, height)}
                                    : platform::Rect{0, 0, width, height};
  // For example, a dirty rectangle wholly right of a 100-pixel-wide image clamps to left = right =
  // 100 and is skipped.
  if (part.left >= part.right || part.top >= part.bottom) return;
  // Without the indirect export, a part update falls back to pushing the whole image.
  if (dirty && updateLayeredWindowIndirect_) {
    Windows().PushLayeredImagePart(updateLayeredWindowIndirect_, window, {bounds.left, bounds.top}, bitmap,
                                   {width, height}, UnusedColorKey, blend, ULW_ALPHA, part);
    return;
  }
  Windows().PushLayeredImage(updateLayeredWindow_, window, {bounds.left, bounds.top}, bitmap, {width, height},
                             UnusedColorKey, blend, ULW_ALPHA);
}

bool PerPixelLayeredWindowBase::SetLayeredStyle(HWnd window) {
  auto exStyle = static_cast<std::uint32_t>(Windows().WindowLong(window, GWL_EXSTYLE));
  // Adds the layered bit and clears the transparent one; an unchanged style skips the write and
  // returns false.
  std::uint32_t wanted = (exStyle | WS_EX_LAYERED) & ~WS_EX_TRANSPARENT;
  if (wanted == exStyle) return false;
  Windows().ChangeWindowLong(window, GWL_EXSTYLE, static_cast<std::int32_t>(wanted));
  return true;
}

}  // namespace gs
