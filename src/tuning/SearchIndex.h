// Where the Windows Search index lives, and moving it. Windows' own setting
// is never changed: the "Search" folder under the search data root is moved
// away and replaced by a directory link to its new place, or put back as a
// real folder. The System page's search-index item only calls these; the
// machine holds all the state.
#pragma once

#include <optional>

#include "platform/Text.h"

// The folder holding "Search" (two levels above the "DataDirectory" or
// "DefaultDataDirectory" value), with a trailing backslash and environment
// variables expanded; empty when the value is missing or does not expand
// within 260 characters.
String SearchDataRoot();
String DefaultSearchDataRoot();

// The folder the item shows as current: the link's target while the index is
// moved, otherwise the root. Nothing when the root folder does not exist.
std::optional<String> CurrentSearchIndexFolder();

// Moves the index to `target`, or home when `target` is exactly the root,
// with the search service stopped around the move and started after it in
// every case. A move that cannot finish puts the data back under "Search"
// and takes away only what it created; a missing root refuses the move
// without touching the service.
void MoveSearchIndex(const String& target);
