/*
 * Builds the message as the expression, then file and line in parentheses.
 */
#include "platform/Assert.h"

AssertionFailure::AssertionFailure(const char* expression, const char* file, int line)
    : std::logic_error(std::string(expression) + " (" + file + ", line " + std::to_string(line) + ")") {}
