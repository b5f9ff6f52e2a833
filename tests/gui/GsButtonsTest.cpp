// The clickable skinned controls as a user meets them: mouse clicks and Space
// on check boxes and radio buttons, radio groups, a button's modal result,
// the panel's kept rendering and its debug line, fonts reaching the caption.
#include <gtest/gtest.h>

#include <vector>

#include "framework/Form.h"
#include "framework/FrameworkFixture.h"
#include "gui/GsButton.h"
#include "gui/GsCheckBox.h"
#include "gui/GsPanel.h"
#include "gui/GsRadioButton.h"

namespace gs {
namespace {

using platform::MouseButton;

// Returns a new one-colour bitmap. Each sits behind a unique_ptr in a static vector, so it lives
// to the end of the program and keeps its address when the vector grows; controls given it through
// SetImage can go on referring to it after the test ends.
TBitmap& Look(int width, int height, TColor color) {
  static std::vector<std::unique_ptr<TBitmap>> looks;
  looks.push_back(std::make_unique<TBitmap>(width, height));
  looks.back()->Canvas().FillRect(TRect{0, 0, width, height}, color);
  return *looks.back();
}

class GsButtonsTest : public FrameworkTest {
 protected:
  // The owner is always the fixture's form while the parent may be another one; the 16 x 16 size
  // holds the point (2, 2) that Click uses.
  template <typename Control>
  Control* Add(TWinControl* parent, int left, int top) {
    auto* control = new Control(form);
    control->SetParent(parent);
    control->SetBounds(left, top, 16, 16);
    return control;
  }

  void Click(TWinControl* control) { windows().ClickMouse(control->Handle(), 2, 2); }
  // Sends the Space to the control's own handle, whereas windows().TypeCharacter names no target.
  void TypeSpace(TWinControl* control) {
    platform::WindowEvent event;
    event.kind = platform::WindowEventKind::KeyPress;
    event.character = u' ';
    windows().Deliver(control->Handle(), event);
  }

  TForm* form = TForm::Create<TForm>(&application);
};

// Without AllowGrayed the state flips between checked and unchecked; with it, unchecked moves to
// grayed, then checked, then unchecked. A click and a Space each advance exactly one step.
TEST_F(GsButtonsTest, CheckBoxAdvancesOncePerClickOrSpace) {
  struct Case {
    bool allowGrayed;
    std::vector<TCheckBoxState> states;
  } cases[] = {
      {false, {cbChecked, cbUnchecked, cbChecked}},
      {true, {cbGrayed, cbChecked, cbUnchecked}},
  };
  for (const Case& c : cases) {
    auto* box = Add<GsCheckBox>(form, 0, 0);
    box->SetAllowGrayed(c.allowGrayed);
    int clicks = 0;
    box->OnClick = TNotifyEvent([&](TObject*) { ++clicks; });
    Click(box);
    EXPECT_EQ(box->State(), c.states[0]) << c.allowGrayed;
    Click(box);
    EXPECT_EQ(box->State(), c.states[1]) << c.allowGrayed;
    TypeSpace(box);
    EXPECT_EQ(box->State(), c.states[2]) << c.allowGrayed;
    // Three steps give three OnClick calls, so no step raises the event twice.
    EXPECT_EQ(clicks, 3);
    delete box;
  }
}

// A form that keeps the characters its controls leave alone.
class KeyForm : public TForm {
 public:
  explicit KeyForm(TComponent* owner) : TForm(owner) {}
  std::u16string heard;

