/*
 * Keeps four integer margins and calls the owner's change closure after each setter and after
 * Assign, so the owner can react to every change.
 */
#include "gui/GsTextMargins.h"

#include "platform/Assert.h"

namespace gs {

void GsTextMargins::SetLeft(int left) {
  left_ = left;
  Changed();
}

void GsTextMargins::SetTop(int top) {
  top_ = top;
  Changed();
}

void GsTextMargins::SetRight(int right) {
  right_ = right;
  Changed();
}

void GsTextMargins::SetBottom(int bottom) {
  bottom_ = bottom;
  Changed();
}

void GsTextMargins::Assign(const TPersistent& source) {
  const auto* margins = dynamic_cast<const GsTextMargins*>(&source);
  ASSERT(margins != nullptr);
  left_ = margins->left_;
  top_ = margins->top_;
  right_ = margins->right_;
  bottom_ = margins->bottom_;
  // All four values are copied before the single notification, so the listener never sees a
  // half-copied set of margins.
  Changed();
}

}  // namespace gs
