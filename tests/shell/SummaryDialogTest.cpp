// The summary dialog in the real skin: its frame, where its rows stand, the
// cut of a long status, the kinds' pictures and hints, starting and dropping
// lists (also through the calls the pages use), a shown dialog taking rows
// at once, the ways to close it, a missing picture and dragging.
#include <gtest/gtest.h>

#include <string>

#include "framework/Screen.h"
#include "gui/graphics/ImageConverter.h"
#include "platform/WindowsConstants.h"
#include "shell/DialogFixture.h"
#include "shell/SysSummary.h"
#include "system/ExecutableFolder.h"
#include "Pixels.h"

namespace {

// Compares sizes first, then every pixel row by row, and returns at the first difference; two
// empty bitmaps count as equal.
bool SamePixels(const TBitmap& a, const TBitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (PixelAt(a, x, y) != PixelAt(b, x, y)) return false;
  return true;
}

// Reads a picture from the resource folder beside the executable into the bitmap given and returns
// that same bitmap; whether the load worked is not reported.
TBitmap& SkinPicture(const String& name, TBitmap& picture) {
  LoadImage(ExecutableFolder() + u"resource\\" + name, picture);
  return picture;
}

class SummaryDialogTest : public DialogTest {
 protected:
  SummaryDialogTest() {
    // Puts the English language file in place with the four translations whose texts the tests
    // expect as captions.
    machine.simFileSystem().PutFile(
        u"C:\\Program Files\\Tunara\\LangFiles\\English\\English.ini",
        "[Translations]\r\nClose=Close\r\nFunction=Function\r\nStatus=Status\r\nSUMMARY_TITLE=Optimization Summary\r\n");
  }
  // The application frees the form; the process-wide pointer must not
  // outlive it into the next test.
  ~SummaryDialogTest() override { frmSysSummary = nullptr; }

  // Creates the form through the application on first use and returns that same form afterwards;
  // the destructor clears the pointer, so each test gets a new form.
  TfrmSysSummary& Summary() {
    if (!frmSysSummary) application.CreateForm(frmSysSummary);
    return *frmSysSummary;
  }

  // Finds the tool tip registered on the rows panel's window under the control's address; null
  // when there is none.
  const headless::ToolTip* ToolTipOf(TControl* control) {
    return windows().FindToolTip(Summary().RowsPanel->Handle(), reinterpret_cast<std::uintptr_t>(control));
  }

