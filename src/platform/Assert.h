// Programming preconditions. A broken one throws AssertionFailure, whose
// message names the expression and the source file, so the application's
// error box shows it and the program goes on, as with any failed operation.
#pragma once

#include <stdexcept>
#include <string>

class AssertionFailure : public std::logic_error {
 public:
  AssertionFailure(const char* expression, const char* file, int line);
};

#define ASSERT(expression) \
  ((expression) ? static_cast<void>(0) : throw AssertionFailure(#expression, __FILE__, __LINE__))
