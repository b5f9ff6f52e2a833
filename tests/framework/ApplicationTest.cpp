/*
 * Checks the application object. Forms are created in order and the first becomes the main form,
 * and Run shows that form and returns when it closes. Terminate ends both a modal loop and the
 * main loop, and an exception from an event handler ends in an error box while dispatch goes on. A
 * last test covers UTF-8 decoding with replacement characters.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/Application.h"
#include "framework/FrameworkFixture.h"
#include "framework/GraphicControl.h"
#include "platform/WindowsConstants.h"
#include "system/OperationError.h"

namespace {

// Log of OnCreate calls, cleared by each fixture before its forms are created.
std::vector<std::string> creations;

// Forms that log their creation; the second one builds a control in OnCreate.
class FirstForm : public TForm {
 public:
  explicit FirstForm(TComponent* owner) : TForm(owner) {
    OnCreate = TNotifyEvent([](TObject*) { creations.push_back("first"); });
  }
};

class SecondForm : public TForm {
 public:
  explicit SecondForm(TComponent* owner) : TForm(owner) { OnCreate = TNotifyEvent(this, &SecondForm::FormCreate); }
  TGraphicControl* button = nullptr;

 private:
  void FormCreate(TObject*) {
    creations.push_back("second");
    // The button is created and parented during OnCreate, so it exists as soon as CreateForm
    // returns.
    button = new TGraphicControl(this);
    button->SetBounds(0, 0, 10, 10);
    button->SetParent(this);
  }
};

class ApplicationTest : public FrameworkTest {
 protected:
  ApplicationTest() {
    creations.clear();
    application.SetTitle(u"Vexa SSD Brisko");
    // CreateForm fills in the pointer, and the first form created becomes the main form.
    application.CreateForm(first);
    application.CreateForm(second);
    first->Show();
  }

  FirstForm* first = nullptr;
  SecondForm* second = nullptr;
};

TEST_F(ApplicationTest, FormsAreCreatedInOrderAndTheFirstIsTheMainForm) {
  EXPECT_EQ(creations, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(application.MainForm(), first);
  EXPECT_NE(second->button, nullptr);
}

TEST_F(ApplicationTest, RunShowsTheMainFormAndEndsWhenTheMainFormCloses) {
  // Hidden first, so the check shows that Run itself shows the main form.
  first->Hide();
  bool shownWhileRunning = false;
  windows().Post([&] {
    shownWhileRunning = windows().IsShown(first->Handle());
    // Closing the main form from inside the loop is what ends Run.
    windows().PostWindowMessage(first->Handle(), WM_CLOSE, 0, 0);
  });
  application.Run();
  EXPECT_TRUE(shownWhileRunning);
  EXPECT_TRUE(application.Terminated());
}

TEST_F(ApplicationTest, TerminateDuringAModalDialogEndsBoth) {
  windows().Post([&] { application.Terminate(); });
  // The posted Terminate ends the modal loop with mrCancel, and Run then returns at once.
  EXPECT_EQ(second->ShowModal(), mrCancel);
  application.Run();
  EXPECT_TRUE(application.Terminated());
}

TEST_F(ApplicationTest, HandlerExceptionShowsItsMessageInTheErrorBoxAndTheProgramGoesOn) {
  second->Show();
  int clicks = 0;
  second->button->OnClick = TNotifyEvent([&](TObject*) {
    // The first click throws an OperationError with a non-ASCII message, and the second throws a
    // plain int.
    if (++clicks == 1) throw OperationError(u"Failed to set data for 'Schl\u00FCssel'");
    throw 42;
  });
  windows().ClickMouse(second->Handle(), 5, 5);
  windows().ClickMouse(second->Handle(), 5, 5);
  EXPECT_EQ(clicks, 2);

  ASSERT_EQ(windows().MessageBoxes().size(), 2u);
  const headless::MessageBox& box = windows().MessageBoxes()[0];
  EXPECT_EQ(box.text, u"Failed to set data for 'Schl\u00FCssel'");
  EXPECT_EQ(box.caption, u"Vexa SSD Brisko");
  EXPECT_EQ(box.type, MB_OK | MB_ICONERROR);
  // The box belongs to the main form and carries the application title, not to the form holding
  // the button.
  EXPECT_EQ(box.owner, first->Handle());
  // A foreign exception has no message of ours.
  EXPECT_EQ(windows().MessageBoxes()[1].text, u"");
  // The mouse is free again after the failed handler.
  EXPECT_EQ(windows().Capture(), HWnd::Null);
}

TEST(TextFromUtf8, DecodesValidTextAndReplacesMalformedBytes) {
  struct Case {
    std::string utf8;
    String expected;
  } cases[] = {
      {"plain", u"plain"},
      {"\xC3\xBC\xE2\x82\xAC", u"\u00FC\u20AC"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},
      {"a\xFF"
       "b",
       u"a\uFFFDb"},
      {"\xC3", u"\uFFFD"},
      {"\xC0\xAF", u"\uFFFD\uFFFD"},
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
  };
  // An overlong two-byte form and an encoded surrogate get one replacement per byte, while a
  // truncated sequence gets a single one.
  for (const Case& c : cases) EXPECT_EQ(TextFromUtf8(c.utf8), c.expected) << c.utf8;
}

}  // namespace
