// The GDI objects of the text rasterizer: thousands of renders leave none
// behind. Windows refuses DeleteObject on a bitmap still selected into a DC,
// and the bitmap leaks; Wine defers such a deletion until the bitmap is
// deselected, and its GetGuiResources counts nothing. So this program's own
// import of DeleteObject is pointed at a stand-in that refuses as Windows
// does, and counts the refusals.
#include "platform/win32/NativeWindows.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/win32/Win32TextRasterizer.h"

namespace {

constexpr int Renders = 3000;
constexpr int Width = 120, Height = 30;
// Objects GDI may make for itself on the way (cached fonts), not per render.
constexpr DWORD Slack = 16;
const platform::FontDescription Caption{u"Tahoma", -14};

using DeleteObjectFunction = BOOL(WINAPI*)(HGDIOBJ);

DeleteObjectFunction systemDeleteObject = nullptr;
int refusedDeletions = 0;

// A bitmap is selected into one DC at a time: selecting it into a second
// fails while the first holds it.
bool IsSelectedIntoADc(HGDIOBJ bitmap) {
  HDC probe = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(probe, bitmap);
  if (previous) SelectObject(probe, previous);
  DeleteDC(probe);
  return previous == nullptr;
}

BOOL WINAPI DeleteObjectAsWindowsDoes(HGDIOBJ object) {
  if (GetObjectType(object) == OBJ_BITMAP && IsSelectedIntoADc(object)) {
    ++refusedDeletions;
    return FALSE;
  }
  return systemDeleteObject(object);
}

// Points this program's import slot of `original` at `replacement` for the
// guard's life.
class ImportPatch {
 public:
  ImportPatch(void* original, void* replacement) : slot_(FindSlot(original)), original_(original) {
    if (slot_) Write(replacement);
  }
  ~ImportPatch() {
    if (slot_) Write(original_);
  }
  ImportPatch(const ImportPatch&) = delete;
  ImportPatch& operator=(const ImportPatch&) = delete;
  bool Applied() const { return slot_ != nullptr; }

 private:
  static void** FindSlot(void* function) {
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
    auto* headers = reinterpret_cast<IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto* library = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); library->Name;
         ++library) {
      for (auto* slot = reinterpret_cast<void**>(base + library->FirstThunk); *slot; ++slot) {
        if (*slot == function) return slot;
      }
    }
    return nullptr;
  }

  void Write(void* function) {
    DWORD protection = 0;
    VirtualProtect(slot_, sizeof *slot_, PAGE_READWRITE, &protection);
    *slot_ = function;
    VirtualProtect(slot_, sizeof *slot_, protection, &protection);
  }

  void** slot_;
  void* original_;
};

TEST(Win32TextRasterizer, ThousandsOfRendersLeaveNoGdiObjectBehind) {
  HMODULE gdi = GetModuleHandleW(L"gdi32.dll");
  systemDeleteObject = reinterpret_cast<DeleteObjectFunction>(
      reinterpret_cast<void*>(GetProcAddress(gdi, "DeleteObject")));
  ImportPatch windowsRule(reinterpret_cast<void*>(systemDeleteObject),
                          reinterpret_cast<void*>(&DeleteObjectAsWindowsDoes));
  ASSERT_TRUE(windowsRule.Applied());

  win32::Win32TextRasterizer rasterizer;
  std::vector<std::uint8_t> coverage(Width * Height);
  platform::CoverageMask mask{Width, Height, coverage.data()};
  DWORD before = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  for (int render = 0; render < Renders; ++render) {
    platform::TextBox box{0, 0, Width, Height};
    rasterizer.RenderText(Caption, u"Vexa SSD", box, DT_LEFT | DT_SINGLELINE, &mask);
    rasterizer.RenderTextAnsi(Caption, "Brisko", box, DT_CALCRECT, nullptr);
  }
  EXPECT_EQ(refusedDeletions, 0) << "deleted while still selected into a DC";
  EXPECT_LE(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), before + Slack);
}

}  // namespace
