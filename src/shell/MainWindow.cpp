/*
 * Builds and runs the main window. The constructor decodes its pictures once, lays out two tab
 * strips and the pages, and routes painting to RecomposeWindow. RecomposeWindow composes the
 * backdrop and every other child into one layered image. Tab clicks, the strip arrows and Ctrl+Tab
 * all go through SelectTab, which asks before a settings page with unapplied changes is left and
 * switches the backdrop between the Auto Optimization look and the pages' look. RunAnimatedWork
 * starts tmrAnimate and runs the work. The finished callback then runs from whichever of
 * RunAnimatedWork and the timer sees both the work returned and the last frame drawn.
 */
#include "shell/MainWindow.h"

#include <algorithm>
#include <cstdio>

#include "framework/Screen.h"
#include "graphics/Image.h"
#include "gui/ControlBuilders.h"
#include "gui/graphics/ImageConverter.h"
#include "gui/util/LayeredComposition.h"
#include "platform/Machine.h"
#include "platform/WindowsConstants.h"
#include "shell/OptimizedMarker.h"
#include "shell/SysMessage.h"
#include "system/ExecutableFolder.h"
#include "system/ZtMultiLang.h"
#include "ui/pages/PageHelpers.h"
#include "ui/pages/UiBrowserCache.h"
#include "ui/pages/UiEnvironmentVariables.h"
#include "ui/pages/UiPerformanceTools.h"
#include "ui/pages/UiSystemSetting.h"

TfrmTunara* frmTunara = nullptr;

namespace {

// Client-pixel positions of the tab strip, the arrow buttons and the pictures blended onto BG.png.
constexpr int TabTop = 55;
constexpr int FirstTabLeft = 10;
constexpr int ArrowTop = 66;
constexpr int ArrowGap = 4;
constexpr TPoint AutoOptimizationPanelAt{39, 122};
constexpr TPoint AnimationAt{245, 265};
constexpr TPoint PageFrameAt{20, 192};
// 39 for 40 frames. It is used both to clamp frame numbers and as the look of an optimized
// machine.
constexpr int LastFrame = TfrmTunara::AnimationFrames - 1;

// Tags start at 1, so a tab with the default tag 0 matches nothing. The first strip is tags 1 to
// 4, which SelectTab relies on for LastMainTab.
enum TabTag : std::intptr_t { AutoOptiTag = 1, BrowserTag, SystemTag, EnvironmentTag, PerfToolsTag };

String ResourceFolder() { return ExecutableFolder() + u"resource\\"; }

void LoadPicture(const String& fileName, TBitmap& picture) {
  LoadImage(ResourceFolder() + fileName, picture);
  picture.SetPixelFormat(pf32bit);
}

// "ani_final\lava_2_00007.png" for frame 7.
String AnimationFrameFile(int frame) {
  char digits[16];
  // The frame is clamped to 0..39, then zero-padded to five digits: 7 gives "00007" and 50 gives
  // "00039".
  std::snprintf(digits, sizeof digits, "%05d", std::clamp(frame, 0, LastFrame));
  String name = u"ani_final\\lava_2_";
  for (const char* c = digits; *c; ++c) name += static_cast<char16_t>(*c);
  return name + u".png";
}

void BlendAt(TBitmap& target, const TBitmap& picture, TPoint at) {
  // The destination is a rectangle at `at` with the picture's own size, drawn from the picture's
  // top-left corner.
  AlphaBlendImage(target, TRect{at.X, at.Y, at.X + picture.Width(), at.Y + picture.Height()}, picture, TPoint{0, 0});
}

int RightOf(const TControl& control) { return control.Left() + control.Width(); }

}  // namespace