 protected:
  // Records each character that reaches the form's KeyPress, that is, those the controls did not
  // take.
  bool KeyPress(char16_t key) override {
    heard += key;
    return true;
  }
};

TEST_F(GsButtonsTest, PressedControlTakesTheFocusAndLeavesOtherKeysToTheForm) {
  auto* keyForm = TForm::Create<KeyForm>(&application);
  keyForm->SetBounds(0, 0, 100, 100);
  keyForm->Show();
  auto* box = Add<GsCheckBox>(keyForm, 0, 0);
  auto* button = Add<GsButton>(keyForm, 20, 0);
  int buttonClicks = 0;
  button->OnClick = TNotifyEvent([&](TObject*) { ++buttonClicks; });
  EXPECT_FALSE(box->Focused());

  Click(box);
  EXPECT_TRUE(box->Focused());
  windows().TypeCharacter(u' ');
  windows().TypeCharacter(u'\r');
  // The click checked the box and the focused box took the Space, unchecking it; the Enter left it
  // alone.
  EXPECT_FALSE(box->Checked());

  Click(button);
  windows().TypeCharacter(u' ');
  windows().TypeCharacter(u'\x1b');
  EXPECT_EQ(buttonClicks, 2);
  // Only Enter and Escape reached the form, in typing order; both Spaces were taken by the focused
  // control.
  EXPECT_EQ(keyForm->heard, u"\r\x1b");
}

// A click leaves the panel unchecked while SetChecked changes it; of the click and both writes,
// only SetChecked(true) leaves a debug line.
TEST_F(GsButtonsTest, PanelKeepsItsLookOnClickButTakesCheckedFromCode) {
  auto* panel = Add<GsPanel>(form, 0, 0);
  Click(panel);
  EXPECT_FALSE(panel->Checked());
  panel->SetChecked(true);
  EXPECT_TRUE(panel->Checked());
  panel->SetChecked(false);
  EXPECT_EQ(machine.simSystem().DebugOutput(), std::vector<String>{u"GsPanel::SetChecked true"});
}

// Group 1 holds three radios on the form; secondGroup has group 2 on the form; elsewhere has group
// 1 but sits on a second form placed inside the first.
class RadioGroupsTest : public GsButtonsTest {
 protected:
  RadioGroupsTest() {
    other->SetParent(form);
    for (int i = 0; i < 3; ++i) {
      group[i] = Add<GsRadioButton>(form, 20 * i, 0);
      group[i]->SetGroupIndex(1);
    }
    secondGroup = Add<GsRadioButton>(form, 0, 20);
    secondGroup->SetGroupIndex(2);
    elsewhere = Add<GsRadioButton>(other, 0, 0);
    elsewhere->SetGroupIndex(1);
    // Checking group[2] after group[1] unchecks group[1], giving the start states false, false,
    // true, true, true; the other two share no group and parent with them, so both stay checked.
    for (GsRadioButton* radio : {group[1], group[2], secondGroup, elsewhere}) radio->SetChecked(true);
  }

  std::vector<bool> States() const {
    return {group[0]->Checked(), group[1]->Checked(), group[2]->Checked(), secondGroup->Checked(),
            elsewhere->Checked()};
  }

  TForm* other = TForm::Create<TForm>(&application);
  GsRadioButton* group[3];
  GsRadioButton* secondGroup;
  GsRadioButton* elsewhere;
};

TEST_F(RadioGroupsTest, CheckingOneUnchecksOnlyItsGroupOnItsParent) {
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true, true, true}));
  // Only group[2] is unchecked: secondGroup differs in group index and elsewhere in parent.
  Click(group[0]);
  EXPECT_EQ(States(), (std::vector<bool>{true, false, false, true, true}));
  TypeSpace(group[1]);
  EXPECT_EQ(States(), (std::vector<bool>{false, true, false, true, true}));
}

TEST_F(RadioGroupsTest, WritingTheCurrentValueLeavesTheSiblingsAndRaisesNoClick) {
  int clicks = 0;
  group[2]->OnClick = TNotifyEvent([&](TObject*) { ++clicks; });
  // Alone in group 9, group[0] unchecks nobody; back in group 1 it is already checked, so the next
  // write changes nothing.
  group[0]->SetGroupIndex(9);
  group[0]->SetChecked(true);
  group[0]->SetGroupIndex(1);
  group[0]->SetChecked(true);  // unchanged: group[2] stays checked too
  EXPECT_EQ(States(), (std::vector<bool>{true, false, true, true, true}));
  // These are real changes, so checking group[2] again unchecks group[0].
  group[2]->SetChecked(false);
  group[2]->SetChecked(true);
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true, true, true}));
  EXPECT_EQ(clicks, 0);
}

