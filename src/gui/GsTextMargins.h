// The insets of a skinned control's caption from the control's edges, in
// pixels. The widget that draws the caption owns them.
#pragma once

#include <utility>

#include "framework/Closure.h"
#include "framework/Persistent.h"

namespace gs {

class GsTextMargins : public TPersistent {
 public:
  explicit GsTextMargins(TClosure<TObject*> onChange = {}) : onChange_(std::move(onChange)) {}

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Right() const { return right_; }
  int Bottom() const { return bottom_; }
  // Every write notifies, also of an unchanged value.
  void SetLeft(int left);
  void SetTop(int top);
  void SetRight(int right);
  void SetBottom(int bottom);

  void Assign(const TPersistent& source) override;

 private:
  void Changed() { onChange_(this); }

  TClosure<TObject*> onChange_;
  int left_ = 0;
  int top_ = 0;
  int right_ = 0;
  int bottom_ = 0;
};

}  // namespace gs
