// What an option page needs from the window that shows it: the form that
// owns and parents its frame controls, the window's background picture
// (which the page's skinned controls take as their input background), the
// window's handle, and the recomposition that pushes the window's look anew
// after a skinned control painted. The main window is the host in the
// product; a test form is the host in the page tests.
#pragma once

#include "framework/Bitmap.h"
#include "framework/Form.h"
#include "platform/WindowSystem.h"

class PageHost {
 public:
  virtual TForm& PageOwner() = 0;
  // Lives as long as the host; the host keeps one picture object for good.
  virtual const TBitmap* BackgroundPicture() = 0;
  virtual HWnd WindowHandle() = 0;
  virtual void RecomposeWindow() = 0;

 protected:
  ~PageHost() = default;
};
