// Starting one of Windows' command-line tools without a console window.
#pragma once

#include "platform/Text.h"

// Runs the tool `program` (a name such as "PowerCfg") from the system folder
// with the command line "program parameters". The tool is started by its
// full path there, never found through the search path, which would look in
// our own folder first. Pauses 200 ms after the start and, with `wait`,
// waits for the tool to end. Returns 0 when it started, 1 when it did not
// (also for a command line longer than 511 characters); the tool's own exit
// code is not looked at.
int RunProgram(const String& program, const String& parameters, bool wait);
