// The one error that ends a tuning operation in progress: registry type and
// I/O errors, unopenable files. It carries the exact text the user is shown
// in the application's error box; nothing between the failing call and the
// event handler catches it.
#pragma once

#include <stdexcept>

#include "platform/Text.h"

class OperationError : public std::runtime_error {
 public:
  explicit OperationError(String message);
  const String& Message() const { return message_; }

 private:
  String message_;
};
