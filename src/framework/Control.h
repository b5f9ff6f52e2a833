// TControl: anything placed on a form. It has a parent (the windowed control
// it sits in, which keeps its children in order, last on top), bounds in the
// parent's client pixels, visibility, enabling, caption, hint, font, cursor
// and mouse events. Its owner (TComponent) destroys it; its parent only shows
// it. Window-less controls (TGraphicControl) get their mouse input and their
// paints through their parent's window.
#pragma once

#include "framework/Color.h"
#include "framework/Component.h"
#include "framework/Font.h"
#include "framework/Mouse.h"
#include "platform/Text.h"
#include "platform/WindowSystem.h"

class TBitmap;
class TWinControl;

// Behaviour switches of a control's kind.
using TControlStyle = std::uint8_t;
inline constexpr TControlStyle csCaptureMouse = 0x01;  // keeps the mouse while a button is held
inline constexpr TControlStyle csClickEvents = 0x02;   // a left press and release on it is a click
inline constexpr TControlStyle csOpaque = 0x04;        // paints its whole area

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  TWinControl* Parent() const { return parent_; }
  void SetParent(TWinControl* parent);

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int left) { SetBounds(left, top_, width_, height_); }
  void SetTop(int top) { SetBounds(left_, top, width_, height_); }
  void SetWidth(int width) { SetBounds(left_, top_, width, height_); }
  void SetHeight(int height) { SetBounds(left_, top_, width_, height); }
  void SetBounds(int left, int top, int width, int height);
  platform::Rect BoundsRect() const { return {left_, top_, left_ + width_, top_ + height_}; }

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled);

  const String& Caption() const { return caption_; }
  void SetCaption(const String& caption);
  const String& Hint() const { return hint_; }
  void SetHint(const String& hint);
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool showHint);

  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool parentFont);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor) { cursor_ = cursor; }

  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);

  TControlStyle ControlStyle() const { return controlStyle_; }
  void SetControlStyle(TControlStyle style) { controlStyle_ = style; }

  // Asks for a repaint of the control's area.
  virtual void Invalidate();
  // Raises OnClick.
  virtual void Click();

  // Mouse input as the parent's window delivers it, in the control's own
  // client coordinates. A left press and release on a control with
  // csClickEvents clicks it when the release is inside.
  void DispatchMouseDown(TMouseButton button, TShiftState shift, int x, int y);
  void DispatchMouseUp(TMouseButton button, TShiftState shift, int x, int y);
  void DispatchMouseMove(TShiftState shift, int x, int y) { MouseMove(shift, x, y); }

  TNotifyEvent OnClick;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;

 protected:
  // Raise the mouse events; controls override them to react first.
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);

  // Auto-size hook: the size the content wants, or false to keep the size.
  virtual bool CanAutoSize(int& width, int& height);
  // Applies CanAutoSize when AutoSize is on.
  void AdjustSize();
  // The AutoSize default of a kind of control, set by its constructor, which
  // cannot measure anything yet.
  void StoreAutoSize(bool autoSize) { autoSize_ = autoSize; }

  // Notifications after a property changed.
  virtual void BoundsChanged(const platform::Rect& oldBounds);
  virtual void VisibleChanged();
  virtual void EnabledChanged() { Invalidate(); }
  virtual void CaptionChanged() { Invalidate(); }
  virtual void FontChanged() { Invalidate(); }

  // The window a tooltip or an area of this control belongs to, and the area
  // in its client pixels; Null when there is no window yet.
  virtual HWnd HintWindow() const;
  virtual platform::Rect HintArea() const { return BoundsRect(); }
  void UpdateToolTip();
  void RemoveToolTip();

  // Stores bounds the window system reports without moving anything back.
  void StoreBounds(const platform::Rect& bounds);

  // Copies the parent's font while ParentFont is on.
  void TakeParentFont();

  // Readies the picture a self-drawing control paints on: the control's
  // size, transparent black, no origin or clip, the control's font.
  void PreparePaintSurface(TBitmap& surface) const;

 private:
  friend class TWinControl;
  void FontOnChange(TObject* sender);

  TWinControl* parent_ = nullptr;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  String caption_;
  String hint_;
  bool showHint_ = false;
  TFont font_;
  bool parentFont_ = true;
  bool takingParentFont_ = false;
  TColor color_ = clWhite;
  TCursor cursor_ = TCursor::crDefault;
  bool autoSize_ = false;
  TControlStyle controlStyle_ = csCaptureMouse | csClickEvents;
  bool clicked_ = false;
  HWnd toolTipOwner_ = HWnd::Null;
};
