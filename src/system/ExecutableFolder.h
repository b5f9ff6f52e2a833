// The folder of the running executable, where the program's own files live
// (language files, the marker file), with its trailing backslash; empty if
// the path has no backslash.
#pragma once

#include "platform/Text.h"

String ExecutableFolder();
AnsiString ExecutableFolderAnsi();
