// One tick of the main window's Auto Optimization animation, timed against
// its 10 ms interval: the next frame decoded and blended into the backdrop,
// the window composed and its layered image produced. The same source makes
// two programs: animation_tick_timing in the Win32 tree runs the real window
// under Wine, where the tick ends with the image pushed to the X server;
// animation_tick_timing in the benchmark tree runs it natively on the
// simulated machine in the real skin, whose user32 has no
// UpdateLayeredWindow, so the tick there ends with the image handed over
// as a bitmap. make bench runs both.
//
// Prints each part's median over repetitions of a batch and the tick's
// share of its interval.
#include <cstdio>
#include <functional>

#include "MedianTiming.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "gui/graphics/ImageConverter.h"
#include "gui/util/LayeredComposition.h"
#include "platform/Machine.h"
#include "shell/MainWindow.h"
#include "system/ExecutableFolder.h"

#ifdef _WIN32
#include "platform/win32/NativeWindows.h"
#include "platform/win32/Win32Machine.h"
#else
#include "sim/SimMachine.h"
#include "skin/SkinHelper.h"
#endif

namespace {

constexpr int Repetitions = 21;
constexpr double BatchMilliseconds = 50;

double MedianMilliseconds(const std::function<void()>& run) {
  return ::MedianMilliseconds(run, Repetitions, BatchMilliseconds);
}

void Report(const char* name, double milliseconds) { ReportMilliseconds(name, milliseconds); }

int Time() {
  TApplication application;
  application.Initialize();
  TfrmTunara* window = nullptr;
  application.CreateForm(window);
  window->Show();

  int frame = 0;
  TBitmap decoded;
  Report("decoding one animation frame", MedianMilliseconds([&] {
           char name[64];
           std::snprintf(name, sizeof name, "resource\\ani_final\\lava_2_%05d.png", frame++ % TfrmTunara::AnimationFrames);
           String file = ExecutableFolder();
           for (const char* c = name; *c; ++c) file += static_cast<char16_t>(*c);
           LoadImage(file, decoded);
         }));
  frame = 0;
  Report("backdrop with the next frame", MedianMilliseconds([&] {
           window->BuildBackground(TfrmTunara::AutoOptimizationLook, frame++ % TfrmTunara::AnimationFrames);
         }));
  gs::LayeredComposition composition;
  const gs::LayerChildPainter painter = [window](TControl& child, TBitmap& layer) {
    if (&child != window->BackgroundImage) gs::PaintLayerChild(child, layer);
  };
  Report("composition", MedianMilliseconds([&] {
           composition.Compose(*window, *window->BackgroundPicture(), painter);
         }));
  TBitmap surface;
  surface.Assign(composition.Compose(*window, *window->BackgroundPicture(), painter));
  Report("whole layered image made and pushed", MedianMilliseconds([&] {
           window->LayeredMaker.Update(window->Handle(), surface);
         }));
  Report("frame's square of it pushed", MedianMilliseconds([&] {
           window->LayeredMaker.UpdatePart(window->Handle(), surface, TRect{245, 265, 535, 555});
         }));
  Report("composition and layered image", MedianMilliseconds([&] { window->RecomposeWindow(); }));
  // The ticks of a run as the window's timer drives them.
  const double tick = MedianMilliseconds([&] { window->tmrAnimateTimer(window->tmrAnimate); });
  Report("whole tick", tick);
  const double interval = TfrmTunara::AnimationInterval;
  std::printf("tick / %.0f ms interval: %.3f\n", interval, tick / interval);
  window->Close();
  return 0;
}

}  // namespace

#ifdef _WIN32
int main() {
  win32::Win32Machine machine;
  platform::ScopedMachine installed(machine);
  return Time();
}
#else
int main() {
  sim::SimMachine machine;
  platform::ScopedMachine installed(machine);
  skin::InstallSkinHelper(machine);
  return Time();
}
#endif