TfrmTunara::TfrmTunara(TComponent* owner) : TForm(owner) {
  SetCaption(u"Vexa SSD Brisko");
  TBitmap base, panel, frame;
  LoadPicture(u"BG.png", base);
  LoadPicture(u"Auto_BG.png", panel);
  LoadPicture(u"inner-BG.png", frame);
  // Both backdrops start as copies of BG.png and each gets one overlay, so no later look needs
  // BG.png decoded again.
  autoOptimizationBackdrop_.Assign(base);
  BlendAt(autoOptimizationBackdrop_, panel, AutoOptimizationPanelAt);
  pageBackdrop_.Assign(base);
  BlendAt(pageBackdrop_, frame, PageFrameAt);

  // The timer is owned by the form and created disabled; only RunAnimatedWork turns it on.
  tmrAnimate = new TTimer(this);
  tmrAnimate->SetEnabled(false);
  tmrAnimate->SetInterval(AnimationInterval);
  tmrAnimate->SetOnTimer(TNotifyEvent(this, &TfrmTunara::tmrAnimateTimer));

  // The start look: the last frame while the machine stays optimized.
  BuildBackground(AutoOptimizationLook, IsOptimizedMarkerSet() ? LastFrame : 0);

  // BackgroundPicture reads BackgroundImage, which the BuildBackground call just above creates.
  // This button and every control below need it, so that call must stay first.
  CloseButton = new StateButton(this, std::nullopt, std::nullopt, u"x\\x", 14, 736, BackgroundPicture());
  CloseButton->OnClick = TNotifyEvent([this](TObject*) { Close(); });
  TabLineImage = gs::BuildImage(this, 7, 90, u"TAB\\line.png");
  // Each tab starts at the right edge of the one before it; Browser, for example, starts at
  // RightOf(*AutoOptiTab).
  AutoOptiTab = AddTab(AutoOptiTag, "OPTI_TITLE", FirstTabLeft);
  BrowserTab = AddTab(BrowserTag, "BROWSER_TITLE", RightOf(*AutoOptiTab));
  EnvironmentTab = AddTab(EnvironmentTag, "ENVIRON_TITLE", RightOf(*BrowserTab));
  SystemTab = AddTab(SystemTag, "SYSTEM_TITLE", RightOf(*EnvironmentTab));
  AutoOptiTab->SetChecked(true);
  // Set up front so ShowFirstStrip has a tab to return to. CurrentTab stays null, so the first
  // SelectTab asks nothing.
  LastMainTab = AutoOptiTab;
  // Placed at the same left as AutoOptiTab, because only one strip shows at a time.
  PerfToolsTab = AddTab(PerfToolsTag, "PERFTOOL_TITLE", FirstTabLeft);
  PerfToolsTab->Hide();
  // Each arrow sits ArrowGap pixels right of the last tab of its own strip.
  NextButton = new StateButton(this, u"Next", std::nullopt, u"TAB\\next", ArrowTop, RightOf(*SystemTab) + ArrowGap,
                               BackgroundPicture());
  NextButton->OnClick = TNotifyEvent([this](TObject*) { ShowSecondStrip(); });
  LastButton = new StateButton(this, u"Last", std::nullopt, u"TAB\\next_left", ArrowTop,
                               RightOf(*PerfToolsTab) + ArrowGap, BackgroundPicture());
  LastButton->OnClick = TNotifyEvent([this](TObject*) { ShowFirstStrip(); });
  LastButton->Hide();
  AutoOptiPage = std::make_unique<TUiAutoOpti>(*this);
  // The Optimize button starts disabled while the marker says the machine is already optimized.
  AutoOptiPage->OptimizeButton->SetEnabled(!IsOptimizedMarkerSet());

  BrowserPage = std::make_unique<TUiBrowserCache>(*this);
  SystemPage = std::make_unique<TUiSystemSetting>(*this);
  EnvironmentPage = std::make_unique<TUiEnvironmentVariables>(*this);
  PerfToolsPage = std::make_unique<TUiPerformanceTools>(*this);

  LayeredMaker.SetUseConstantAlpha(true);
  // Constant alpha 255 leaves the per-pixel alpha of the composed image unchanged.
  LayeredMaker.SetConstantAlpha(255);
  LayeredMaker.SetPerPixelAlpha(true);
  // Centred; a screen smaller than the window keeps its top-left corner,
  // where the close button and the tabs are, on the screen.
  SetBounds(std::max((ScreenWidth() - Width()) / 2, 0), std::max((ScreenHeight() - Height()) / 2, 0), Width(),
            Height());
  HookMainWindowRepaint(*this, *this);
  // Showing and every paint redraw the whole composed window.
  OnShow = TNotifyEvent([this](TObject*) { RecomposeWindow(); });
  OnPaint = TNotifyEvent([this](TObject*) { RecomposeWindow(); });
}

