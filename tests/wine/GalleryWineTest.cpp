// The skinned controls on a real layered form under Wine, driven by real
// mouse input through the system's input queue (so Windows' own hit-testing,
// capture and mouse tracking decide who hears what). Each state is captured
// from the screen and written as a PNG into gallery\ beside this program.
#include "platform/win32/NativeWindows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "framework/Application.h"
#include "framework/Form.h"
#include "gui/GsCustomButton.h"
#include "gui/GsImage.h"
#include "gui/GsLabel.h"
#include "gui/WdgButton.h"
#include "gui/graphics/ImageConverter.h"
#include "gui/util/LayeredComposition.h"
#include "gui/util/LayeredWindow.h"
#include "platform/win32/Win32Machine.h"
#include "system/ExecutableFolder.h"
#include "wine/GallerySkin.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

// The image loader keeps the machine installed at its first use for the rest
// of the process.
win32::Win32Machine machine;
platform::ScopedMachine installed{machine};

using gallery::Rgb;

HWND Native(HWnd window) { return reinterpret_cast<HWND>(static_cast<ULONG_PTR>(window)); }

// Dispatches messages until `done` holds or `milliseconds` have passed.
template <typename Done>
bool PumpUntil(Done done, DWORD milliseconds) {
  DWORD start = GetTickCount();
  for (;;) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    if (done()) return true;
    if (GetTickCount() - start > milliseconds) return false;
    Sleep(10);
  }
}

void PumpFor(DWORD milliseconds) { PumpUntil([] { return false; }, milliseconds); }

// One mouse event at a point of the screen, through the system's input queue.
void SendMouse(POINT point, DWORD buttonFlags) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = static_cast<LONG>(point.x * 65535.0 / (GetSystemMetrics(SM_CXSCREEN) - 1) + 0.5);
  input.mi.dy = static_cast<LONG>(point.y * 65535.0 / (GetSystemMetrics(SM_CYSCREEN) - 1) + 0.5);
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttonFlags;
  ASSERT_EQ(SendInput(1, &input, sizeof(INPUT)), 1u);
  PumpFor(50);
}

// An owned GDI object, deleted with its owner.
struct GdiObject {
  explicit GdiObject(HGDIOBJ object) : handle(object) {}
  ~GdiObject() {
    if (handle) DeleteObject(handle);
  }
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;
  HGDIOBJ handle;
};

// What the screen shows in a rectangle, as opaque RGB rows.
struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;

  Rgb At(int x, int y) const {
    const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    return {p[0], p[1], p[2]};
  }
};