TEST_F(GsButtonsTest, ButtonHandsItsModalResultToItsFormEvenWhenZero) {
  auto* button = Add<GsButton>(form, 0, 0);
  // Preset to nonzero so that the click writing the button's ModalResult of 0 shows as an
  // overwrite.
  form->SetModalResult(7);
  Click(button);
  EXPECT_EQ(form->ModalResult(), 0);
  button->SetModalResult(2);
  Click(button);
  EXPECT_EQ(form->ModalResult(), 2);
}

// Sizes come from the Raised image: not the button's bigger Hovered one, and for the check box its
// Unchecked image, not its Checked one. The radio button only reports its natural size.
TEST_F(GsButtonsTest, ControlsTakeTheSizeOfTheirNormalImage) {
  auto* button = Add<GsButton>(form, 3, 4);
  button->Appearance().SetImage(Raised, Look(30, 12, clWhite));
  button->Appearance().SetImage(Hovered, Look(50, 50, clWhite));
  auto* box = Add<GsCheckBox>(form, 0, 0);
  box->Appearance().Checked().SetImage(Raised, Look(40, 40, clWhite));
  box->Appearance().Unchecked().SetImage(Raised, Look(14, 15, clWhite));
  auto* radio = Add<GsRadioButton>(form, 0, 0);
  radio->Appearance().Unchecked().SetImage(Raised, Look(22, 11, clWhite));

  // Right is 3 + 30 and bottom 4 + 12.
  EXPECT_EQ(button->BoundsRect(), (platform::Rect{3, 4, 33, 16}));
  EXPECT_EQ(box->Width(), 14);
  EXPECT_EQ(box->Height(), 15);
  int width = 0, height = 0;
  radio->GetNaturalSize(width, height);
  EXPECT_EQ(width, 22);
  EXPECT_EQ(height, 11);
  EXPECT_EQ(radio->Width(), 16);  // radio buttons are sized by their owner
}

TEST_F(GsButtonsTest, TheControlsFontIsTheNormalCaptionsFont) {
  auto* button = Add<GsButton>(form, 0, 0);
  auto* box = Add<GsCheckBox>(form, 0, 0);
  auto* radio = Add<GsRadioButton>(form, 0, 0);
  for (TControl* control : std::initializer_list<TControl*>{button, box, radio}) control->Font().SetHeight(21);
  EXPECT_EQ(button->TextEffect().Style(Raised).Font().Height(), 21);
  EXPECT_EQ(box->TextEffect().Unchecked().Style(Raised).Font().Height(), 21);
  EXPECT_EQ(radio->TextEffect().Unchecked().Style(Raised).Font().Height(), 21);
}

// Render stores the panel's rendering, and PaintToBitmap returns that stored one even after the
// image changed, until Invalidate forces a new one.
TEST_F(GsButtonsTest, PanelHandsOutItsLastRenderingUntilInvalidated) {
  auto* panel = Add<GsPanel>(form, 0, 0);
  panel->Appearance().Unchecked().SetImage(Raised, Look(10, 10, 0x0000FF));
  TBitmap rendered(10, 10);
  panel->Render(rendered, false);

  panel->Appearance().Unchecked().SetImage(Raised, Look(10, 10, 0x00FF00));
  TBitmap kept;
  panel->PaintToBitmap(kept);
  // Three bytes a pixel here, so byte 2 of pixel 5 is the red byte, set by the first image.
  EXPECT_EQ(kept.PixelFormat(), pf24bit);
  EXPECT_EQ(kept.ScanLine(5)[5 * 3 + 2], 0xFF);  // still red

  panel->Invalidate();
  TBitmap fresh;
  panel->PaintToBitmap(fresh);
  // Four bytes a pixel here: byte 1 of pixel 5 is green, from the second image.
  EXPECT_EQ(fresh.ScanLine(5)[5 * 4 + 1], 0xFF);  // green now
}

}  // namespace
}  // namespace gs