TfrmTunara::~TfrmTunara() {
  // The pages' controls belong to the form and go with it; the pages first.
  AutoOptiPage.reset();
  BrowserPage.reset();
  SystemPage.reset();
  EnvironmentPage.reset();
  PerfToolsPage.reset();
}

void TfrmTunara::CreateParams(platform::WindowParams& params) {
  TForm::CreateParams(params);
  params.style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  // Set at creation, where Windows honours it.
  params.exStyle |= WS_EX_TOPMOST;
}

TabButton* TfrmTunara::AddTab(int tag, const char* titleId, int left) {
  // The same translated title serves both the normal and the checked look.
  const String title = Translate(titleId);
  auto* tab = new TabButton(this, title, title, u"tab-n", u"tab-o", TabTop, left, BackgroundPicture());
  tab->SetTag(tag);
  tab->OnClick = TNotifyEvent(this, &TfrmTunara::TabClick);
  tab->SetWordWrap(true);
  return tab;
}

void TfrmTunara::BuildBackground(int mode, int frame) {
  // The pages' look is used directly without a copy. Only the Auto Optimization look needs
  // building per frame.
  const TBitmap* picture = &pageBackdrop_;
  if (mode == AutoOptimizationLook) {
    // The frame is blended into the backdrop_ copy, so autoOptimizationBackdrop_ stays clean for
    // the next frame.
    backdrop_.Assign(autoOptimizationBackdrop_);
    LoadPicture(AnimationFrameFile(frame), animationFrame_);
    BlendAt(backdrop_, animationFrame_, AnimationAt);
    picture = &backdrop_;
  }
  // The background image is created on the first call only, from the constructor. It is sized to
  // the first picture, the window takes that size, and dragging on it moves the window. Later
  // calls only set the picture.
  if (!BackgroundImage) {
    BackgroundImage = new gs::GsImage(this);
    BackgroundImage->SetParent(this);
    BackgroundImage->SetAutoSize(true);
    BackgroundImage->OnMouseDown = TMouseEvent(this, &TForm::DragMouseDown);
    BackgroundImage->SetBounds(0, 0, picture->Width(), picture->Height());
    SetBounds(Left(), Top(), picture->Width(), picture->Height());
  }
  BackgroundImage->SetPicture(*picture);
}

namespace {

// The backdrop is the composition's base; drawn again as a child it would
// thicken every soft edge.
gs::LayerChildPainter ChildrenBut(const TControl* backdrop) {
  return [backdrop](TControl& child, TBitmap& layer) {
    if (&child != backdrop) gs::PaintLayerChild(child, layer);
  };
}

}  // namespace

void TfrmTunara::RecomposeWindow() {
  // Recomposes and pushes the whole window; RecomposeWindowPart pushes only a rectangle.
  composition_.Update(*this, *BackgroundPicture(), ChildrenBut(BackgroundImage), LayeredMaker);
}

void TfrmTunara::RecomposeWindowPart(const TRect& dirty) {
  composition_.UpdatePart(*this, *BackgroundPicture(), ChildrenBut(BackgroundImage), LayeredMaker, dirty);
}

// AutoOptiTag has no entry here because SelectTab handles that page itself. Unknown tags give
// null.
TUiBase* TfrmTunara::PageOfTag(std::intptr_t tag) const {
  switch (tag) {
    case BrowserTag:
      return BrowserPage.get();
    case SystemTag:
      return SystemPage.get();
    case EnvironmentTag:
      return EnvironmentPage.get();
    case PerfToolsTag:
      return PerfToolsPage.get();
    default:
      return nullptr;
  }
}

std::vector<TUiBase*> TfrmTunara::SettingsPages() const {
  std::vector<TUiBase*> pages;
  for (TUiBase* page : {BrowserPage.get(), SystemPage.get(), EnvironmentPage.get(), PerfToolsPage.get()}) {
    // Pages not built are left out, so callers never see null.
    if (page) pages.push_back(page);
  }
  return pages;
}

