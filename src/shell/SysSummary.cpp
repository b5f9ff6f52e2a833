/*
 * Builds the summary dialog and fills it with rows, one per function and its status. FormCreate
 * makes the title, the headers and the Close button, then a first rows panel. BeginSummaryRows
 * replaces that panel, AddSummaryRow stacks a TUiSummrayItem on it, and ClearSummaryRows removes
 * both. The free functions forward to frmSysSummary and do nothing while it is null. Each change
 * recomposes the window when it is shown.
 */
#include "shell/SysSummary.h"

#include <algorithm>

#include "gui/ControlBuilders.h"
#include "gui/graphics/ImageConverter.h"
#include "system/ExecutableFolder.h"
#include "system/ZtMultiLang.h"

TfrmSysSummary* frmSysSummary = nullptr;

namespace {

constexpr TColor StatusColor = 0xDCFF3B;

// Row layout, from the row's top-left corner.
constexpr int StatusOffset = 171;
constexpr int EllipsisOffset = 372;
constexpr int ImageOffset = 455;
constexpr int LineOffsetX = -2;
constexpr int LineOffsetY = 21;
// A status wider than its column is cut to leave room for the ellipsis.
constexpr int StatusColumnWidth = 210;
// The status starts 171 pixels into the row; cut to 201 pixels, it ends at 372, where the ellipsis
// begins.
constexpr int CutStatusWidth = 201;

constexpr int RowLeft = 25;
constexpr int FirstRowTop = 76;
constexpr int RowPitch = 31;
// The strip under the rows panel, where the Close button stands.
constexpr int BottomStrip = 50;

struct RowKind {
  int kind;
  const char16_t* image;
  const char16_t* hint;
};

// A kind not listed here keeps the row's initial check picture and gets no hint of its own.
constexpr RowKind RowKinds[] = {
    {1, u"summary\\check.png", u"Optimized"},
    {2, u"summary\\check2.png", u"Create RAMDisks to fully optimize Quillon"},
};

}  // namespace

TUiSummrayItem::TUiSummrayItem(gs::GsPanel* owner, int x, int y) {
  FunctionLabel = gs::BuildLabel(owner, x, y, u"");
  StatusLabel = gs::BuildLabel(owner, x + StatusOffset, y, u"");
  StatusLabel->Font().SetColor(StatusColor);
  EllipsisLabel = gs::BuildLabel(owner, x + EllipsisOffset, y, u"");
  EllipsisLabel->Font().SetColor(StatusColor);
  StatusImage = gs::BuildImage(owner, x + ImageOffset, y, u"summary\\check.png");
  StatusImage->SetShowHint(true);
  LineImage = gs::BuildImage(owner, x + LineOffsetX, y + LineOffsetY, u"summary\\Line4.png");
}

void TUiSummrayItem::Set(const String& function, const String& status, int kind) {
  FunctionLabel->SetCaption(function);
  // Auto-size is turned on before the caption is set, so the width compared next is the text's own
  // width.
  StatusLabel->SetAutoSize(true);
  StatusLabel->SetCaption(status);
  StatusLabel->SetHint(status);
  const bool cut = StatusLabel->Width() > StatusColumnWidth;
  if (cut) {
    StatusLabel->SetAutoSize(false);
    StatusLabel->SetWidth(CutStatusWidth);
  }
  EllipsisLabel->SetCaption(cut ? u"..." : u"");

  const auto known = std::find_if(std::begin(RowKinds), std::end(RowKinds),
                                  [kind](const RowKind& entry) { return entry.kind == kind; });
  if (known == std::end(RowKinds)) return;
  TBitmap picture;
  LoadImage(ExecutableFolder() + u"resource\\" + known->image, picture);
  picture.SetPixelFormat(pf32bit);
  StatusImage->SetPicture(picture);
  StatusImage->SetHint(known->hint);
}

TfrmSysSummary::TfrmSysSummary(TComponent* owner) : TSkinnedDialog(owner) {
  OnCreate = TNotifyEvent(this, &TfrmSysSummary::FormCreate);
}

void TfrmSysSummary::FormCreate(TObject*) {
  BuildBackground(u"summary\\Auto_Summary_bg.png", 0, 0, 0);
  SetShowHint(true);

  TitleLabel = gs::BuildLabel(this, 8, 14, Translate("SUMMARY_TITLE"));
  FunctionHeader = gs::BuildLabel(this, 13, 49, Translate("Function"));
  StatusHeader = gs::BuildLabel(this, 197, 49, Translate("Status"));
  for (gs::GsLabel* label : {TitleLabel, FunctionHeader, StatusHeader}) label->Font().SetStyle(fsBold);

  const String close = Translate("Close");
  CloseButton = new StateButton(this, close, close, u"Apply button\\applybutton", 543, 401, &Backdrop());
  CloseButton->SetTag(mrOk);
  CloseButton->OnClick = TNotifyEvent(this, &TfrmSysSummary::CloseButtonClick);

  BeginSummaryRows();
  HookRecomposition(*this);
}

// Ends the modal run with the button's Tag, mrOk.
void TfrmSysSummary::CloseButtonClick(TObject*) { SetModalResult(static_cast<int>(CloseButton->Tag())); }

void TfrmSysSummary::BeginSummaryRows() {
  // A list begun over an earlier one would show both, row over row.
  DropRows();
  RowsPanel = new gs::GsPanel(this);
  RowsPanel->SetParent(this);
  // The panel covers the form above the 50-pixel strip that holds Close, clamped to zero on a
  // short form.
  const int height = std::max(Height() - BottomStrip, 0);
  RowsPanel->Appearance().Unchecked().SetImage(gs::Raised, TBitmap(Width(), height, pf32bit));
  RowsPanel->SetInputBkgnd(&Backdrop());
  RowsPanel->SetBounds(0, 0, Width(), height);
  RowsPanel->OnMouseDown = TMouseEvent(this, &TForm::DragMouseDown);
  HookRecomposition(*RowsPanel);
  RowsChanged();
}

void TfrmSysSummary::ClearSummaryRows() {
  DropRows();
  RowsChanged();
}

void TfrmSysSummary::AddSummaryRow(const String& function, const String& status, int kind) {
  // Rows added before BeginSummaryRows, or after ClearSummaryRows, are dropped without a word.
  if (!RowsPanel) return;
  // The row's top follows from the rows already present: the third row, with two before it, stands
  // at 2 × 31 + 76 = 138.
  auto row = std::make_unique<TUiSummrayItem>(RowsPanel, RowLeft, RowCount() * RowPitch + FirstRowTop);
  row->Set(function, status, kind);
  Rows.push_back(std::move(row));
  RowsChanged();
}

void TfrmSysSummary::DropRows() {
  // The row objects go first, while the controls they point to still exist.
  Rows.clear();
  // The panel owns the rows' controls and takes them along.
  delete RowsPanel;
  RowsPanel = nullptr;
}

void TfrmSysSummary::RowsChanged() {
  // Labels and pictures report no paints of their own, and the panel's
  // paint reports none either, so a shown dialog is recomposed here.
  if (Visible()) RecomposeWindow();
}

// Each forwarder does nothing before the form is created or after the forms are cleared at exit.
void BeginSummaryRows() {
  if (frmSysSummary) frmSysSummary->BeginSummaryRows();
}

void ClearSummaryRows() {
  if (frmSysSummary) frmSysSummary->ClearSummaryRows();
}

void AddSummaryRow(const String& function, const String& status, int kind) {
  if (frmSysSummary) frmSysSummary->AddSummaryRow(function, status, kind);
}
