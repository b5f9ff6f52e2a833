// Whole-file reading and replacing of the browsers' profile files, as bytes.
// Errors that end the operation in progress are thrown as OperationError
// with the texts the user sees.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Text.h"

// A file, not a folder, is at `path`.
bool FileExists(const String& path);

// Every byte of the file. It is opened without sharing, so a file another
// program (the browser) holds open is refused rather than read half-written:
// "Cannot open file "<path>". <system text>".
std::string ReadPreferenceFile(const String& path);

// The file's bytes read with others allowed to read, or nothing when it
// cannot be read; for files whose absence only means defaults.
std::optional<std::string> ReadSharedFile(const String& path);

// Replaces the file's contents with `content`: the read-only flag is cleared,
// the bytes go to a temporary file beside it, which then replaces the file in
// one step, so a failure leaves the old file whole. Failures raise
// "Cannot create file "<path>". <system text>".
void WritePreferenceFile(const String& path, std::string_view content);