// Copies the screen's pixels under `area` into a top-down 32-bit DIB section.
Screenshot CaptureScreen(const RECT& area) {
  Screenshot shot;
  shot.width = area.right - area.left;
  shot.height = area.bottom - area.top;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = shot.width;
  info.bmiHeader.biHeight = -shot.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  GdiObject section(CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  HGDIOBJ previous = SelectObject(memory, section.handle);
  BitBlt(memory, 0, 0, shot.width, shot.height, screen, area.left, area.top, SRCCOPY | CAPTUREBLT);
  GdiFlush();
  const auto* bgra = static_cast<const std::uint8_t*>(bits);
  for (int i = 0; i < shot.width * shot.height; ++i) shot.rgb.insert(shot.rgb.end(), {bgra[4 * i + 2], bgra[4 * i + 1], bgra[4 * i]});
  SelectObject(memory, previous);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return shot;
}

void SaveScreenshot(const Screenshot& shot, const std::string& name) {
  std::wstring folder = gallery::ShotFolder();
  std::string path = std::string(folder.begin(), folder.end()) + name + ".png";
  EXPECT_TRUE(stbi_write_png(path.c_str(), shot.width, shot.height, 3, shot.rgb.data(), shot.width * 3)) << path;
}

bool Near(Rgb actual, Rgb expected) {
  return std::abs(actual.r - expected.r) <= 3 && std::abs(actual.g - expected.g) <= 3 &&
         std::abs(actual.b - expected.b) <= 3;
}

std::string Describe(Rgb c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// A push button made of the skinned parts, until the library's own lands.
class GalleryButton : public gs::GsCustomButton {
 public:
  explicit GalleryButton(TComponent* owner) : gs::GsCustomButton(owner) {
    auto widget = std::make_unique<gs::WdgButton>();
    button = widget.get();
    SetWidget(std::move(widget));
    FollowWidgetSize();
  }
  gs::WdgButton* button;
};

constexpr int FormLeft = 120;
constexpr int FormTop = 100;
constexpr int FormWidth = 440;
constexpr int FormHeight = 260;

// A borderless layered form over a dark gradient that recomposes its window
// whenever one of its skinned controls has painted.
class GalleryForm : public TForm {
 public:
  explicit GalleryForm(TComponent* owner) : TForm(owner), background(FormWidth, FormHeight, pf32bit) {
    for (int y = 0; y < FormHeight; ++y) {
      std::uint8_t* p = background.ScanLine(y);
      for (int x = 0; x < FormWidth; ++x, p += 4) {
        p[0] = static_cast<std::uint8_t>(44 + y / 12);
        p[1] = static_cast<std::uint8_t>(36 + y / 14);
        p[2] = static_cast<std::uint8_t>(30 + y / 16);
        p[3] = 255;
      }
    }
    maker.SetUseConstantAlpha(true);
    maker.SetConstantAlpha(255);
    maker.SetPerPixelAlpha(true);
    SetBounds(FormLeft, FormTop, FormWidth, FormHeight);
    OnShow = TNotifyEvent([this](TObject*) { Compose(); });
  }

  // Joins a skinned control to the form: placed, over the shared background,
  // and refreshing the window after each of its paints.
  template <typename Control>
  Control* Add(Control* control, int left, int top) {
    control->SetParent(this);
    control->SetLeft(left);
    control->SetTop(top);
    control->SetInputBkgnd(&background);
    control->OnPainted = TNotifyEvent([this](TObject*) { Compose(); });
    return control;
  }

  void Compose() {
    ++compositions;
    gs::ComposeLayeredWindow(
        *this, background,
        [](TControl& child, TBitmap& layer) {
          if (auto* skinned = dynamic_cast<gs::GsCustomControl*>(&child)) {
            skinned->PaintToParent(layer, true, false);
          } else if (auto* label = dynamic_cast<gs::GsLabel*>(&child)) {
            label->PaintToParent(layer);
          } else if (auto* picture = dynamic_cast<gs::GsImage*>(&child)) {
            picture->PaintToParent(layer);
          }
        },
        maker);
  }

  // A point of a control on the screen.
  POINT OnScreen(const TControl& control, int x, int y) const {
    return {FormLeft + control.Left() + x, FormTop + control.Top() + y};
  }

  TBitmap background;
  gs::TPerPixelLayeredWindowMaker maker;
  int compositions = 0;

 protected:
  // Above any window another test program left on the shared screen, as the
  // program's own layered forms are.
  void CreateParams(platform::WindowParams& params) override {
    TForm::CreateParams(params);
    params.exStyle |= WS_EX_TOPMOST;
  }
};

String Resource(const char16_t* name) { return ExecutableFolder() + u"resource\\" + name; }

// One of every control kind on the layered form, at rest, mouse away.
class GalleryWineTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    gallery::WriteButtonSkin("gallery\\apply", 110, 32);
    gallery::WriteBadge("gallery\\badge.png", 40);
  }

  GalleryWineTest() {
    application.Initialize();
    SetCursorPos(2, 2);
    application.CreateForm(form);
    AddTitle();
    AddPicture();
    AddButton();
  }
  ~GalleryWineTest() override {
    MSG message;
    PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  }

  void AddTitle() {
    title = new gs::GsLabel(form);
    title->Font().SetName(u"Verdana");
    title->Font().SetHeight(13);
    title->Font().SetColor(0xD2D2D2);
    title->SetTransparent(true);
    title->SetAutoSize(true);
    title->SetCaption(u"Control gallery");
    title->SetLeft(20);
    title->SetTop(12);
    title->SetParent(form);
  }

  void AddPicture() {
    picture = new gs::GsImage(form);
    picture->SetAutoSize(true);
    picture->SetAlphaChannel(true);
    TBitmap badge;
    LoadImage(Resource(u"gallery\\badge.png"), badge);
    picture->SetPicture(badge);
    picture->SetLeft(380);
    picture->SetTop(200);
    picture->SetParent(form);
  }

  void AddButton() {
    apply = form->Add(new GalleryButton(form), 20, 40);
    apply->button->Appearance().LoadImage(gs::Raised, Resource(u"gallery\\apply_n.png"));
    apply->button->Appearance().LoadImage(gs::Sunken, Resource(u"gallery\\apply_d.png"));
    apply->button->Appearance().LoadImage(gs::Hovered, Resource(u"gallery\\apply_o.png"));
    apply->button->Appearance().LoadImage(gs::Disabled, Resource(u"gallery\\apply_x.png"));
    apply->SetCaption(u"Apply");
  }

  void ShowGallery() {
    form->Show();
    ASSERT_TRUE(PumpUntil([&] { return form->compositions > 0; }, 5000));
    ASSERT_TRUE(GetWindowLongW(Native(form->Handle()), GWL_EXSTYLE) & WS_EX_LAYERED);
    PumpFor(300);
  }

  // Pumps until the screen shows `colour` at `point` (a bounded wait), saves
  // the form's rectangle as `name` and returns the colour found there.
  Rgb ShowsAt(POINT point, Rgb colour, const std::string& name) {
    RECT dot{point.x, point.y, point.x + 1, point.y + 1};
    PumpUntil([&] { return Near(CaptureScreen(dot).At(0, 0), colour); }, 3000);
    Rgb found = CaptureScreen(dot).At(0, 0);
    SaveScreenshot(CaptureScreen(RECT{FormLeft, FormTop, FormLeft + FormWidth, FormTop + FormHeight}), name);
    return found;
  }

  TApplication application;
  GalleryForm* form = nullptr;
  gs::GsLabel* title = nullptr;
  gs::GsImage* picture = nullptr;
  GalleryButton* apply = nullptr;
};

