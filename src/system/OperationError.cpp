/*
 * Keeps the text for display; what() gets its UTF-8 form.
 */
#include "system/OperationError.h"

#include <utility>

OperationError::OperationError(String message)
    : std::runtime_error(TextToUtf8(message)), message_(std::move(message)) {}
