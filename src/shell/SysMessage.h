// The message dialog: every question, warning and notice of the program
// goes through it, a skinned modal window with a title, a message of a few
// lines and one or two buttons. Each call makes, shows and frees its own
// dialog; in a silent default run ("-default") no call shows anything and
// each answers 1 at once. The dialog's form is its picture "popup\S.png"
// less a pixel column each side and two pixel rows at the bottom.
#pragma once

#include "gui/GsImage.h"
#include "gui/GsLabel.h"
#include "gui/StateButton.h"
#include "platform/Text.h"
#include "shell/SkinnedDialog.h"

class TfrmSysMessage : public TSkinnedDialog {
 public:
  explicit TfrmSysMessage(TComponent* owner);

  // Modal runs of this dialog, each arranging it for its kind first; they
  // return the Tag of the button pressed (mrOk or mrCancel). The calls below
  // run them on a dialog of their own.
  int ShowConfirm(const String& title, const String& message);
  int ShowInfo(const String& title, const String& message);
  // The icon (a file of "resource\") stands beside the message, and the link
  // caption under it opens `linkTarget`; both are gone afterwards.
  int ShowGuide(const String& title, const String& message, const String& iconFile, const String& linkTarget,
                const String& linkCaption);

  gs::GsLabel* TitleLabel = nullptr;
  gs::GsLabel* MessageLabel = nullptr;
  StateButton* OkButton = nullptr;
  StateButton* CancelButton = nullptr;
  // Only during a guide notice.
  gs::GsImage* IconImage = nullptr;
  gs::GsLabel* LinkLabel = nullptr;
  String LinkTarget;

 protected:
  StateButton* EnterButton() override { return OkButton; }
  StateButton* EscapeButton() override { return CancelButton->Visible() ? CancelButton : OkButton; }

 private:
  void FormCreate(TObject*);
  void ButtonClick(TObject* sender);
  // Opens the link's target, trimmed, in whatever the system opens it with.
  void LinkLabelClick(TObject*);
  void ArrangeButtons(bool withCancel);
  void PlaceMessage(int left, int margin);
  // Brings the dialog to the top of the topmost windows and runs it.
  int Run(const String& title, const String& message);
};

// The instance made at start-up; null until then. The calls below never use
// it: each shows a dialog of its own.
extern TfrmSysMessage* frmSysMessage;

// OK and Cancel: 1 for OK, 2 for Cancel.
int ShowConfirmDialog(const String& title, const String& message);
// OK alone: 1.
int ShowInfoDialog(const String& title, const String& message);
// OK alone, with a picture and a link to a local help page: 1.
int ShowGuideDialog(const String& title, const String& message, const String& iconFile, const String& linkTarget,
                    const String& linkCaption);
