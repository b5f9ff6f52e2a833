// The folder picker behind the pages' change-folder buttons: the shell's
// folder browser, opened on a given folder, modal to the owner window.
#pragma once

#include <cstdint>

#include "platform/Text.h"
#include "platform/WindowSystem.h"

// The chosen folder's full path, empty when the user cancels or picks an item
// that is no file-system folder. The root text is taken for the callers'
// convenience; the browser's root stays the desktop.
String BrowseForFolder(HWnd owner, const String& rootText, const String& initialFolder);

// The browser's callback: once the dialog is initialised it selects the
// initial folder, which `data` points to as a zero-terminated UTF-16 string.
int BrowseForFolderCallback(HWnd dialog, std::uint32_t message, std::intptr_t lParam, std::intptr_t data);
