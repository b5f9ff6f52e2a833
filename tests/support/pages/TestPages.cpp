/*
 * Builds a test window that hosts pages, plus two pages that keep their controls in step with a
 * shared TestSettings. The form loads its backdrop from the executable's resource folder and
 * blends an inner frame into it. It sizes itself to that backdrop and recomposes its layered
 * window whenever it is shown or RecomposeWindow is called. Each page reloads its controls from
 * the settings when shown, which discards unapplied edits and disables Apply. Clicks refresh
 * switch captions and the Apply button, and Apply writes the values back before reloading them.
 */
#include "pages/TestPages.h"

#include "graphics/Image.h"
#include "gui/graphics/ImageConverter.h"
#include "system/ExecutableFolder.h"
#include "ui/pages/PageHelpers.h"

TestPageForm::TestPageForm(TComponent* owner) : TForm(owner) {
  // Both images come from a "resource" folder beside the executable; the backslash is included
  // here so the file names can be appended directly.
  const String folder = ExecutableFolder() + u"resource\\";
  LoadImage(folder + u"BG.png", background);
  TBitmap frame;
  LoadImage(folder + u"inner-BG.png", frame);
  // The target rectangle is exactly the frame's size at left 20, top 192, so the whole frame is
  // blended from its top-left corner; a 500 x 300 frame covers x 20..520 and y 192..492 of the
  // backdrop.
  AlphaBlendImage(background, TRect{20, 192, 20 + frame.Width(), 192 + frame.Height()}, frame, TPoint{0, 0});
  maker.SetUseConstantAlpha(true);
  maker.SetConstantAlpha(255);
  maker.SetPerPixelAlpha(true);
  // The window is placed at 100, 80 and sized to the backdrop, so the composed image covers the
  // client area one to one.
  SetBounds(100, 80, background.Width(), background.Height());
  // Composing on show means the first time the form appears it already shows the backdrop with its
  // children painted over it.
  OnShow = TNotifyEvent([this](TObject*) { RecomposeWindow(); });
}

void TestPageForm::RecomposeWindow() {
  // The counter lets tests check how often the window was recomposed, for example that a click did
  // not recompose it more than once.
  ++compositions;
  composition.Update(*this, background, &gs::PaintLayerChild, maker);
}

TestSwitchPage::TestSwitchPage(PageHost& host, TestSettings& settings)
    : TUiBase(host, u"icons\\system.png"), settings_(settings) {
  DescriptionLabel->SetCaption(u"Switches, a list of drives and a tick box, as the System page has them.");
  CommentLabel->SetCaption(u"Changes take effect after a restart.");
  // The three rows sit in ContentPanel at x 20 and y 40, 130 and 320.
  OnOff = std::make_unique<TUiOnOffItem>(ContentPanel, 20, 40);
  OnOff->NameLabel->SetCaption(u"Hibernate");
  OnOff->DescriptionLabel->SetCaption(u"Frees the disk space the memory image takes.");
  OnOff->DescriptionLabel->SetWidth(540);
  WithList = std::make_unique<TUiOnOffItemWithList>(ContentPanel, 20, 130, host);
  WithList->NameLabel->SetCaption(u"Page Files");
  WithList->DescriptionLabel->SetCaption(u"Drives that keep a page file.");
  WithList->ExtraCheck->Label->SetCaption(u"Auto");
  Tick = std::make_unique<TUiCheckLabelItem>(ContentPanel, 20, 320);
  Tick->Label->SetCaption(u"Time stamps");

  // The cast gives both pointers one type so the braced list can be deduced; both switches then
  // share SwitchClick.
  for (TUiOnOffItem* item : {OnOff.get(), static_cast<TUiOnOffItem*>(WithList.get())}) {
    item->Switch->OnClick = TNotifyEvent(this, &TestSwitchPage::SwitchClick);
  }
  OnOff->DefaultButton->OnClick = TNotifyEvent(this, &TestSwitchPage::OnOffDefaultClick);
  WithList->DefaultButton->OnClick = TNotifyEvent(this, &TestSwitchPage::WithListDefaultClick);
  // The extra tick box and the tick row change no caption, so their clicks only refresh the Apply
  // button.
  WithList->ExtraCheck->CheckBox->OnClick = TNotifyEvent(this, &TestSwitchPage::ItemClick);
  Tick->CheckBox->OnClick = TNotifyEvent(this, &TestSwitchPage::ItemClick);
  ApplyButton->OnClick = TNotifyEvent([this](TObject*) { Apply(); });
  HookMainWindowRepaint(*ContentPanel, host);
}

// The base class runs first; the rest runs only on becoming visible, so hiding the page keeps
// whatever the controls show.
void TestSwitchPage::ShowPage(bool visible) {
  TUiBase::ShowPage(visible);
  if (!visible) return;
  ReadSettings();
  // The controls have just been loaded from the settings, so there is nothing to apply yet.
  ApplyButton->SetEnabled(false);
}