#define EXPECT_SHOWS(point, colour, name)          \
  do {                                             \
    Rgb found = ShowsAt(point, colour, name);      \
    EXPECT_TRUE(Near(found, colour)) << Describe(found); \
  } while (false)

TEST_F(GalleryWineTest, ButtonHoversPressesAndClicksUnderTheRealMouse) {
  int clicks = 0;
  apply->OnClick = TNotifyEvent([&](TObject*) { ++clicks; });
  ShowGallery();
  ASSERT_EQ(apply->Width(), 110);

  POINT edge = form->OnScreen(*apply, 8, 16);
  POINT middle = form->OnScreen(*apply, 55, 16);
  EXPECT_SHOWS(edge, gallery::NormalGrey, "01-normal");
  SendMouse(middle, 0);
  EXPECT_SHOWS(edge, gallery::HoverBlue, "02-button-hovered");
  SendMouse(middle, MOUSEEVENTF_LEFTDOWN);
  EXPECT_SHOWS(edge, gallery::PressedBlue, "03-button-pressed");
  SendMouse(middle, MOUSEEVENTF_LEFTUP);
  EXPECT_SHOWS(edge, gallery::HoverBlue, "04-button-released");
  EXPECT_EQ(clicks, 1);
  SendMouse({2, 2}, 0);
  EXPECT_SHOWS(edge, gallery::NormalGrey, "05-button-left");
}

}  // namespace