void TfrmTunara::TabClick(TObject* sender) { SelectTab(*static_cast<TabButton*>(sender)); }

bool TfrmTunara::SelectTab(TabButton& tab) {
  bool pending = false;
  // HasPendingChanges comes before || so that every page is asked, even after one has already
  // answered true.
  for (TUiBase* page : SettingsPages()) pending = page->HasPendingChanges() || pending;
  // Before any tab has been selected there is nothing to leave, so nothing is asked.
  if (pending && CurrentTab) {
    // While the question is open, the page still on screen stays the checked tab. Selecting the
    // current tab again skips the question.
    tab.SetChecked(false);
    CurrentTab->SetChecked(true);
    if (&tab != CurrentTab) {
      // Any reply other than 1 keeps the current page and leaves the checks as restored above.
      if (ShowConfirmDialog(u"Apply Settings",
                            u"You are about to leave this tab without applying the settings, do you want to abandon "
                            u"changes?") != 1) {
        return false;
      }
    }
    tab.SetChecked(true);
    if (CurrentTab != &tab) CurrentTab->SetChecked(false);
  }
  // Every page is hidden and the pages' look is built first. The Auto Optimization branch then
  // rebuilds its own look through RefreshAutoOptiTab.
  AutoOptiPage->SetPageVisible(false);
  for (TUiBase* page : SettingsPages()) page->ShowPage(false);
  BuildBackground(PageLook, 0);
  if (tab.Tag() == AutoOptiTag) {
    RefreshAutoOptiTab();
    AutoOptiPage->SetPageVisible(true);
  } else if (TUiBase* page = PageOfTag(tab.Tag())) {
    page->ShowPage(true);
  }
  // Only first-strip tabs are recorded, so ShowFirstStrip goes back to the last of those.
  if (tab.Tag() >= AutoOptiTag && tab.Tag() <= EnvironmentTag) LastMainTab = &tab;
  CurrentTab = &tab;
  RecomposeWindow();
  return true;
}

void TfrmTunara::ShowFirstStripControls(bool first) {
  for (TControl* control :
       std::initializer_list<TControl*>{AutoOptiTab, BrowserTab, EnvironmentTab, SystemTab, NextButton}) {
    control->SetVisible(first);
  }
  PerfToolsTab->SetVisible(!first);
  LastButton->SetVisible(!first);
}

// Declining the leave question puts the strip back as it was, with the tab
// of the page still shown checked.
bool TfrmTunara::SwitchStrip(bool first, TabButton& tab) {
  // The target strip shows before SelectTab asks. If the user keeps the page, the other strip
  // comes back and the current tab is checked again.
  ShowFirstStripControls(first);
  const bool shown = SelectTab(tab);
  if (shown) {
    tab.SetChecked(true);
  } else {
    tab.SetChecked(false);
    ShowFirstStripControls(!first);
    if (CurrentTab) CurrentTab->SetChecked(true);
  }
  RecomposeWindow();
  return shown;
}

bool TfrmTunara::ShowSecondStrip() { return SwitchStrip(false, *PerfToolsTab); }

bool TfrmTunara::ShowFirstStrip() { return SwitchStrip(true, *LastMainTab); }

void TfrmTunara::RefreshAutoOptiTab() {
  const bool optimized = IsOptimizedMarkerSet();
  AutoOptiPage->OptimizeButton->SetEnabled(!optimized);
  BuildBackground(AutoOptimizationLook, optimized ? LastFrame : 0);
}

void TfrmTunara::SetTabsEnabled(bool enabled) {
  // AutoOptiTab and the second strip's controls are left as they are.
  for (TControl* control : std::initializer_list<TControl*>{BrowserTab, EnvironmentTab, SystemTab, NextButton}) {
    control->SetEnabled(enabled);
  }
}

void TfrmTunara::RestoreAllPageDefaults() {
  for (TUiBase* page : SettingsPages()) page->RestoreDefaults();
}

