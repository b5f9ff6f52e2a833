// TfrmTunara: the program's main window. A borderless, topmost, layered form
// whose whole look is one composed image: the backdrop (BG.png with the Auto
// Optimization panel and its animation frame, or the settings pages' frame),
// the tab strips, and the page shown. It owns the pages and is their host;
// it switches between them, asking before unapplied changes are dropped,
// plays the 40-frame animation of an Auto Optimization, and drives all
// settings pages at once for the silent default run and Auto Optimization.
// Bounds are in screen pixels, children in the form's client pixels.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/Bitmap.h"
#include "framework/Form.h"
#include "framework/Timer.h"
#include "gui/GsImage.h"
#include "gui/StateButton.h"
#include "gui/TabButton.h"
#include "gui/util/LayeredComposition.h"
#include "gui/util/LayeredWindow.h"
#include "shell/UiAutoOpti.h"
#include "ui/pages/PageHost.h"
#include "ui/pages/UiBase.h"

class TfrmTunara : public TForm, public PageHost {
 public:
  static constexpr int AnimationFrames = 40;
  static constexpr std::uint32_t AnimationInterval = 10;
  static constexpr std::uint32_t FinishedPause = 2000;
  enum BackgroundMode { AutoOptimizationLook = 0, PageLook = 1 };

  explicit TfrmTunara(TComponent* owner);
  ~TfrmTunara() override;

  TForm& PageOwner() override { return *this; }
  // The one picture object of the window's life; controls keep pointing at it.
  const TBitmap* BackgroundPicture() override { return &BackgroundImage->Picture(); }
  HWnd WindowHandle() override { return Handle(); }
  void RecomposeWindow() override;

  // The backdrop in the Auto Optimization look with animation frame `frame`,
  // or in the pages' look.
  void BuildBackground(int mode, int frame);
  // Shows the page of `tab`. With unapplied changes on a page the user is
  // asked first; false when they kept the page.
  bool SelectTab(TabButton& tab);
  // False when the user kept the page shown; the strip is then as before.
  bool ShowSecondStrip();
  bool ShowFirstStrip();
  // The Auto Optimization look with the last frame and Optimize disabled
  // while the machine stays optimized, else the first frame and Optimize live.
  void RefreshAutoOptiTab();
  void SetTabsEnabled(bool enabled);
  // The settings pages that exist, in the order Browser Cache, System,
  // Environment, Performance Tools.
  std::vector<TUiBase*> SettingsPages() const;
  void RestoreAllPageDefaults();
  // False, with nothing done, for an empty root.
  bool OptimizeAllPagesToRamDisk(const String& ramDiskRoot);
  // Runs `work` while the animation plays; `finished` runs once both the
  // work has returned and the last frame was drawn, after the pause. When
  // the work throws, the animation stops, the tabs come back and the
  // exception goes on to the caller; `finished` never runs.
  void RunAnimatedWork(const std::function<void()>& work, std::function<void()> finished);
  // One tick of tmrAnimate: the next frame shown.
  void tmrAnimateTimer(TObject* sender);

  TTimer* tmrAnimate = nullptr;
  gs::TPerPixelLayeredWindowMaker LayeredMaker;
  StateButton* CloseButton = nullptr;
  StateButton* NextButton = nullptr;
  StateButton* LastButton = nullptr;
  TabButton* AutoOptiTab = nullptr;
  TabButton* BrowserTab = nullptr;
  TabButton* SystemTab = nullptr;
  TabButton* EnvironmentTab = nullptr;
  TabButton* PerfToolsTab = nullptr;
  TabButton* LastMainTab = nullptr;
  gs::GsImage* TabLineImage = nullptr;
  std::unique_ptr<TUiAutoOpti> AutoOptiPage;
  // The settings pages; one that is not built yet leaves its tab's area empty.
  std::unique_ptr<TUiBase> BrowserPage;
  std::unique_ptr<TUiBase> SystemPage;
  std::unique_ptr<TUiBase> EnvironmentPage;
  std::unique_ptr<TUiBase> PerfToolsPage;
  gs::GsImage* BackgroundImage = nullptr;
  TabButton* CurrentTab = nullptr;
  int AnimationCounter = 0;

 protected:
  void CreateParams(platform::WindowParams& params) override;
  bool KeyDown(std::uint16_t key, TShiftState shift) override;

 private:
  TabButton* AddTab(int tag, const char* titleId, int left);
  void TabClick(TObject* sender);
  void ShowFirstStripControls(bool first);
  // Shows one strip and selects `tab` on it.
  bool SwitchStrip(bool first, TabButton& tab);
  void FinishAnimatedWork();
  TUiBase* PageOfTag(std::intptr_t tag) const;

  // Composes the window and pushes only `dirty` of it: nothing else changed
  // since the last push.
  void RecomposeWindowPart(const TRect& dirty);

  // Decoded and put together once: the window's own pictures do not change
  // while it runs. BG.png with the Auto Optimization panel, and with the
  // page frame.
  TBitmap autoOptimizationBackdrop_;
  TBitmap pageBackdrop_;
  // The backdrop being built, and the animation frame decoded for it, kept
  // so that a tick of the animation reuses their memory.
  TBitmap backdrop_;
  TBitmap animationFrame_;
  // The window's layer and surface, kept from one update to the next.
  gs::LayeredComposition composition_;
  bool workDone_ = false;
  std::function<void()> finished_;
};

extern TfrmTunara* frmTunara;
