// Where Windows keeps its special folders, in the ANSI code page.
#pragma once

#include "platform/Text.h"

// The folder with the CSIDL `folderId`, created if missing, without a
// trailing backslash. False if the shell does not know it.
bool GetSpecialFolderPath(int folderId, AnsiString& path);
