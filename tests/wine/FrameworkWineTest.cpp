// The component framework on real windows under Wine: a form opens, gets a
// click through real input, a modal dialog returns its result, a timer ticks,
// and a layered window shows its pixels on the X screen.
#include "platform/win32/NativeWindows.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/Application.h"
#include "framework/CustomControl.h"
#include "framework/Form.h"
#include "framework/GraphicControl.h"
#include "framework/Timer.h"
#include "gui/graphics/ImageConverter.h"
#include "gui/util/LayeredComposition.h"
#include "gui/util/LayeredWindow.h"
#include "platform/Machine.h"
#include "platform/win32/Win32Machine.h"
#include "wine/PngFiles.h"

namespace {

HWND Native(HWnd window) { return reinterpret_cast<HWND>(static_cast<ULONG_PTR>(window)); }

// Dispatches messages until `done` holds or `milliseconds` have passed.
template <typename Done>
bool PumpUntil(Done done, DWORD milliseconds) {
  DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > milliseconds) return false;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(10);
  }
  return true;
}

void PumpFor(DWORD milliseconds) {
  PumpUntil([] { return false; }, milliseconds);
}

// Moves the mouse to a point of the screen through the system's input queue.
bool MoveMouseOnScreen(POINT point) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = static_cast<LONG>(point.x * 65535.0 / (GetSystemMetrics(SM_CXSCREEN) - 1) + 0.5);
  input.mi.dy = static_cast<LONG>(point.y * 65535.0 / (GetSystemMetrics(SM_CYSCREEN) - 1) + 0.5);
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  return SendInput(1, &input, sizeof(INPUT)) == 1;
}

// A left click at a point of the screen, through the system's input queue.
bool ClickOnScreen(POINT point) {
  double width = GetSystemMetrics(SM_CXSCREEN) - 1;
  double height = GetSystemMetrics(SM_CYSCREEN) - 1;
  INPUT inputs[3]{};
  for (INPUT& input : inputs) {
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>(point.x * 65535.0 / width + 0.5);
    input.mi.dy = static_cast<LONG>(point.y * 65535.0 / height + 0.5);
  }
  inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
  inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
  return SendInput(3, inputs, sizeof(INPUT)) == 3;
}

class FrameworkWineTest : public ::testing::Test {
 protected:
  FrameworkWineTest() { application.Initialize(); }
  // A quit message left by Terminate would end the next test's loops.
  ~FrameworkWineTest() override {
    MSG message;
    PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  }

  win32::Win32Machine machine;
  platform::ScopedMachine installed{machine};
  TApplication application;
};

TEST_F(FrameworkWineTest, FormOpensAndItsControlIsClickedThroughRealInput) {
  TForm* form = nullptr;
  application.CreateForm(form);
  form->SetBounds(100, 100, 300, 200);
  auto* button = new TCustomControl(form);
  button->SetBounds(50, 60, 100, 40);
  button->SetParent(form);
  int clicks = 0;
  int downX = -1, downY = -1;
  button->OnClick = TNotifyEvent([&](TObject* sender) {
    EXPECT_EQ(sender, button);
    ++clicks;
  });
  button->OnMouseDown = TMouseEvent([&](TObject*, TMouseButton, TShiftState, int x, int y) {
    downX = x;
    downY = y;
  });
  form->Show();
  ASSERT_TRUE(IsWindowVisible(Native(form->Handle())));
  ASSERT_TRUE(IsWindowVisible(Native(button->Handle())));
  PumpFor(300);

  // Through the system's input queue, at the control's middle on the screen.
  POINT middle{50, 20};
  ClientToScreen(Native(button->Handle()), &middle);
  ASSERT_TRUE(ClickOnScreen(middle));
  EXPECT_TRUE(PumpUntil([&] { return clicks > 0; }, 5000));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(downX, 50);
  EXPECT_EQ(downY, 20);

  // Posted messages take the same road.
  PostMessageW(Native(button->Handle()), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 6));
  PostMessageW(Native(button->Handle()), WM_LBUTTONUP, 0, MAKELPARAM(5, 6));
  EXPECT_TRUE(PumpUntil([&] { return clicks > 1; }, 5000));
  EXPECT_EQ(downX, 5);
  EXPECT_EQ(downY, 6);
}

