// Copying, deleting and renaming through the shell, with its simple progress
// window and without any question: no confirmations, missing destination
// folders created silently, no undo (deletions are final). A source ending in
// "\*.*" stands for everything inside that folder, sub-folders included.
#pragma once

#include <cstdint>

#include "platform/Text.h"

// The shell's result: 0 on success, anything else is a failure. A path longer
// than 258 characters is refused without calling the shell.
int ShellFileOperation(const String& from, const String& to, std::uint32_t operation);

int ShellDeleteFiles(const String& path);
int ShellCopyFiles(const String& from, const String& to);
int ShellRenameFile(const String& from, const String& to);
