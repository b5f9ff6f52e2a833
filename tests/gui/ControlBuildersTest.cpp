// The ready-made controls and builders: placement, the program's text styles,
// captions and hints, and the shortening of long tab captions. Their skin
// files are loaded under Wine, where the image helper runs.
#include <gtest/gtest.h>

#include "framework/Form.h"
#include "framework/FrameworkFixture.h"
#include "gui/ControlBuilders.h"
#include "gui/StateButton.h"
#include "gui/TabButton.h"

namespace gs {
namespace {

// Each long single word keeps its first eleven characters, then its last character, then three
// dots. Captions with a space, shorter words and the empty string are left as they are.
TEST(ShortTabCaption, ShortensOnlyLongSingleWords) {
  struct Case {
    const char16_t* caption;
    const char16_t* shown;
  } cases[] = {
      {u"Optimization1234", u"Optimizatio4..."},
      {u"Optimization 234", u"Optimization 234"},
      {u"Optimization12", u"Optimization12"},
      {u"ABCDEFGHIJKLMNOPQRST", u"ABCDEFGHIJKT..."},
      {u"", u""},
  };
  for (const Case& c : cases) EXPECT_EQ(ShortTabCaption(c.caption), String(c.shown));
}

class ControlBuildersTest : public FrameworkTest {
 protected:
  // The form is owned by the fixture's application. The bitmap is handed to controls as their
  // input background.
  TForm* form = TForm::Create<TForm>(&application);
  TBitmap background{200, 200};
};

TEST_F(ControlBuildersTest, StateButtonTakesTheProgramsCaptionStyle) {
  // The fifth argument, 30, becomes Top and the sixth, 40, becomes Left, so the row comes before
  // the column.
  auto* button = new StateButton(form, u"Hint text", u"Apply", u"Apply button\\applybutton", 30, 40, &background);
  EXPECT_EQ(button->Parent(), form);
  EXPECT_EQ(button->Left(), 40);
  EXPECT_EQ(button->Top(), 30);
  EXPECT_TRUE(button->Visible());
  EXPECT_EQ(button->Caption(), u"Apply");
  EXPECT_TRUE(button->ShowHint());
  EXPECT_EQ(button->InputBkgnd(), &background);
  EXPECT_EQ(button->Font().Name(), u"Verdana");

  GsButtonOuterGlowTextEffect& text = button->TextEffect();
  EXPECT_EQ(text.Style(Raised).Font().Color(), 0xFFFFFFu);
  EXPECT_EQ(text.Style(Raised).Font().Name(), u"Verdana");
  EXPECT_EQ(text.Style(Hovered).Opacity(), 160);
  EXPECT_EQ(text.Style(Hovered).Radius(), 0);
  EXPECT_EQ(text.Style(Disabled).Font().Color(), 0x2D2D2Du);
  EXPECT_EQ(text.Style(Sunken).OffsetX(), 0);
  // All four states share the same vertical offset of -1.
  for (GsVisualState state : {Raised, Sunken, Hovered, Disabled}) EXPECT_EQ(text.Style(state).OffsetY(), -1);

  // With no hint and no caption, the caption is empty and hints are off.
  auto* bare = new StateButton(form, std::nullopt, std::nullopt, u"x\\x", 0, 0, nullptr);
  EXPECT_EQ(bare->Caption(), u"");
  EXPECT_FALSE(bare->ShowHint());
}

TEST_F(ControlBuildersTest, TabButtonShortensItsCaptionAndColoursTheCheckedTab) {
  // The caption is shortened by the same rule that ShortTabCaption applies.
  auto* tab = new TabButton(form, std::nullopt, u"Optimization1234", u"tab-n", u"tab-o", 5, 6, &background);
  EXPECT_EQ(tab->Caption(), u"Optimizatio4...");
  EXPECT_EQ(tab->Font().Color(), 0x6D6D6Du);
  // The Checked set gets its own colours, while the font name is carried over.
  GsButtonOuterGlowTextEffect& checked = tab->TextEffect().Checked();
  EXPECT_EQ(checked.Style(Raised).Font().Color(), 0x0300E5u);
  EXPECT_EQ(checked.Style(Raised).Font().Name(), u"Verdana");  // copied from the unchecked look
  EXPECT_EQ(checked.Style(Hovered).Opacity(), 160);
  EXPECT_EQ(checked.Style(Disabled).Font().Color(), 0x474747u);
  EXPECT_EQ(checked.Style(Sunken).OffsetY(), 0);
  EXPECT_EQ(tab->TextEffect().Unchecked().Style(Sunken).OffsetX(), 0);
}

TEST_F(ControlBuildersTest, BuildersPlaceAndStyleTheirControls) {
  GsLabel* label = BuildLabel(form, 3, 4, u"Label");
  EXPECT_EQ(label->Parent(), form);
  EXPECT_EQ(label->Left(), 3);
  EXPECT_EQ(label->Font().Color(), 0xD2D2D2u);
  EXPECT_TRUE(label->Transparent());
  EXPECT_EQ(label->Radiation().Radius(), 0);
  EXPECT_EQ(label->Caption(), u"Label");

  // Default image paths are used, and std::nullopt as the hint leaves ShowHint off.
  GsCheckBox* box = BuildCheckBox(form, &background, 7, 8, CheckBoxImagePaths{}, u"Check", std::nullopt);
  EXPECT_EQ(box->Top(), 8);
  EXPECT_EQ(box->Caption(), u"Check");
  EXPECT_FALSE(box->ShowHint());
  EXPECT_EQ(box->TextEffect().Unchecked().Style(Disabled).Font().Color(), 0x2D2D2Du);

  ZtVerticalScrollBar* bar = BuildScrollBar(form, 9, 10, 120);
  EXPECT_EQ(bar->Parent(), form);
  EXPECT_EQ(bar->Left(), 9);
  EXPECT_EQ(bar->Top(), 10);
}

}  // namespace
}  // namespace gs