// A windowed control that tracks the mouse and counts hovers and leaves.
class Tracker : public TCustomControl {
 public:
  explicit Tracker(TComponent* owner) : TCustomControl(owner) {}
  int hovers = 0;
  int leaves = 0;

 protected:
  void MouseMove(TShiftState shift, int x, int y) override {
    if (!tracking_) TrackMouse(true);
    tracking_ = true;
    TCustomControl::MouseMove(shift, x, y);
  }
  void MouseHover(TShiftState, int, int) override { ++hovers; }
  void MouseLeave() override {
    ++leaves;
    tracking_ = false;
  }

 private:
  bool tracking_ = false;
};

TEST_F(FrameworkWineTest, TrackedControlHearsHoverAndLeaveAndALinkShowsTheHand) {
  TForm* form = nullptr;
  application.CreateForm(form);
  form->SetBounds(100, 100, 300, 200);
  auto* tracker = new Tracker(form);
  tracker->SetBounds(10, 10, 100, 50);
  tracker->SetParent(form);
  auto* link = new TGraphicControl(form);
  link->SetBounds(150, 100, 100, 20);
  link->SetCursor(TCursor::crHandPoint);
  link->SetParent(form);
  form->Show();
  PumpFor(300);

  ASSERT_TRUE(MoveMouseOnScreen({160, 135}));
  EXPECT_TRUE(PumpUntil([&] { return tracker->hovers > 0; }, 5000));
  ASSERT_TRUE(MoveMouseOnScreen({300, 210}));
  EXPECT_TRUE(PumpUntil([&] { return tracker->leaves > 0; }, 5000));
  PumpFor(200);
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));

  ASSERT_TRUE(MoveMouseOnScreen({200, 250}));
  PumpFor(200);
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
}

// A windowed control that logs the characters typed into it and its focus.
class KeyLog : public TCustomControl {
 public:
  explicit KeyLog(TComponent* owner) : TCustomControl(owner) {}
  std::u16string log;

 protected:
  bool KeyPress(char16_t key) override {
    log += key;
    return true;
  }
  void FocusEnter() override { log += u'['; }
  void FocusExit() override { log += u']'; }
};

TEST_F(FrameworkWineTest, TypedCharactersAndFocusReachTheFocusedControl) {
  TForm* form = nullptr;
  application.CreateForm(form);
  form->SetBounds(100, 100, 300, 200);
  auto* keys = new KeyLog(form);
  keys->SetBounds(10, 10, 100, 50);
  keys->SetParent(form);
  auto* other = new KeyLog(form);
  other->SetBounds(10, 100, 100, 50);
  other->SetParent(form);
  form->Show();
  PumpFor(200);

  SetFocus(Native(keys->Handle()));
  PostMessageW(Native(keys->Handle()), WM_CHAR, L' ', 0);
  PostMessageW(Native(keys->Handle()), WM_CHAR, 0x00E9, 0);  // e acute
  PumpFor(200);
  SetFocus(Native(other->Handle()));
  PumpFor(100);
  EXPECT_EQ(keys->log, u"[ \u00e9]");
}

TEST_F(FrameworkWineTest, ModalDialogReturnsTheTagOfTheButtonClicked) {
  TForm* mainForm = nullptr;
  TForm* dialog = nullptr;
  application.CreateForm(mainForm);
  application.CreateForm(dialog);
  mainForm->SetBounds(0, 0, 400, 300);
  mainForm->Show();
  dialog->SetBounds(100, 100, 200, 100);
  auto* cancel = new TGraphicControl(dialog);
  cancel->SetBounds(110, 60, 60, 25);
  cancel->SetTag(2);
  cancel->SetParent(dialog);
  bool mainEnabledMeanwhile = true;
  cancel->OnClick = TNotifyEvent([&](TObject* sender) {
    mainEnabledMeanwhile = IsWindowEnabled(Native(mainForm->Handle()));
    dialog->SetModalResult(static_cast<int>(static_cast<TComponent*>(sender)->Tag()));
  });
  // Waiting in the queue until the modal loop runs.
  PostMessageW(Native(dialog->Handle()), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(120, 70));
  PostMessageW(Native(dialog->Handle()), WM_LBUTTONUP, 0, MAKELPARAM(120, 70));
  EXPECT_EQ(dialog->ShowModal(), 2);
  EXPECT_FALSE(mainEnabledMeanwhile);
  EXPECT_TRUE(IsWindowEnabled(Native(mainForm->Handle())));
  EXPECT_FALSE(IsWindowVisible(Native(dialog->Handle())));
}

