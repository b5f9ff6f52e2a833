// The skinned controls on a real layered form under Wine, driven by real
// mouse input through the system's input queue (so Windows' own hit-testing,
// capture and mouse tracking decide who hears what). Each state is captured
// from the screen and written as a PNG into gallery\ beside this program.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "framework/Application.h"
#include "framework/Form.h"
#include "gui/ControlBuilders.h"
#include "gui/GsImage.h"
#include "gui/GsLabel.h"
#include "gui/GsPanel.h"
#include "gui/GsRadioButton.h"
#include "gui/StateButton.h"
#include "gui/TabButton.h"
#include "gui/WdgVerticalScrollBar.h"
#include "gui/graphics/ImageConverter.h"
#include "gui/util/LayeredComposition.h"
#include "gui/util/LayeredWindow.h"
#include "platform/win32/NativeWindows.h"
#include "platform/win32/Win32Machine.h"
#include "system/ExecutableFolder.h"
#include "wine/GallerySkin.h"
#include "wine/PngFiles.h"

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

void PumpFor(DWORD milliseconds) {
  PumpUntil([] { return false; }, milliseconds);
}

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

// A left click at a point of the screen, the mouse staying there.
void ClickAt(POINT point) {
  SendMouse(point, 0);
  SendMouse(point, MOUSEEVENTF_LEFTDOWN);
  SendMouse(point, MOUSEEVENTF_LEFTUP);
}

// The screen's device context, released with its owner.
struct ScreenDc {
  ScreenDc() : dc(GetDC(nullptr)) {}
  ~ScreenDc() { ReleaseDC(nullptr, dc); }
  ScreenDc(const ScreenDc&) = delete;
  ScreenDc& operator=(const ScreenDc&) = delete;
  HDC dc;
};

// A memory device context holding `bitmap` (a DIB section it deletes),
// restored and freed with its owner.
struct MemoryDc {
  MemoryDc(HDC compatible, HBITMAP bitmap)
      : dc(CreateCompatibleDC(compatible)), bitmap(bitmap), previous(SelectObject(dc, bitmap)) {}
  ~MemoryDc() {
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  MemoryDc(const MemoryDc&) = delete;
  MemoryDc& operator=(const MemoryDc&) = delete;
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ previous;
};

// What the screen shows in a rectangle, as opaque RGB rows.
struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;