bool TfrmTunara::OptimizeAllPagesToRamDisk(const String& ramDiskRoot) {
  // An empty root would reach no page.
  if (ramDiskRoot.empty()) return false;
  for (TUiBase* page : SettingsPages()) page->OptimizeToRamDisk(ramDiskRoot);
  return true;
}

// Ctrl+Tab and Ctrl+Shift+Tab walk the tabs of both strips in their order,
// through the same selection (and question) as a click.
bool TfrmTunara::KeyDown(std::uint16_t key, TShiftState shift) {
  if (key != VK_TAB || !(shift & ssCtrl)) return false;
  // Both strips are walked as one ring. From SystemTab, forward gives PerfToolsTab. From
  // AutoOptiTab, Shift gives (0 + 4) % 5 = 4, also PerfToolsTab.
  const std::vector<TabButton*> order{AutoOptiTab, BrowserTab, EnvironmentTab, SystemTab, PerfToolsTab};
  TabButton* current = CurrentTab ? CurrentTab : AutoOptiTab;
  auto at = std::find(order.begin(), order.end(), current) - order.begin();
  const auto count = static_cast<std::ptrdiff_t>(order.size());
  // Adding count - 1 steps back by one without a negative remainder.
  TabButton* next = order[static_cast<std::size_t>((at + ((shift & ssShift) ? count - 1 : 1)) % count)];
  // On a disabled tab the key is still consumed and nothing changes.
  if (!next->Enabled()) return true;
  const bool toSecond = next == PerfToolsTab;
  const bool onSecond = PerfToolsTab->Visible();
  if (toSecond && !onSecond) {
    ShowSecondStrip();
  } else if (!toSecond && onSecond) {
    TabButton* previous = LastMainTab;
    // ShowFirstStrip selects LastMainTab, so next is put there first and the old value is restored
    // if the user keeps the page.
    LastMainTab = next;
    if (!ShowFirstStrip()) LastMainTab = previous;
  } else if (SelectTab(*next)) {
    next->SetChecked(true);
  }
  return true;
}

void TfrmTunara::RunAnimatedWork(const std::function<void()>& work, std::function<void()> finished) {
  // The state for this run is set before the timer starts, because a tick reads it.
  finished_ = std::move(finished);
  workDone_ = false;
  AnimationCounter = 0;
  tmrAnimate->SetEnabled(true);
  try {
    work();
  } catch (...) {
    // The run is undone, and finished_ is cleared so no later tick can call it.
    tmrAnimate->SetEnabled(false);
    AnimationCounter = 0;
    finished_ = nullptr;
    SetTabsEnabled(true);
    throw;
  }
  workDone_ = true;
  // If the timer has already stopped after its 40th frame, the work finishes here; otherwise the
  // last tick does it.
  if (!tmrAnimate->Enabled()) FinishAnimatedWork();
}

void TfrmTunara::tmrAnimateTimer(TObject*) {
  // Post-increment: the first tick draws frame 0 and leaves the counter at 1.
  const int frame = AnimationCounter++;
  BuildBackground(AutoOptimizationLook, frame);
  // After the first frame of a run only the frame's square changes (while
  // frames keep their size; a missing one takes the whole window).
  if (frame == 0 || animationFrame_.Empty()) {
    RecomposeWindow();
  } else {
    RecomposeWindowPart(TRect{AnimationAt.X, AnimationAt.Y, AnimationAt.X + animationFrame_.Width(),
                              AnimationAt.Y + animationFrame_.Height()});
  }
  // The timer stops after the 40th tick, when the counter reaches 40.
  if (AnimationCounter < AnimationFrames) return;
  tmrAnimate->SetEnabled(false);
  AnimationCounter = 0;
  // The last frame stays while the work goes on; the pause and what follows
  // come only once it has returned.
  if (workDone_) FinishAnimatedWork();
}

void TfrmTunara::FinishAnimatedWork() {
  // finished_ is moved out and cleared before the pause, so a second call finds nothing and
  // finished runs at most once per run.
  std::function<void()> finished = std::move(finished_);
  finished_ = nullptr;
  if (!finished) return;
  // Blocks this thread for FinishedPause milliseconds (2000) before the callback.
  platform::TheMachine().system().Sleep(FinishedPause);
  finished();
}
