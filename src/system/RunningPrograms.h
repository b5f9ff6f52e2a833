// Which programs run now, by the file names of their executables, from one
// snapshot of the process list.
#pragma once

#include <optional>
#include <vector>

#include "platform/Text.h"

// The executables' file names, one per process; nothing when the process
// list cannot be read.
std::optional<std::vector<String>> RunningProgramNames();
// Whether `exeFile` is among `running`, compared as Windows compares file
// names (ASCII letters without regard to case).
bool IsProgramAmong(const String& exeFile, const std::vector<String>& running);
