// The summary dialog: the report shown after an Auto Optimization, one row
// per setting carried out (what was changed, the outcome, a status icon).
// The pages add rows while they apply; the Auto Optimization page clears
// them before it starts and shows the dialog when its animation has ended.
// One instance, `frmSysSummary`, is made at start-up and lives until the
// process ends. Rows stand on a transparent panel over the whole form but
// its bottom strip, in the panel's (and the form's) client pixels; the panel
// owns the rows' controls, the form owns the panel and the row objects.
#pragma once

#include <memory>
#include <vector>

#include "gui/GsImage.h"
#include "gui/GsLabel.h"
#include "gui/GsPanel.h"
#include "gui/StateButton.h"
#include "platform/Text.h"
#include "shell/SkinnedDialog.h"

// One row of the summary, its controls on `owner` with the row's top-left
// corner at (x, y).
class TUiSummrayItem {
 public:
  TUiSummrayItem(gs::GsPanel* owner, int x, int y);

  // Shows `function` and `status`; a status too wide for its column is cut,
  // followed by "...", and keeps its full text as its hint. Kind 1 (done on
  // a RAM disk) and kind 2 (done on a data drive) choose the status icon and
  // its hint; any other kind keeps the plain tick without a hint.
  void Set(const String& function, const String& status, int kind);

  gs::GsLabel* FunctionLabel;
  gs::GsLabel* StatusLabel;
  gs::GsLabel* EllipsisLabel;
  gs::GsImage* StatusImage;
  gs::GsImage* LineImage;
};

class TfrmSysSummary : public TSkinnedDialog {
 public:
  explicit TfrmSysSummary(TComponent* owner);

  // Starts a fresh list on a new panel; rows of an earlier list are dropped.
  void BeginSummaryRows();
  // Drops the list and its panel; rows added afterwards are ignored until
  // the next BeginSummaryRows.
  void ClearSummaryRows();
  // The next row under the last one; ignored without a list.
  void AddSummaryRow(const String& function, const String& status, int kind);

  gs::GsLabel* TitleLabel = nullptr;
  gs::GsLabel* FunctionHeader = nullptr;
  gs::GsLabel* StatusHeader = nullptr;
  StateButton* CloseButton = nullptr;
  gs::GsPanel* RowsPanel = nullptr;
  // The rows since the last BeginSummaryRows, in order.
  std::vector<std::unique_ptr<TUiSummrayItem>> Rows;
  int RowCount() const { return static_cast<int>(Rows.size()); }

 protected:
  StateButton* EnterButton() override { return CloseButton; }
  StateButton* EscapeButton() override { return CloseButton; }

 private:
  void FormCreate(TObject*);
  void CloseButtonClick(TObject*);
  void DropRows();
  // A shown dialog takes its changed rows at once.
  void RowsChanged();
};

// The instance made at start-up; null until then.
extern TfrmSysSummary* frmSysSummary;

// What the pages call while they apply: the same on `frmSysSummary`, and
// nothing at all while it does not exist (in tests of a page on its own,
// and before start-up has made it).
void BeginSummaryRows();
void ClearSummaryRows();
void AddSummaryRow(const String& function, const String& status, int kind);