TEST_F(FrameworkWineTest, TimerTicksInTheMessageLoopUntilTheApplicationTerminates) {
  auto* timer = new TTimer(&application);
  timer->SetInterval(20);
  int ticks = 0;
  timer->SetOnTimer(TNotifyEvent([&](TObject*) {
    if (++ticks == 5) application.Terminate();
  }));
  DWORD start = GetTickCount();
  application.Run();
  EXPECT_EQ(ticks, 5);
  // Wine's timers may fire a little early, but never five at once.
  EXPECT_GE(GetTickCount() - start, 60u);
}

// Tool count of this process's tooltip window, or -1 without one.
int ToolTipCount() {
  for (HWND window = FindWindowW(TOOLTIPS_CLASSW, nullptr); window;
       window = FindWindowExW(nullptr, window, TOOLTIPS_CLASSW, nullptr)) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId()) return static_cast<int>(SendMessageW(window, TTM_GETTOOLCOUNT, 0, 0));
  }
  return -1;
}

TEST_F(FrameworkWineTest, HintsBecomeRealTooltips) {
  TForm* form = nullptr;
  application.CreateForm(form);
  form->SetBounds(0, 0, 200, 100);
  auto* label = new TGraphicControl(form);
  label->SetBounds(10, 10, 50, 20);
  label->SetParent(form);
  auto* button = new TCustomControl(form);
  button->SetBounds(100, 10, 50, 20);
  button->SetParent(form);
  form->Show();
  for (TControl* control : {static_cast<TControl*>(label), static_cast<TControl*>(button)}) {
    control->SetHint(u"Next");
    control->SetShowHint(true);
  }
  EXPECT_EQ(ToolTipCount(), 2);
  label->SetShowHint(false);
  EXPECT_EQ(ToolTipCount(), 1);
  delete button;
  EXPECT_EQ(ToolTipCount(), 0);
}

// The text of the first message box of this process that appears within
// 10 s, which is then answered with OK. Runs beside the user-interface
// thread, which the message box blocks.
DWORD WINAPI AnswerMessageBox(void* text) {
  auto* found = static_cast<std::wstring*>(text);
  for (int attempt = 0; attempt < 1000; ++attempt) {
    HWND box = FindWindowW(L"#32770", nullptr);
    DWORD process = 0;
    if (box) GetWindowThreadProcessId(box, &process);
    // The message is the box's static control with the id 0xFFFF, filled
    // in a moment after the box window exists.
    wchar_t buffer[512] = {};
    if (box && process == GetCurrentProcessId() && GetDlgItemTextW(box, 0xFFFF, buffer, 512) > 0) {
      *found = buffer;
      PostMessageW(box, WM_COMMAND, IDOK, 0);
      return 0;
    }
    Sleep(10);
  }
  return 1;
}

