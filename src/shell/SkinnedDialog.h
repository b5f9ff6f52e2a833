// TSkinnedDialog: what the message and summary dialogs share. Each is a
// borderless, topmost, layered form over one picture of the skin, centred on
// the screen, dragged by its background, answering Enter and Esc, and
// recomposed from its children whenever one of them has painted. Bounds are
// in screen pixels, children in the form's client pixels; the form owns its
// controls, the backdrop, the layered-window maker and the composition.
#pragma once

#include "framework/Bitmap.h"
#include "framework/Form.h"
#include "gui/GsImage.h"
#include "gui/StateButton.h"
#include "gui/util/LayeredComposition.h"
#include "gui/util/LayeredWindow.h"

class TSkinnedDialog : public TForm {
 public:
  // Holds the picture and drags the window; it is drawn as the backdrop,
  // never again as a child.
  gs::GsImage* BackgroundImage = nullptr;
  gs::TPerPixelLayeredWindowMaker LayeredMaker;

  // What the window shows under its children: the picture as placed on the
  // form, cut to the form's size. Skinned controls take it as their input
  // background.
  const TBitmap& Backdrop() const { return backdrop_; }

  // Paints every visible child over the backdrop and pushes the result.
  void RecomposeWindow();

 protected:
  explicit TSkinnedDialog(TComponent* owner);

  // Loads `fileName` (under "resource\" beside the executable) into
  // BackgroundImage at (`left`, 0) and sizes the form to the picture less
  // `trimWidth` and `trimHeight`; a missing or too small picture gives an
  // empty form, never a negative size. Then centres the form on the screen.
  void BuildBackground(const String& fileName, int left, int trimWidth, int trimHeight);
  // `control` and every skinned control inside it, at any depth, recompose
  // the window after they painted.
  void HookRecomposition(TControl& control);

  // The buttons Enter and Esc press.
  virtual StateButton* EnterButton() = 0;
  virtual StateButton* EscapeButton() = 0;

  void CreateParams(platform::WindowParams& params) override;
  void VisibleChanged() override;
  bool KeyPress(char16_t key) override;

 private:
  TBitmap backdrop_;
  gs::LayeredComposition composition_;
};
