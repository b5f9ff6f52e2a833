// TUiBase: the frame and protocol shared by the System, Environment,
// Performance Tools and Browser Cache pages. The frame (icon, description,
// comment, the content panel that holds the page's items, and Apply) is
// parented to the host window at fixed window coordinates; the four virtual
// operations let the main window and the Auto Optimization page drive every
// page alike. The host form owns the frame controls; the page owns its items.
#pragma once

#include "gui/GsCheckBox.h"
#include "gui/GsImage.h"
#include "gui/GsLabel.h"
#include "gui/GsPanel.h"
#include "gui/StateButton.h"
#include "platform/Text.h"
#include "ui/pages/PageHost.h"

class TUiBase {
 public:
  // Builds the frame with the page's icon (a file of "resource\") and
  // leaves the page hidden.
  TUiBase(PageHost& host, const String& iconFile);
  virtual ~TUiBase() = default;
  TUiBase(const TUiBase&) = delete;
  TUiBase& operator=(const TUiBase&) = delete;

  // Shows or hides the frame, and with it every item on the content panel.
  // A page's override, when showing, reads the machine into its items and
  // disables Apply, so showing drops unapplied edits.
  virtual void ShowPage(bool visible);
  // True while the page is shown and one of its items differs from what was
  // last read from the machine.
  virtual bool HasPendingChanges();
  // Every item back to the Windows default, applied without any question.
  virtual void RestoreDefaults() {}
  // Every setting of the page onto the RAM disk (or data drive) whose root
  // starts with `ramDiskRoot`'s letter; callers never pass an empty root.
  virtual void OptimizeToRamDisk(const String& ramDiskRoot) { static_cast<void>(ramDiskRoot); }

  // Apply is enabled exactly while something is pending.
  void UpdateApplyButton();
  // "Optimize" on a checked switch (the Windows default is in force),
  // "Optimized" on an unchecked one.
  static void UpdateSwitchCaption(gs::GsCheckBox& control);

  PageHost& Host() const { return host_; }
  bool Visible() const { return visible_; }

  gs::GsImage* IconImage = nullptr;
  gs::GsLabel* DescriptionLabel = nullptr;
  gs::GsLabel* CommentLabel = nullptr;
  // Never shown: it gives the content panel its place and size.
  gs::GsImage* FrameImage = nullptr;
  gs::GsPanel* ContentPanel = nullptr;
  StateButton* ApplyButton = nullptr;
  HWnd MainWindowHandle = HWnd::Null;

 private:
  PageHost& host_;
  bool visible_ = false;
};
