// TUiAutoOpti: the Auto Optimization tab's own controls and its two
// actions. Optimize moves every settings page onto the RAM disk with the
// most room (or, without one, onto the data drive with the most room) in
// one go, under a System Restore point, and shows the summary once the
// main window's animation has played; Default puts every page back to the
// Windows defaults. The pages do the work; this page picks the drive, asks,
// and drives them through the main window. The main window owns the
// controls (placed in its client pixels) and this page.
#pragma once

#include "gui/GsLabel.h"
#include "gui/StateButton.h"
#include "platform/Text.h"

class TfrmTunara;

class TUiAutoOpti {
 public:
  enum ButtonTag { OptimizeTag = 1, DefaultTag = 2 };

  explicit TUiAutoOpti(TfrmTunara& mainForm);
  TUiAutoOpti(const TUiAutoOpti&) = delete;
  TUiAutoOpti& operator=(const TUiAutoOpti&) = delete;

  void SetPageVisible(bool visible);
  // The click of both buttons; the button's tag chooses the action. While
  // an action runs, further clicks of either button do nothing.
  void RunAutoOptimization(StateButton& button);
  // The end of an action: the summary when `showSummary` is 1, the restart
  // question, then the buttons and tabs back.
  void FinishAutoOptimization(int showSummary);

  StateButton* OptimizeButton = nullptr;
  StateButton* DefaultButton = nullptr;
  gs::GsLabel* TitleLabel = nullptr;
  gs::GsLabel* DescriptionLabel = nullptr;
  TfrmTunara& MainForm;

 private:
  void ButtonClick(TObject* sender);
  void SetClickHandlers(bool attached);
  // Back to idle: tabs enabled, both buttons answering again.
  void GiveBack();
  void RestoreDefaults();
  void Optimize();
};