  // The answer is posted before ShowModal because ShowModal does not return until the dialog
  // closes; the answer runs from the modal loop and must close the dialog itself.
  int ShowAndAnswer(std::function<void()> answer) {
    windows().Post(std::move(answer));
    return Summary().ShowModal();
  }
};

TEST_F(SummaryDialogTest, FrameIsThePictureWithTitleHeadersAndClose) {
  TfrmSysSummary& summary = Summary();
  // summary\Auto_Summary_bg.png is 546 x 590.
  EXPECT_EQ(summary.BackgroundImage->BoundsRect(), (platform::Rect{0, 0, 546, 590}));
  // Centred with integer halves: on a 1024 x 768 screen the left is (1024 - 546) / 2 = 239 and the
  // top (768 - 590) / 2 = 89.
  EXPECT_EQ(summary.BoundsRect(), (platform::Rect{(ScreenWidth() - 546) / 2, (ScreenHeight() - 590) / 2,
                                                  (ScreenWidth() - 546) / 2 + 546, (ScreenHeight() - 590) / 2 + 590}));
  struct Case {
    gs::GsLabel* label;
    const char16_t* text;
    int left, top;
  } labels[] = {
      {summary.TitleLabel, u"Optimization Summary", 8, 14},
      {summary.FunctionHeader, u"Function", 13, 49},
      {summary.StatusHeader, u"Status", 197, 49},
  };
  for (const Case& c : labels) {
    EXPECT_EQ(c.label->Caption(), c.text);
    EXPECT_EQ((std::pair{c.label->Left(), c.label->Top()}), (std::pair{c.left, c.top})) << TextToUtf8(c.text);
    EXPECT_EQ(c.label->Font().Style(), fsBold) << TextToUtf8(c.text);
  }
  // A 120 x 30 button in the lower right, below the rows panel's bottom edge at 540.
  EXPECT_EQ(summary.CloseButton->BoundsRect(), (platform::Rect{401, 543, 521, 573}));
  EXPECT_EQ(summary.CloseButton->Caption(), u"Close");
  EXPECT_EQ(summary.CloseButton->Hint(), u"Close");
  ASSERT_NE(summary.RowsPanel, nullptr) << "a list is begun with the dialog";
  // The rows panel is as wide as the frame and 50 pixels shorter, 590 - 50 = 540, which leaves the
  // close button's strip outside it.
  EXPECT_EQ(summary.RowsPanel->BoundsRect(), (platform::Rect{0, 0, 546, 540}));
  // The rows panel paints over the dialog's own backdrop.
  EXPECT_EQ(summary.RowsPanel->InputBkgnd(), &summary.Backdrop());
  EXPECT_TRUE(summary.ShowHint());
  EXPECT_TRUE(windows().Find(summary.Handle())->params.exStyle & WS_EX_TOPMOST);
}

TEST_F(SummaryDialogTest, RowsStandThirtyOnePixelsApartFromSeventySix) {
  TfrmSysSummary& summary = Summary();
  summary.AddSummaryRow(u"Hibernate", u"Optimized", 1);
  summary.AddSummaryRow(u"Page Files", u"Optimized", 1);
  summary.AddSummaryRow(u"TEMP", u"R:\\Temp", 1);
  ASSERT_EQ(summary.RowCount(), 3);
  EXPECT_EQ(summary.Rows[0]->FunctionLabel->Top(), 76);
  const TUiSummrayItem& third = *summary.Rows[2];
  EXPECT_EQ(third.FunctionLabel->Caption(), u"TEMP");
  EXPECT_EQ(third.StatusLabel->Caption(), u"R:\\Temp");
  struct Case {
    const char* what;
    TControl* control;
    int left, top;
  } places[] = {
      {"function", third.FunctionLabel, 25, 138}, {"status", third.StatusLabel, 196, 138},
      {"ellipsis", third.EllipsisLabel, 397, 138}, {"status picture", third.StatusImage, 480, 138},
      {"line", third.LineImage, 23, 159},
  };
  for (const Case& c : places) {
    EXPECT_EQ((std::pair{c.control->Left(), c.control->Top()}), (std::pair{c.left, c.top})) << c.what;
    // Every control of a row is a child of the rows panel, so dropping the panel drops the row.
    EXPECT_EQ(c.control->Parent(), summary.RowsPanel) << c.what;
  }
  EXPECT_EQ((std::pair{third.StatusImage->Width(), third.StatusImage->Height()}), (std::pair{20, 20}));
  EXPECT_EQ((std::pair{third.LineImage->Width(), third.LineImage->Height()}), (std::pair{500, 2}));
  EXPECT_EQ(third.StatusLabel->Font().Color(), 0xDCFF3Bu);
  // A short status still has its ellipsis label, but the label is empty.
  EXPECT_EQ(third.EllipsisLabel->Caption(), u"");
}

TEST_F(SummaryDialogTest, StatusWiderThanItsColumnIsCutBeforeAnEllipsisAndKeepsItsTextAsHint) {
  TfrmSysSummary& summary = Summary();
  // The tests' text has fixed cells 6 pixels wide, and the label's shadow
  // adds a pixel: 34 characters are 205 pixels, 35 are 211.
  struct Case {
    int characters;
    bool cut;
  } cases[] = {{8, false}, {34, false}, {35, true}, {70, true}};
  for (const Case& c : cases) {
    // Rows pile up over the cases, so each case reads the newest row.
    const String status(static_cast<std::size_t>(c.characters), u'x');
    summary.AddSummaryRow(u"Chrome Cache", status, 1);
    const TUiSummrayItem& row = *summary.Rows.back();
    // A cut status is 201 wide, so from its left at 196 it ends at 397, where the ellipsis label
    // begins; an uncut one is as wide as its text, and 34 characters give 34 x 6 + 1 = 205.
    EXPECT_EQ(row.StatusLabel->Width(), c.cut ? 201 : c.characters * 6 + 1) << c.characters;
    EXPECT_EQ(row.EllipsisLabel->Caption(), c.cut ? u"..." : u"") << c.characters;
    EXPECT_EQ(row.StatusLabel->Caption(), status) << "the text is kept whole";
    const headless::ToolTip* tip = ToolTipOf(row.StatusLabel);
    ASSERT_NE(tip, nullptr) << c.characters;
    // Each status carries its whole text as a tool tip, whether it is cut or not.
    EXPECT_EQ(tip->text, status);
  }
}

TEST_F(SummaryDialogTest, KindsChooseTheStatusPictureAndItsHintShownOnThePicture) {
  TBitmap tick, warning;
  SkinPicture(u"summary\\check.png", tick);
  SkinPicture(u"summary\\check2.png", warning);
  // The two pictures must differ, or the picture checks below could not tell the kinds apart.
  ASSERT_FALSE(SamePixels(tick, warning));
  // Kind 1 gives the tick with "Optimized" and kind 2 the warning with its advice; any other kind,
  // here 0 and 3, gives the tick with no hint.
  struct Case {
    int kind;
    const TBitmap* picture;
    const char16_t* hint;
  } cases[] = {
      {1, &tick, u"Optimized"},
      {2, &warning, u"Create RAMDisks to fully optimize Quillon"},
      {0, &tick, u""},
      {3, &tick, u""},
  };
  TfrmSysSummary& summary = Summary();
  for (const Case& c : cases) {
    summary.AddSummaryRow(u"Firefox Cache", u"D:\\ZtRamdiskRamdisk\\Opti\\Firefox", c.kind);
    gs::GsImage* image = summary.Rows.back()->StatusImage;
    EXPECT_TRUE(SamePixels(image->Picture(), *c.picture)) << "kind " << c.kind;
    EXPECT_EQ(image->Hint(), c.hint) << "kind " << c.kind;
    const headless::ToolTip* tip = ToolTipOf(image);
    // *c.hint is false only for an empty hint, and an empty hint must register no tool tip; a
    // hint's tool tip covers exactly the picture's bounds.
    if (*c.hint) {
      ASSERT_NE(tip, nullptr) << "kind " << c.kind;
      EXPECT_EQ(tip->text, c.hint);
      EXPECT_EQ(tip->area, image->BoundsRect());
    } else {
      EXPECT_EQ(tip, nullptr) << "kind " << c.kind;
    }
  }
}

TEST_F(SummaryDialogTest, RowsWithoutAListAreIgnoredAlsoThroughThePagesCalls) {
  // Before any summary form exists, the free functions find no dialog and must create none, so the
  // application's component count stays the same.
  const int forms = application.ComponentCount();
  AddSummaryRow(u"Hibernate", u"Optimized", 1);
  BeginSummaryRows();
  ClearSummaryRows();
  EXPECT_EQ(application.ComponentCount(), forms) << "no summary, nothing made";

  TfrmSysSummary& summary = Summary();
  // Once the form exists, the free function reaches it and adds to the list begun with the dialog.
  AddSummaryRow(u"Hibernate", u"Optimized", 1);
  EXPECT_EQ(summary.RowCount(), 1);
  // Clearing drops the rows panel itself, and rows added after that are ignored until a new list
  // is begun.
  ClearSummaryRows();
  EXPECT_EQ(summary.RowsPanel, nullptr);
  AddSummaryRow(u"Page Files", u"Optimized", 1);
  EXPECT_EQ(summary.RowCount(), 0);
  EXPECT_EQ(summary.RowsPanel, nullptr);

  // A new list starts from the top again: its first row stands at 76 on the new panel.
  BeginSummaryRows();
  AddSummaryRow(u"Search Index", u"R:\\Index", 2);
  ASSERT_EQ(summary.RowCount(), 1);
  EXPECT_EQ(summary.Rows[0]->FunctionLabel->Top(), 76);
  EXPECT_EQ(summary.Rows[0]->FunctionLabel->Parent(), summary.RowsPanel);
}

TEST_F(SummaryDialogTest, BeginningAListOverAnEarlierOneDropsTheEarlierRows) {
  TfrmSysSummary& summary = Summary();
  const int children = summary.ControlCount();
  summary.AddSummaryRow(u"Hibernate", u"Optimized", 1);
  summary.AddSummaryRow(u"Page Files", u"Optimized", 1);
  // Beginning over a list replaces the rows panel, so the dialog's child count returns to what it
  // was, and the first new row again stands at 76.
  summary.BeginSummaryRows();
  EXPECT_EQ(summary.RowCount(), 0);
  EXPECT_EQ(summary.ControlCount(), children) << "one rows panel";
  summary.AddSummaryRow(u"TEMP", u"R:\\Temp", 1);
  EXPECT_EQ(summary.Rows[0]->FunctionLabel->Top(), 76);
  // Each row has five controls: function, status, ellipsis, status picture and line.
  EXPECT_EQ(summary.RowsPanel->ControlCount(), 5) << "the one row's controls";
}

TEST_F(SummaryDialogTest, AShownSummaryTakesRowsOfALaterListAtOnce) {
  TfrmSysSummary& summary = Summary();
  summary.Show();
  summary.ClearSummaryRows();
  // The dialog is shown and then given an empty list, so the next row arrives while the dialog is
  // on the screen.
  summary.BeginSummaryRows();
  windows().RunPendingPaints();
  const std::size_t before = windows().LayeredPushes().size();
  // (490, 86) is the centre of the first row's 20 x 20 status picture, whose left is 480 and top
  // 76; this is that pixel's colour with no row present.
  const std::uint32_t empty = windows().LayeredPushes().back().Pixel(490, 86);

  summary.AddSummaryRow(u"Chrome Cache", u"D:\\Cache", 2);
  windows().RunPendingPaints();
  ASSERT_GT(windows().LayeredPushes().size(), before);
  // Adding a row to the shown dialog repaints it without showing it again.
  EXPECT_NE(windows().LayeredPushes().back().Pixel(490, 86), empty) << "the row's picture is on the screen";

  summary.ClearSummaryRows();
  windows().RunPendingPaints();
  EXPECT_EQ(windows().LayeredPushes().back().Pixel(490, 86), empty) << "and gone with the list";
}

TEST_F(SummaryDialogTest, CloseAnswersOneToAClickEnterAndEsc) {
  TfrmSysSummary& summary = Summary();
  summary.AddSummaryRow(u"Hibernate", u"Optimized", 1);
  struct Case {
    const char* how;
    std::function<void()> act;
  } cases[] = {
      {"click", [&] { windows().ClickMouse(summary.CloseButton->Handle(), 4, 4); }},
      {"Enter", [&] { windows().TypeCharacter(u'\r'); }},
      {"Esc", [&] { windows().TypeCharacter(u'\x1B'); }},
  };
  // The same form is shown once per case. Each answer first records whether the dialog holds the
  // focus, since Enter and Esc are typed without naming a window.
  for (const Case& c : cases) {
    bool focused = false;
    EXPECT_EQ(ShowAndAnswer([&] {
                focused = windows().Focus() == summary.Handle();
                c.act();
              }),
              mrOk)
        << c.how;
    EXPECT_TRUE(focused) << c.how;
    // Each closing hides the dialog; across all three closings the row added above stays in place.
    EXPECT_FALSE(summary.Visible()) << c.how;
  }
  EXPECT_EQ(summary.RowCount(), 1) << "closing keeps the rows";
}

TEST_F(SummaryDialogTest, WithoutItsPictureTheSummaryIsEmptyButTakesRowsAndShows) {
  // With the executable elsewhere, the skin pictures under its resource folder are not found.
  machine.simSystem().SetModulePath(u"D:\\Elsewhere\\Tunara.exe");
  TfrmSysSummary& summary = Summary();
  EXPECT_EQ(summary.Width(), 0);
  EXPECT_EQ(summary.Height(), 0);
  // The rows panel's height would be the frame's 0 less 50, and it is held at 0.
  EXPECT_EQ(summary.RowsPanel->Height(), 0) << "never 50 pixels less than nothing";
  summary.AddSummaryRow(u"Hibernate", u"Optimized", 1);
  bool shown = false;
  EXPECT_EQ(ShowAndAnswer([&] {
              // The dialog is shown even at zero size, and Esc still closes it with mrOk.
              shown = windows().IsShown(summary.Handle());
              windows().TypeCharacter(u'\x1B');
            }),
            mrOk);
  EXPECT_TRUE(shown);
}

TEST_F(SummaryDialogTest, LeftPressOnTheRowsHandsTheMoveOfTheDialogToTheSystem) {
  TfrmSysSummary& summary = Summary();
  summary.Show();
  const std::size_t before = windows().SentMessages().size();
  // A left press anywhere on the rows panel, here at (300, 300).
  windows().PressMouse(summary.RowsPanel->Handle(), platform::MouseButton::Left, 300, 300);
  // Exactly one message is sent, a non-client left press on the caption, so the system moves the
  // dialog as if its title bar were dragged.
  ASSERT_EQ(windows().SentMessages().size(), before + 1);
  const headless::SentMessage& sent = windows().SentMessages().back();
  EXPECT_EQ(sent.window, summary.Handle());
  EXPECT_EQ(sent.message, WM_NCLBUTTONDOWN);
  EXPECT_EQ(sent.wParam, static_cast<std::uintptr_t>(HTCAPTION));
}

}  // namespace
