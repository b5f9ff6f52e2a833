// TUiChangeDir: a folder-relocation row: the folder in force ("Current: "),
// the folder chosen but not applied yet, Change To (the page opens the folder
// picker) and the Default arrow, which proposes DefaultPath. The panel it is
// made on owns its controls.
#pragma once

#include "gui/GsImage.h"
#include "gui/GsLabel.h"
#include "gui/StateButton.h"
#include "platform/Text.h"

class TUiBase;

class TUiChangeDir {
 public:
  // `withIcon` adds the divider line above the row; `offset` moves the four
  // lower controls down (for a row whose description takes two lines).
  TUiChangeDir(TWinControl* panel, int x, int y, bool withIcon = false, int offset = 0);

  void SetCurrentPath(const String& path);
  const String& GetCurrentPath() const { return CurrentPath; }
  // A folder is pending when the new path (trimmed, with Suffix) differs
  // from the trimmed current one; a new path of blanks only is pending too.
  bool IsChanged() const;
  // Proposes DefaultPath and lets the owner page update its Apply button.
  void ResetToDefaultPath();
  void SetEnabled(bool enabled);

  gs::GsLabel* NameLabel = nullptr;
  gs::GsLabel* DescriptionLabel = nullptr;
  gs::GsLabel* CurrentLabel = nullptr;
  gs::GsLabel* NewPathLabel = nullptr;
  StateButton* ChangeToButton = nullptr;
  StateButton* DefaultButton = nullptr;
  gs::GsImage* IconImage = nullptr;
  String DefaultPath;
  String Suffix;
  TUiBase* OwnerPage = nullptr;
  TWinControl* Owner = nullptr;
  String CurrentPath;

 private:
  void DefaultButtonClick(TObject*) { ResetToDefaultPath(); }
};
