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
#include <utility>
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
#include "wine/ScreenTools.h"

namespace {

// The real machine, installed for the whole program.
win32::Win32Machine machine;
platform::ScopedMachine installed{machine};

using namespace screen;

constexpr int FormLeft = 120;
constexpr int FormTop = 100;

// A borderless layered form over the program's own backdrop that recomposes
// its window whenever one of its skinned controls has painted.
class GalleryForm : public TForm {
 public:
  explicit GalleryForm(TComponent* owner) : TForm(owner) {
    LoadImage(Resource(L"BG.png"), background);
    maker.SetUseConstantAlpha(true);
    maker.SetConstantAlpha(255);
    maker.SetPerPixelAlpha(true);
    SetBounds(FormLeft, FormTop, background.Width(), background.Height());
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
    composition.Update(*this, background, &gs::PaintLayerChild, maker);
  }

  // A point of one of the form's controls on the screen.
  POINT OnScreen(const TControl& control, POINT at) const {
    return {FormLeft + control.Left() + at.x, FormTop + control.Top() + at.y};
  }
  POINT OnScreen(const TControl& control, int x, int y) const { return OnScreen(control, POINT{x, y}); }

  RECT Bounds() const { return {FormLeft, FormTop, FormLeft + Width(), FormTop + Height()}; }

  static String Resource(const std::wstring& name) {
    return ExecutableFolder() + u"resource\\" + String(name.begin(), name.end());
  }

  TBitmap background;
  gs::TPerPixelLayeredWindowMaker maker;
  gs::LayeredComposition composition;
  int compositions = 0;

 protected:
  // Above any window another test program left on the shared screen, as the
  // program's own layered forms are.
  void CreateParams(platform::WindowParams& params) override {
    TForm::CreateParams(params);
    params.exStyle |= WS_EX_TOPMOST;
  }
};

// The six looks of the skin's tick box, in the builder's order; it has no
// pressed look.
gs::CheckBoxImagePaths TickBoxLooks() {
  auto look = [](const wchar_t* name) { return name[0] ? GalleryForm::Resource(L"check_box\\" + std::wstring(name)) : String(); };
  return {look(L"check_n.png"), look(L"check_o.png"), look(L""), look(L"check_un.png"),
          look(L"check_c_n.png"), look(L"check_c_o.png"), look(L""), look(L"check_c_un.png")};
}

// Every control kind on a layered form in the places the main window gives
// them, at rest, with the mouse away.
class GalleryWineTest : public ::testing::Test {
 protected:
  static constexpr int GroupIndex = 1;
  static constexpr int ScrollRange = 100;

  GalleryWineTest() {
    application.Initialize();
    SetCursorPos(2, 2);
    application.CreateForm(form);
    form->Join(new StateButton(form, std::nullopt, std::nullopt, u"x\\x", 14, 736, nullptr));
    systemTab = form->Join(new TabButton(form, std::nullopt, u"System", u"tab-n", u"tab-o", 55, 10, nullptr));
    longTab = form->Join(new TabButton(form, std::nullopt, u"Optimization1234", u"tab-n", u"tab-o", 55, 170, nullptr));
    systemTab->SetChecked(true);
    gs::BuildImage(form, 7, 90, u"TAB\\line.png");
    gs::BuildImage(form, 29, 105, u"icons\\system.png");
    gs::BuildLabel(form, 135, 105, u"Control gallery: every skinned control on the program's own skin.");
    gs::BuildImage(form, 20, 192, u"inner-BG.png");
    apply = form->Join(new StateButton(form, u"Applies nothing", u"Apply", u"Apply button\\applybutton", 579, 624, nullptr));
    check = form->Join(gs::BuildCheckBox(form, nullptr, 60, 230, TickBoxLooks(), std::nullopt, std::nullopt));
    gs::BuildLabel(form, 81, 231, u"Check box");
    first = AddRadio(u"First", 270);
    second = AddRadio(u"Second", 300);
    first->SetChecked(true);
    AddPanel();
    AddScrollBar();
  }
  ~GalleryWineTest() override {
    MSG message;
    PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  }

  gs::GsRadioButton* AddRadio(const char16_t* caption, int top) {
    auto* radio = new gs::GsRadioButton(form);
    radio->SetParent(form);
    const gs::CheckBoxImagePaths looks = TickBoxLooks();
    const gs::GsVisualState order[] = {gs::Raised, gs::Hovered, gs::Sunken, gs::Disabled};
    for (int i = 0; i < 8; ++i) {
      if (looks[i].empty()) continue;
      gs::GsButtonAppearance& set = i < 4 ? radio->Appearance().Unchecked() : radio->Appearance().Checked();
      set.LoadImage(order[i % 4], looks[i]);
    }
    // Radio buttons do not follow their images' size.
    const TBitmap& normal = radio->Appearance().Unchecked().Image(gs::Raised);
    radio->SetBounds(60, top, normal.Width(), normal.Height());
    radio->SetGroupIndex(GroupIndex);
    gs::BuildLabel(form, 81, top + 1, caption);
    return form->Join(radio);
  }