  // Black outside the captured pixels (a capture that failed has none).
  Rgb At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0};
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
  ScreenDc screen;
  MemoryDc memory(screen.dc, CreateDIBSection(screen.dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (bits == nullptr) {
    ADD_FAILURE() << "no DIB section for the capture";
    return Screenshot{};
  }
  BitBlt(memory.dc, 0, 0, shot.width, shot.height, screen.dc, area.left, area.top, SRCCOPY | CAPTUREBLT);
  GdiFlush();
  const auto* bgra = static_cast<const std::uint8_t*>(bits);
  shot.rgb.reserve(static_cast<std::size_t>(shot.width) * shot.height * 3);
  for (int i = 0; i < shot.width * shot.height; ++i) {
    shot.rgb.insert(shot.rgb.end(), {bgra[4 * i + 2], bgra[4 * i + 1], bgra[4 * i]});
  }
  return shot;
}

Rgb ScreenAt(POINT point) { return CaptureScreen(RECT{point.x, point.y, point.x + 1, point.y + 1}).At(0, 0); }

void SaveScreenshot(const Screenshot& shot, const std::string& name) {
  std::wstring folder = gallery::ShotFolder();
  std::string path = std::string(folder.begin(), folder.end()) + name + ".png";
  EXPECT_TRUE(WritePng(path, shot.width, shot.height, 3, shot.rgb.data())) << path;
}

bool Near(Rgb actual, Rgb expected) {
  return std::abs(actual.r - expected.r) <= 3 && std::abs(actual.g - expected.g) <= 3 &&
         std::abs(actual.b - expected.b) <= 3;
}

std::string Describe(Rgb c) { return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b); }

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

  // Joins a skinned control to the form: over the shared background, and
  // refreshing the window after each of its paints (and its children's).
  template <typename Control>
  Control* Join(Control* control) {
    control->SetInputBkgnd(&background);
    control->OnPainted = TNotifyEvent([this](TObject*) { Compose(); });
    for (int i = 0; i < control->ControlCount(); ++i) {
      if (auto* child = dynamic_cast<gs::GsCustomControl*>(control->Controls(i))) Join(child);
    }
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

  // A point of one of the form's controls on the screen.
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

String Resource(const std::wstring& name) {
  return ExecutableFolder() + u"resource\\" + String(name.begin(), name.end());
}

// The eight looks of a check box or radio button, in the builder's order.
gs::CheckBoxImagePaths CheckMarkLooks(const std::string& name, bool round) {
  gs::CheckBoxImagePaths paths;
  const char suffixes[] = {'n', 'o', 'd', 'x'};
  for (int i = 0; i < 8; ++i) {
    std::wstring path = gallery::WriteCheckMarkSkin(name, round, i >= 4, suffixes[i % 4]);
    paths[i] = String(path.begin(), path.end());
  }
  return paths;
}

// Every control kind on a layered form, at rest, with the mouse away.
class GalleryWineTest : public ::testing::Test {
 protected:
  static constexpr int GroupIndex = 1;
  static constexpr int ScrollRange = 100;
  // Past the box at the left of a check box's or radio button's strip.
  static constexpr int CaptionIndent = 28;
  static constexpr int CaptionHeight = 13;
  static constexpr TColor CaptionColor = 0xFFFFFF;

  static void SetUpTestSuite() {
    gallery::WriteButtonSkin("gallery\\apply", 110, 32);
    gallery::WritePanelSkin("gallery\\panel.png", 170, 96);
    gallery::WriteButtonSkin("gallery\\small", 70, 24);
    gallery::WriteTabSkin(96, 28);
    gallery::WriteBadge("gallery\\badge.png", 40);
    gallery::WriteScrollBarSkin();
    checkLooks = CheckMarkLooks("gallery\\check", false);
    radioLooks = CheckMarkLooks("gallery\\radio", true);
  }

  GalleryWineTest() {
    application.Initialize();
    SetCursorPos(2, 2);
    application.CreateForm(form);
    gs::BuildLabel(form, 20, 12, u"Control gallery");
    gs::BuildImage(form, 330, 200, u"gallery\\badge.png");
    apply = form->Join(new StateButton(form, u"Applies nothing", u"Apply", u"gallery\\apply", 40, 20, nullptr));
    check = form->Join(gs::BuildCheckBox(form, nullptr, 20, 90, checkLooks, u"Check box", std::nullopt));
    LeftAlignCaption(*check);
    first = AddRadio(u"First", 120);
    second = AddRadio(u"Second", 146);
    first->SetChecked(true);
    systemTab = form->Join(new TabButton(form, std::nullopt, u"System", u"tab-n", u"tab-o", 40, 200, nullptr));
    longTab = form->Join(new TabButton(form, std::nullopt, u"Optimization1234", u"tab-n", u"tab-o", 40, 298, nullptr));
    systemTab->SetChecked(true);
    AddPanel();
    AddScrollBar();
  }
  ~GalleryWineTest() override {
    MSG message;
    PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  }

  // The caption beside the box rather than centred over the whole strip.
  static void LeftAlignCaption(gs::GsCustomButton& control) {
    control.SetAlignment(taLeftJustify);
    control.TextMargins()->SetLeft(CaptionIndent);
  }

  gs::GsRadioButton* AddRadio(const char16_t* caption, int top) {
    auto* radio = new gs::GsRadioButton(form);
    radio->SetParent(form);
    const gs::GsVisualState order[] = {gs::Raised, gs::Hovered, gs::Sunken, gs::Disabled};
    for (int i = 0; i < 8; ++i) {
      gs::GsButtonAppearance& set = i < 4 ? radio->Appearance().Unchecked() : radio->Appearance().Checked();
      set.LoadImage(order[i % 4], radioLooks[i]);
    }
    // Radio buttons do not follow their images' size.
    const TBitmap& normal = radio->Appearance().Unchecked().Image(gs::Raised);
    radio->SetBounds(20, top, normal.Width(), normal.Height());
    radio->SetGroupIndex(GroupIndex);
    radio->Font().SetName(u"Verdana");
    radio->Font().SetHeight(CaptionHeight);
    radio->Font().SetColor(CaptionColor);
    radio->SetCaption(caption);
    LeftAlignCaption(*radio);
    return form->Join(radio);
  }

  // A panel holding a button that takes its background from the panel.
  void AddPanel() {
    panel = new gs::GsPanel(form);
    panel->SetParent(form);
    panel->Appearance().Unchecked().LoadImage(gs::Raised, Resource(L"gallery\\panel.png"));
    panel->SetLeft(200);
    panel->SetTop(90);
    inner = new StateButton(panel, std::nullopt, u"Inner", u"gallery\\small", 60, 90, nullptr);
    inner->SetParentBackground(true);
    form->Join(panel);
  }

  // The thumb's length follows the range when the bar takes its height, so
  // the range comes first.
  void AddScrollBar() {
    bar = new ZtVerticalScrollBar(form);
    bar->SetParent(form);
    bar->InitParam(ScrollRange, 0, ScrollRange);
    bar->SetBounds(410, 30, bar->Width(), 160);
    form->Join(bar);
  }

  void ShowGallery() {
    form->Show();
    ASSERT_TRUE(PumpUntil([&] { return form->compositions > 0; }, 5000));
    ASSERT_TRUE(GetWindowLongW(Native(form->Handle()), GWL_EXSTYLE) & WS_EX_LAYERED);
    PumpFor(300);
  }

  // Pumps until the screen shows `colour` at `point` (a bounded wait) and
  // returns the colour found there.
  static Rgb SettlesTo(POINT point, Rgb colour) {
    PumpUntil([&] { return Near(ScreenAt(point), colour); }, 3000);
    return ScreenAt(point);
  }

  // As SettlesTo, then saves the form's rectangle as `name`.
  static Rgb ShowsAt(POINT point, Rgb colour, const std::string& name) {
    Rgb found = SettlesTo(point, colour);
    SaveScreenshot(CaptureScreen(RECT{FormLeft, FormTop, FormLeft + FormWidth, FormTop + FormHeight}), name);
    return found;
  }

  WdgVerticalScrollBar& BarWidget() const { return dynamic_cast<WdgVerticalScrollBar&>(bar->Widget()); }

  static inline gs::CheckBoxImagePaths checkLooks;
  static inline gs::CheckBoxImagePaths radioLooks;
  TApplication application;
  GalleryForm* form = nullptr;
  StateButton* apply = nullptr;
  gs::GsCheckBox* check = nullptr;
  gs::GsRadioButton* first = nullptr;
  gs::GsRadioButton* second = nullptr;
  TabButton* systemTab = nullptr;
  TabButton* longTab = nullptr;
  gs::GsPanel* panel = nullptr;
  StateButton* inner = nullptr;
  ZtVerticalScrollBar* bar = nullptr;
};

#define EXPECT_SHOWS(point, colour, name)                \
  do {                                                   \
    Rgb found = ShowsAt(point, colour, name);            \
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

TEST_F(GalleryWineTest, PressDraggedOffTheButtonIsNoClickAndLeavesItRaised) {
  int clicks = 0;
  apply->OnClick = TNotifyEvent([&](TObject*) { ++clicks; });
  ShowGallery();
  POINT edge = form->OnScreen(*apply, 8, 16);
  SendMouse(form->OnScreen(*apply, 55, 16), 0);
  SendMouse(form->OnScreen(*apply, 55, 16), MOUSEEVENTF_LEFTDOWN);
  // The button keeps the mouse while it is held, and looks pressed.
  SendMouse({2, 2}, 0);
  EXPECT_SHOWS(edge, gallery::PressedBlue, "06-button-pressed-off");
  SendMouse({2, 2}, MOUSEEVENTF_LEFTUP);
  EXPECT_SHOWS(edge, gallery::NormalGrey, "07-button-released-off");
  EXPECT_EQ(clicks, 0);
}

TEST_F(GalleryWineTest, ClicksCheckTheBoxAndMoveTheRadioAndTabChoice) {
  ShowGallery();
  const POINT onCaption = form->OnScreen(*check, 60, 11);
  SendMouse(onCaption, 0);
  SendMouse(onCaption, MOUSEEVENTF_LEFTDOWN);
  EXPECT_SHOWS(form->OnScreen(*check, 4, 4), gallery::PressedBlue, "08-check-box-pressed");
  EXPECT_FALSE(check->Checked()) << "checked before the release";
  SendMouse(onCaption, MOUSEEVENTF_LEFTUP);
  EXPECT_SHOWS(form->OnScreen(*check, 9, 15), gallery::TickGreen, "09-check-box-checked");
  EXPECT_TRUE(check->Checked());

  ClickAt(form->OnScreen(*second, 60, 11));
  EXPECT_SHOWS(form->OnScreen(*second, 11, 11), gallery::TickGreen, "10-radio-switched");
  EXPECT_TRUE(second->Checked());
  EXPECT_FALSE(first->Checked());
  EXPECT_TRUE(systemTab->Checked()) << "another group";

  ClickAt(form->OnScreen(*longTab, 48, 20));
  EXPECT_SHOWS(form->OnScreen(*systemTab, 48, 4), gallery::NormalGrey, "11-tab-switched");
  EXPECT_TRUE(longTab->Checked());
  EXPECT_FALSE(systemTab->Checked());
  EXPECT_TRUE(second->Checked()) << "another group";

  // The panel takes no click: its look and state stay.
  ClickAt(form->OnScreen(*panel, 20, 20));
  PumpFor(200);
  EXPECT_FALSE(panel->Checked());
  Rgb face = ScreenAt(form->OnScreen(*panel, 20, 20));
  EXPECT_TRUE(Near(face, gallery::PanelSlate)) << Describe(face);

  // The panel's child hovers on the form's window too.
  POINT innerEdge{FormLeft + panel->Left() + inner->Left() + 5, FormTop + panel->Top() + inner->Top() + 12};
  SendMouse({innerEdge.x + 30, innerEdge.y}, 0);
  EXPECT_SHOWS(innerEdge, gallery::HoverBlue, "12-panel-button-hovered");
}

TEST_F(GalleryWineTest, DraggingTheThumbMovesThePosition) {
  int changes = 0;
  bar->OnChange = TNotifyEvent([&](TObject*) { ++changes; });
  ShowGallery();
  const gs::WdgButton& thumb = BarWidget().Thumb();
  ASSERT_GT(thumb.Height(), 0) << "no thumb";
  const int grabY = thumb.Top() + thumb.Height() / 2;
  constexpr int Drag = 40;

  SendMouse(form->OnScreen(*bar, 7, grabY), 0);
  SendMouse(form->OnScreen(*bar, 7, grabY), MOUSEEVENTF_LEFTDOWN);
  for (int step = 10; step <= Drag; step += 10) SendMouse(form->OnScreen(*bar, 7, grabY + step), 0);
  EXPECT_SHOWS(form->OnScreen(*bar, 7, grabY + Drag), gallery::ThumbOrange, "13-thumb-dragged");
  SendMouse(form->OnScreen(*bar, 7, grabY + Drag), MOUSEEVENTF_LEFTUP);
  PumpFor(200);

  EXPECT_NEAR(bar->Position(), ScrollRange - Drag, 2);
  EXPECT_GT(changes, 0);

  // A click on the down arrow steps once.
  const int dragged = bar->Position();
  ClickAt(form->OnScreen(*bar, 7, bar->Height() - 7));
  EXPECT_TRUE(PumpUntil([&] { return bar->Position() != dragged; }, 2000));
  EXPECT_EQ(bar->Position(), dragged - 1);
}

// The key flags of the last WM_MOUSEHOVER a watched window received, or -1.
WNDPROC watchedWindowProc = nullptr;
int lastHoverKeys = -1;
LRESULT CALLBACK NoteHoverKeys(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MOUSEHOVER) lastHoverKeys = static_cast<int>(wParam);
  return CallWindowProcW(watchedWindowProc, window, message, wParam, lParam);
}

TEST_F(GalleryWineTest, HoldingAnArrowStepsAgainAtEveryHoverTimeOut) {
  ShowGallery();
  HWND barWindow = Native(bar->Handle());
  lastHoverKeys = -1;
  watchedWindowProc =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrW(barWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(NoteHoverKeys)));
  const POINT upArrow = form->OnScreen(*bar, 7, 7);
  bar->SetPosition(0);
  SendMouse(upArrow, 0);
  SendMouse(upArrow, MOUSEEVENTF_LEFTDOWN);
  const bool repeated = PumpUntil([&] { return bar->Position() >= 3; }, 3000);
  SendMouse(upArrow, MOUSEEVENTF_LEFTUP);
  SetWindowLongPtrW(barWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(watchedWindowProc));

  // Wine 8 builds the key flags of WM_MOUSEHOVER from GetAsyncKeyState
  // masked with 0x80 rather than 0x8000, so a hover never reports the held
  // button and the control cannot tell a held press from a resting mouse.
  if (!repeated && lastHoverKeys >= 0 && !(lastHoverKeys & MK_LBUTTON)) {
    GTEST_SKIP() << "Wine's WM_MOUSEHOVER does not report the held left button";
  }
  EXPECT_TRUE(repeated) << "position " << bar->Position() << ", hover keys " << lastHoverKeys;
}

TEST_F(GalleryWineTest, DisabledControlsShowTheirDimLook) {
  ShowGallery();
  for (gs::GsCustomControl* control : std::initializer_list<gs::GsCustomControl*>{apply, check, second, bar}) {
    control->SetEnabled(false);
  }
  for (POINT point : {form->OnScreen(*check, 4, 4), form->OnScreen(*bar, 1, 1)}) {
    Rgb found = SettlesTo(point, gallery::DisabledDim);
    EXPECT_TRUE(Near(found, gallery::DisabledDim)) << Describe(found);
  }
  EXPECT_SHOWS(form->OnScreen(*apply, 8, 16), gallery::DisabledDim, "14-disabled");

  // A disabled button ignores the real mouse.
  int clicks = 0;
  apply->OnClick = TNotifyEvent([&](TObject*) { ++clicks; });
  ClickAt(form->OnScreen(*apply, 55, 16));
  PumpFor(200);
  EXPECT_EQ(clicks, 0);
}

}  // namespace