// Each control gets both its checked state and its Applied* value from the same setting, so right
// after this call what is shown and what counts as applied agree.
void TestSwitchPage::ReadSettings() {
  OnOff->Switch->SetChecked(settings_.switchOn);
  OnOff->AppliedOn = settings_.switchOn;
  UpdateSwitchCaption(*OnOff->Switch);
  WithList->Switch->SetChecked(settings_.listOn);
  WithList->AppliedOn = settings_.listOn;
  UpdateSwitchCaption(*WithList->Switch);
  WithList->SetRows(settings_.rows);
  // The loop runs over the rows SetRows just built, so wiring each row's click here also covers
  // rows created by this call.
  for (std::size_t i = 0; i < WithList->Rows.size(); ++i) {
    TUiCheckLabelItem& row = *WithList->Rows[i];
    // A row beyond the end of rowsTicked counts as unticked; with three rows and rowsTicked
    // {true}, only the first row is ticked.
    row.AppliedChecked = i < settings_.rowsTicked.size() && settings_.rowsTicked[i];
    row.CheckBox->SetChecked(row.AppliedChecked);
    row.CheckBox->OnClick = TNotifyEvent(this, &TestSwitchPage::ItemClick);
  }
  WithList->ExtraCheck->CheckBox->SetChecked(settings_.extraTicked);
  WithList->AppliedExtra = settings_.extraTicked;
  Tick->CheckBox->SetChecked(settings_.ticked);
  Tick->AppliedChecked = settings_.ticked;
}

bool TestSwitchPage::HasPendingChanges() {
  // A hidden page reports no pending changes, whatever its controls hold.
  return Visible() && (OnOff->IsChanged() || WithList->IsChanged() || Tick->IsChanged());
}

// The default buttons are clicked before Apply so that Apply stores the defaults; the tick row and
// the list rows are left as they are.
void TestSwitchPage::RestoreDefaults() {
  OnOff->DefaultButton->Click();
  WithList->DefaultButton->Click();
  Apply();
}

// Stores the two switches and the two tick boxes and counts the apply. ReadSettings then reloads
// every control, which also resets the Applied* values to what was just stored.
void TestSwitchPage::Apply() {
  settings_.switchOn = OnOff->Switch->Checked();
  settings_.listOn = WithList->Switch->Checked();
  settings_.extraTicked = WithList->ExtraCheck->CheckBox->Checked();
  settings_.ticked = Tick->CheckBox->Checked();
  ++settings_.applied;
  ReadSettings();
  UpdateApplyButton();
}

void TestSwitchPage::SwitchClick(TObject* sender) {
  // The sender is the switch that was clicked, so one handler serves both on/off rows.
  UpdateSwitchCaption(*static_cast<gs::GsCheckBox*>(sender));
  UpdateApplyButton();
}

void TestSwitchPage::OnOffDefaultClick(TObject*) {
  OnOff->Switch->SetChecked(true);
  UpdateSwitchCaption(*OnOff->Switch);
  UpdateApplyButton();
}

// The list row's defaults are the switch on and the extra box ticked; the rows of the list are not
// touched.
void TestSwitchPage::WithListDefaultClick(TObject*) {
  WithList->Switch->SetChecked(true);
  UpdateSwitchCaption(*WithList->Switch);
  WithList->ExtraCheck->CheckBox->SetChecked(true);
  UpdateApplyButton();
}

TestFolderPage::TestFolderPage(PageHost& host, TestSettings& settings)
    : TUiBase(host, u"icons\\environment.png"), settings_(settings) {
  DescriptionLabel->SetCaption(u"A folder to move and an action to run.");
  Folder = std::make_unique<TUiChangeDir>(ContentPanel, 20, 40);
  Folder->NameLabel->SetCaption(u"TEMP");
  Folder->DescriptionLabel->SetCaption(u"Where programs keep their temporary files.");
  // The default is kept with its environment variable unexpanded.
  Folder->DefaultPath = u"%SystemRoot%\\TEMP";
  Folder->OwnerPage = this;
  Action = std::make_unique<TUiButtonItem>(ContentPanel, 20, 150, true);
  Action->NameLabel->SetCaption(u"Secure Erase");
  Action->DescriptionLabel->SetCaption(u"Opens the guide to erasing the drive.");
  // The action only counts its clicks, so tests can check that the button fired.
  Action->ActionButton->OnClick = TNotifyEvent([this](TObject*) { ++actions; });
  HookMainWindowRepaint(*ContentPanel, host);
}

void TestFolderPage::ShowPage(bool visible) {
  TUiBase::ShowPage(visible);
  if (!visible) return;
  // The folder row starts from the stored folder, and the new-path caption is cleared so no
  // earlier choice is shown.
  Folder->SetCurrentPath(settings_.folder);
  Folder->NewPathLabel->SetCaption(u"");
  ApplyButton->SetEnabled(false);
}

bool TestFolderPage::HasPendingChanges() { return Visible() && Folder->IsChanged(); }
