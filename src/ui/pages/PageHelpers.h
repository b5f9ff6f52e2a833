// Small helpers every option page uses: creating a target folder with all
// its missing parents, and joining a container's skinned controls to the
// host window's recomposition.
#pragma once

#include "framework/WinControl.h"
#include "platform/Text.h"
#include "ui/pages/PageHost.h"

// Creates `path` and each missing folder above it, top down. A drive root
// ("X:\" or shorter) is left alone; failures (a folder that exists) are
// ignored: later operations see whether the folder is there.
void ForceFolder(const String& path);

// Every direct child of `container` that is a skinned control refreshes the
// host window after it painted.
void HookMainWindowRepaint(TWinControl& container, PageHost& host);