  // The drive list's frame as a panel holding a button that takes its
  // background from the panel.
  void AddPanel() {
    panel = new gs::GsPanel(form);
    panel->SetParent(form);
    panel->Appearance().Unchecked().LoadImage(gs::Raised, GalleryForm::Resource(L"combo box\\BG.png"));
    panel->SetLeft(300);
    panel->SetTop(230);
    inner = new StateButton(panel, std::nullopt, u"Inner", u"Apply button\\applybutton", 37, 50, nullptr);
    inner->SetParentBackground(true);
    form->Join(panel);
  }

  // The thumb's length follows the range when the bar takes its height, so
  // the range comes first.
  void AddScrollBar() {
    bar = new ZtVerticalScrollBar(form);
    bar->SetParent(form);
    bar->InitParam(ScrollRange, 0, ScrollRange);
    bar->SetBounds(600, 230, bar->Width(), 160);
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
  Rgb ShowsAt(POINT point, Rgb colour, const std::string& name) const {
    Rgb found = SettlesTo(point, colour);
    SaveScreenshot(CaptureScreen(form->Bounds()), "gallery", name);
    return found;
  }

  WdgVerticalScrollBar& BarWidget() const { return dynamic_cast<WdgVerticalScrollBar&>(bar->Widget()); }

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
    Rgb expected = (colour);                             \
    Rgb found = ShowsAt(point, expected, name);          \
    EXPECT_TRUE(Near(found, expected)) << Describe(found) << " instead of " << Describe(expected); \
  } while (false)

TEST_F(GalleryWineTest, ButtonHoversPressesAndClicksUnderTheRealMouse) {
  int clicks = 0;
  apply->OnClick = TNotifyEvent([&](TObject*) { ++clicks; });
  ShowGallery();
  ASSERT_EQ(apply->Width(), 120);
  auto& looks = apply->Appearance();
  const POINT at = WhereLooksDiffer({&looks.Image(gs::Raised), &looks.Image(gs::Hovered), &looks.Image(gs::Sunken)});

  POINT edge = form->OnScreen(*apply, at);
  POINT middle = form->OnScreen(*apply, 60, 15);
  EXPECT_SHOWS(edge, LookAt(looks.Image(gs::Raised), at), "01-normal");
  SendMouse(middle, 0);
  EXPECT_SHOWS(edge, LookAt(looks.Image(gs::Hovered), at), "02-button-hovered");
  SendMouse(middle, MOUSEEVENTF_LEFTDOWN);
  EXPECT_SHOWS(edge, LookAt(looks.Image(gs::Sunken), at), "03-button-pressed");
  SendMouse(middle, MOUSEEVENTF_LEFTUP);
  EXPECT_SHOWS(edge, LookAt(looks.Image(gs::Hovered), at), "04-button-released");
  EXPECT_EQ(clicks, 1);
  SendMouse({2, 2}, 0);
  EXPECT_SHOWS(edge, LookAt(looks.Image(gs::Raised), at), "05-button-left");
}

TEST_F(GalleryWineTest, PressDraggedOffTheButtonIsNoClickAndLeavesItRaised) {
  int clicks = 0;
  apply->OnClick = TNotifyEvent([&](TObject*) { ++clicks; });
  ShowGallery();
  auto& looks = apply->Appearance();
  const POINT at = WhereLooksDiffer({&looks.Image(gs::Raised), &looks.Image(gs::Sunken)});
  POINT edge = form->OnScreen(*apply, at);
  SendMouse(form->OnScreen(*apply, 60, 15), 0);
  SendMouse(form->OnScreen(*apply, 60, 15), MOUSEEVENTF_LEFTDOWN);
  // The button keeps the mouse while it is held, and looks pressed.
  SendMouse({2, 2}, 0);
  EXPECT_SHOWS(edge, LookAt(looks.Image(gs::Sunken), at), "06-button-pressed-off");
  SendMouse({2, 2}, MOUSEEVENTF_LEFTUP);
  EXPECT_SHOWS(edge, LookAt(looks.Image(gs::Raised), at), "07-button-released-off");
  EXPECT_EQ(clicks, 0);
}

TEST_F(GalleryWineTest, ClicksCheckTheBoxAndMoveTheRadioAndTabChoice) {
  ShowGallery();
  auto& box = check->Appearance();
  const TBitmap& checkedHovered = box.Checked().Image(gs::Hovered);
  const POINT tick = WhereLooksDiffer({&box.Unchecked().Image(gs::Hovered), &checkedHovered});
  const POINT onBox = form->OnScreen(*check, 8, 8);
  SendMouse(onBox, 0);
  SendMouse(onBox, MOUSEEVENTF_LEFTDOWN);
  PumpFor(100);
  EXPECT_FALSE(check->Checked()) << "checked before the release";
  SendMouse(onBox, MOUSEEVENTF_LEFTUP);
  EXPECT_SHOWS(form->OnScreen(*check, tick), LookAt(checkedHovered, tick), "08-check-box-checked");
  EXPECT_TRUE(check->Checked());

  ClickAt(form->OnScreen(*second, 8, 8));
  EXPECT_SHOWS(form->OnScreen(*second, tick), LookAt(checkedHovered, tick), "09-radio-switched");
  auto& radio = first->Appearance();
  const POINT dot = WhereLooksDiffer({&radio.Unchecked().Image(gs::Raised), &radio.Checked().Image(gs::Raised)});
  Rgb firstNow = SettlesTo(form->OnScreen(*first, dot), LookAt(radio.Unchecked().Image(gs::Raised), dot));
  EXPECT_TRUE(Near(firstNow, LookAt(radio.Unchecked().Image(gs::Raised), dot))) << Describe(firstNow);
  EXPECT_TRUE(second->Checked());
  EXPECT_FALSE(first->Checked());
  EXPECT_TRUE(systemTab->Checked()) << "another group";

  auto& tab = systemTab->Appearance();
  const POINT face = WhereLooksDiffer({&tab.Unchecked().Image(gs::Raised), &tab.Checked().Image(gs::Raised)});
  ClickAt(form->OnScreen(*longTab, 80, 20));
  EXPECT_SHOWS(form->OnScreen(*systemTab, face), LookAt(tab.Unchecked().Image(gs::Raised), face), "10-tab-switched");
  EXPECT_TRUE(longTab->Checked());
  EXPECT_FALSE(systemTab->Checked());
  EXPECT_TRUE(second->Checked()) << "another group";

  // The panel takes no click: its look and state stay.
  const POINT inPanel{20, 20};
  ClickAt(form->OnScreen(*panel, inPanel));
  PumpFor(200);
  EXPECT_FALSE(panel->Checked());
  Rgb panelFace = ScreenAt(form->OnScreen(*panel, inPanel));
  Rgb panelLook = LookAt(panel->Appearance().Unchecked().Image(gs::Raised), inPanel);
  EXPECT_TRUE(Near(panelFace, panelLook)) << Describe(panelFace) << " instead of " << Describe(panelLook);

  // The panel's child hovers on the form's window too.
  auto& innerLooks = inner->Appearance();
  const POINT innerAt = WhereLooksDiffer({&innerLooks.Image(gs::Raised), &innerLooks.Image(gs::Hovered)});
  POINT innerEdge{FormLeft + panel->Left() + inner->Left() + innerAt.x, FormTop + panel->Top() + inner->Top() + innerAt.y};
  SendMouse({FormLeft + panel->Left() + inner->Left() + 60, innerEdge.y}, 0);
  EXPECT_SHOWS(innerEdge, LookAt(innerLooks.Image(gs::Hovered), innerAt), "11-panel-button-hovered");
}

TEST_F(GalleryWineTest, DraggingTheThumbMovesThePosition) {
  int changes = 0;
  bar->OnChange = TNotifyEvent([&](TObject*) { ++changes; });
  ShowGallery();
  gs::WdgButton& thumb = BarWidget().Thumb();
  ASSERT_GT(thumb.Height(), 0) << "no thumb";
  const int grabY = thumb.Top() + thumb.Height() / 2;
  constexpr int Drag = 40;
  const POINT thumbMiddle{thumb.Width() / 2, thumb.Height() / 2};
  const Rgb thumbLook = LookAt(thumb.Appearance().Image(gs::Raised), thumbMiddle);

  SendMouse(form->OnScreen(*bar, 7, grabY), 0);
  SendMouse(form->OnScreen(*bar, 7, grabY), MOUSEEVENTF_LEFTDOWN);
  for (int step = 10; step <= Drag; step += 10) SendMouse(form->OnScreen(*bar, 7, grabY + step), 0);
  EXPECT_SHOWS(form->OnScreen(*bar, thumb.Left() + thumbMiddle.x, grabY + Drag), thumbLook, "12-thumb-dragged");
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
  auto& up = BarWidget().UpButton().Appearance();
  auto& box = check->Appearance().Unchecked();
  const POINT upAt = WhereLooksDiffer({&up.Image(gs::Raised), &up.Image(gs::Disabled)});
  const POINT boxAt = WhereLooksDiffer({&box.Image(gs::Raised), &box.Image(gs::Disabled)});
  for (auto [point, look] : {std::pair{form->OnScreen(*check, boxAt), LookAt(box.Image(gs::Disabled), boxAt)},
                             std::pair{form->OnScreen(*bar, upAt), LookAt(up.Image(gs::Disabled), upAt)}}) {
    Rgb found = SettlesTo(point, look);
    EXPECT_TRUE(Near(found, look)) << Describe(found) << " instead of " << Describe(look);
  }
  auto& looks = apply->Appearance();
  const POINT at = WhereLooksDiffer({&looks.Image(gs::Raised), &looks.Image(gs::Disabled)});
  EXPECT_SHOWS(form->OnScreen(*apply, at), LookAt(looks.Image(gs::Disabled), at), "13-disabled");

  // A disabled button ignores the real mouse.
  int clicks = 0;
  apply->OnClick = TNotifyEvent([&](TObject*) { ++clicks; });
  ClickAt(form->OnScreen(*apply, 60, 15));
  PumpFor(200);
  EXPECT_EQ(clicks, 0);
}

}  // namespace