TEST_F(FrameworkWineTest, HandlerExceptionShowsTheErrorBoxAndTheProgramGoesOn) {
  TForm* form = nullptr;
  application.CreateForm(form);
  form->SetBounds(100, 100, 200, 100);
  int clicks = 0;
  auto* button = new TGraphicControl(form);
  button->SetBounds(0, 0, 50, 50);
  button->SetParent(form);
  button->OnClick = TNotifyEvent([&](TObject*) {
    if (++clicks == 1) throw std::runtime_error("Cannot open file \"prefs.js\".");
  });
  form->Show();
  std::wstring message;
  HANDLE answerer = CreateThread(nullptr, 0, AnswerMessageBox, &message, 0, nullptr);
  ASSERT_NE(answerer, nullptr);
  for (int click = 0; click < 2; ++click) {
    PostMessageW(Native(form->Handle()), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageW(Native(form->Handle()), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  }
  EXPECT_TRUE(PumpUntil([&] { return clicks == 2; }, 15000));
  EXPECT_EQ(WaitForSingleObject(answerer, 5000), WAIT_OBJECT_0);
  CloseHandle(answerer);
  EXPECT_EQ(message, L"Cannot open file \"prefs.js\".");
}

// --- the layered window on the X screen ---

constexpr int ImageWidth = 200;
constexpr int ImageHeight = 100;
constexpr int WindowLeft = 300;
constexpr int WindowTop = 200;

std::wstring Folder();

// The background picture, written as a PNG with straight alpha: four
// quarters of opaque red, green at half opacity, nothing, and white at a
// quarter opacity.
std::wstring WriteQuartersPng() {
  std::vector<unsigned char> rgba(ImageWidth * ImageHeight * 4);
  for (int y = 0; y < ImageHeight; ++y) {
    for (int x = 0; x < ImageWidth; ++x) {
      bool left = x < ImageWidth / 2;
      bool top = y < ImageHeight / 2;
      unsigned char* p = &rgba[(y * ImageWidth + x) * 4];
      if (left && top) {
        p[0] = 255, p[3] = 255;
      } else if (top) {
        p[1] = 255, p[3] = 128;
      } else if (!left) {
        p[0] = p[1] = p[2] = 255, p[3] = 64;
      }
    }
  }
  std::wstring path = Folder() + L"layered_background.png";
  std::string narrow(path.begin(), path.end());
  EXPECT_TRUE(WritePng(narrow, ImageWidth, ImageHeight, 4, rgba.data()));
  return path;
}

// A windowed control that draws itself into its form's layer as an opaque
// blue block.
class BlueBlock : public TCustomControl {
 public:
  explicit BlueBlock(TComponent* owner) : TCustomControl(owner) {}
  void DrawIntoLayer(TBitmap& layer) {
    layer.Canvas().FillRect(TRect{Left(), Top(), Left() + Width(), Top() + Height()}, 0xFF0000);
  }
};

// A borderless layered form over the PNG with the block on the red quarter.
class LayeredFormTest : public FrameworkWineTest {
 protected:
  LayeredFormTest() {
    application.CreateForm(form);
    form->SetBounds(WindowLeft, WindowTop, ImageWidth, ImageHeight);
    block = new BlueBlock(form);
    block->SetBounds(20, 10, 60, 30);
    block->SetParent(form);
    maker.SetUseConstantAlpha(true);
    maker.SetConstantAlpha(255);
    maker.SetPerPixelAlpha(true);
    // A converter of this test's own: the process-wide one would outlive the machine.
    CImageConverter converter;
    converter.LoadFromFile(String(path.begin(), path.end()), background);
  }

  void ShowComposed() {
    form->OnShow = TNotifyEvent([this](TObject*) {
      composition.Update(
          *form, background,
          [](TControl& child, TBitmap& layer) {
            if (auto* blue = dynamic_cast<BlueBlock*>(&child)) blue->DrawIntoLayer(layer);
          },
          maker);
    });
    form->Show();
    PumpFor(1000);
  }

  std::wstring path = WriteQuartersPng();
  TForm* form = nullptr;
  BlueBlock* block = nullptr;
  TBitmap background;
  gs::TPerPixelLayeredWindowMaker maker;
  gs::LayeredComposition composition;
};

std::wstring Folder() {
  wchar_t self[MAX_PATH];
  DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring path(self, length);
  return path.substr(0, path.rfind(L'\\') + 1);
}

// The Unix path of a Windows path on Wine's Z: drive.
std::string UnixPath(const std::wstring& path) {
  std::string unix;
  for (wchar_t c : path.substr(2)) unix += c == L'\\' ? '/' : static_cast<char>(c);
  return unix;
}

// Screenshot of the whole X screen as PNG beside this program, and the
// rectangle around the window as raw RGB. Wine runs Unix programs directly,
// but cannot wait for them, so the script leaves a marker when done.
std::vector<std::uint8_t> ScreenshotAroundTheWindow(const std::wstring& folder) {
  std::string unixFolder = UnixPath(folder);
  std::wstring done = folder + L"layered_window_screenshot.done";
  DeleteFileW(done.c_str());
  std::string crop = std::to_string(ImageWidth + 20) + "x" + std::to_string(ImageHeight + 20) + "+" +
                     std::to_string(WindowLeft - 10) + "+" + std::to_string(WindowTop - 10);
  std::string script = "xwd -root -silent | /usr/bin/convert xwd:- '" + unixFolder +
                       "layered_window_screenshot.png' && /usr/bin/convert '" + unixFolder +
                       "layered_window_screenshot.png' -crop " + crop + " -depth 8 'rgb:" + unixFolder +
                       "layered_window_screenshot.rgb'; touch '" + unixFolder + "layered_window_screenshot.done'";
  std::wstring commandLine = L"/bin/sh -c \"" + std::wstring(script.begin(), script.end()) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    return {};
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  PumpUntil([&] { return GetFileAttributesW(done.c_str()) != INVALID_FILE_ATTRIBUTES; }, 30000);
  std::ifstream raw(std::filesystem::path(folder + L"layered_window_screenshot.rgb"), std::ios::binary);
  return {std::istreambuf_iterator<char>(raw), std::istreambuf_iterator<char>()};
}

constexpr int ShotWidth = ImageWidth + 20;

// The screenshot's pixel at window coordinates (x, y), as red, green, blue.
std::vector<int> PixelAt(const std::vector<std::uint8_t>& shot, int x, int y) {
  const std::uint8_t* p = &shot[((y + 10) * ShotWidth + (x + 10)) * 3];
  return std::vector<int>{p[0], p[1], p[2]};
}

bool Matches(std::vector<int> actual, std::vector<int> expected) {
  for (int i = 0; i < 3; ++i) {
    if (std::abs(actual[i] - expected[i]) > 2) return false;
  }
  return true;
}

struct Probe {
  const char* where;
  int x, y;
  std::vector<int> rgb;
};

void ExpectProbes(const std::vector<std::uint8_t>& shot, const std::vector<Probe>& probes) {
  ASSERT_EQ(shot.size(), static_cast<size_t>(ShotWidth * (ImageHeight + 20) * 3)) << "no screenshot";
  for (const Probe& probe : probes) {
    std::vector<int> actual = PixelAt(shot, probe.x, probe.y);
    EXPECT_TRUE(Matches(actual, probe.rgb)) << probe.where << ": " << actual[0] << "," << actual[1] << "," << actual[2];
  }
}

TEST_F(LayeredFormTest, ComposedPngAndChildShowOverTheBlackRoot) {
  ASSERT_EQ(background.Width(), ImageWidth) << "the PNG did not load";
  ShowComposed();
  EXPECT_TRUE(GetWindowLongW(Native(form->Handle()), GWL_EXSTYLE) & WS_EX_LAYERED);
  ExpectProbes(ScreenshotAroundTheWindow(Folder()), {
      {"opaque red", 90, 45, {255, 0, 0}},
      {"the child, opaque blue", 50, 25, {0, 0, 255}},
      {"half green over black", 150, 25, {0, 128, 0}},
      {"clear: the root shows", 50, 75, {0, 0, 0}},
      {"quarter white over black", 150, 75, {64, 64, 64}},
      {"outside the window", -5, -5, {0, 0, 0}},
  });
}

// A part pushed alone changes that part of the window and nothing else, even
// where the image pushed with it differs from what the window shows.
TEST_F(LayeredFormTest, APartPushedAloneChangesOnlyThatPart) {
  ShowComposed();
  auto paintBlue = [&](int left, int top) {
    for (int y = top; y < top + 10; ++y) {
      for (int x = left; x < left + 20; ++x) {
        std::uint8_t* p = background.ScanLine(y) + x * 4;
        p[0] = 255, p[1] = 0, p[2] = 0, p[3] = 255;
      }
    }
  };
  paintBlue(80, 40);
  paintBlue(140, 70);
  composition.UpdatePart(
      *form, background,
      [](TControl& child, TBitmap& layer) {
        if (auto* blue = dynamic_cast<BlueBlock*>(&child)) blue->DrawIntoLayer(layer);
      },
      maker, TRect{80, 40, 100, 50});
  PumpFor(500);
  ExpectProbes(ScreenshotAroundTheWindow(Folder()), {
                                                        {"the part pushed", 90, 45, {0, 0, 255}},
                                                        {"changed outside it", 150, 75, {64, 64, 64}},
                                                        {"the child", 50, 25, {0, 0, 255}},
                                                    });
}

TEST_F(LayeredFormTest, TheChildTakesARealClick) {
  int clicks = 0;
  int downX = -1, downY = -1;
  block->OnClick = TNotifyEvent([&](TObject*) { ++clicks; });
  block->OnMouseDown = TMouseEvent([&](TObject*, TMouseButton, TShiftState, int x, int y) {
    downX = x;
    downY = y;
  });
  ShowComposed();
  ASSERT_TRUE(ClickOnScreen({WindowLeft + 50, WindowTop + 25}));
  EXPECT_TRUE(PumpUntil([&] { return clicks == 1; }, 5000));
  EXPECT_EQ(downX, 30);
  EXPECT_EQ(downY, 15);
}

}  // namespace
