// Small helpers every option page uses: creating a target folder with all
// its missing parents, joining a container's skinned controls to the host
// window's recomposition, and choosing a change-folder row's new folder.
#pragma once

#include "framework/WinControl.h"
#include "platform/Text.h"
#include "ui/pages/PageHost.h"
#include "ui/pages/UiChangeDir.h"

// Creates `path` and each missing folder above it, top down. A drive root
// ("X:\" or shorter) is left alone; failures (a folder that exists) are
// ignored: later operations see whether the folder is there.
void ForceFolder(const String& path);

// Every direct child of `container` that is a skinned control refreshes the
// host window after it painted.
void HookMainWindowRepaint(TWinControl& container, PageHost& host);

// `path` with its environment variables expanded; as it is when the
// expansion fails.
String ExpandedPath(const String& path);

// Opens the folder picker, owned by `owner`, on the row's current folder
// (expanded: the picker knows no %SystemRoot%) and makes the choice the
// row's new folder. Cancelling changes nothing; choosing the current folder
// itself drops a pending new folder, the stored value staying as it is.
void ChooseNewFolder(TUiChangeDir& row, HWnd owner);
