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

// How a move ended. Only Moved means the index is where it was asked to be.
// A refusal changes nothing, the search service included; after a failure
// the index is whole, and what the move added elsewhere is taken back.
enum class SearchIndexMoveResult {
  Moved,           // the index is in the target, or home; or it was there already
  NoDataRoot,      // refused: no usable search data root
  NotAFullPath,    // refused: the target is no full folder path, or holds % ! or "
  SharedFolder,    // refused: a drive's root, the root or above it, or inside Search, Search.bak or the index
  NotAFolder,      // refused: the target is a file
  NotEmpty,        // refused: the target holds something and is no RAM-disk target folder of ours
  UnknownLink,     // refused: Search is a link whose target cannot be read as a full path
  BackupInTheWay,  // refused: a first move finds an old Search.bak beside Search
  RenameFailed,    // Search or Search.bak could not be renamed (a file in use)
  CopyFailed,      // the copy failed; the index stays where it was
  LinkFailed,      // no link could be made; the index stays where it was, or comes home
};

// A fixed English sentence for a result, for the caller to show.
String DescribeSearchIndexMove(SearchIndexMoveResult result);

// Moves the index to `target`, with the search service stopped around the
// move and started after it. Paths are compared as Windows compares folders:
// environment variables expanded, "/" read as "\", without a trailing
// backslash, in any letter case. The target is home when it is the root;
// when it is the default root and that is not the root, it is the folder
// "Search" in the default root, so Search is never linked to a folder
// other data share. Re-pointing to the folder the link already names only
// restarts the service. A folder the user chose must be new or empty unless
// it is a RAM-disk target folder of ours: moving the index home later empties
// it. A Search.bak left without a Search goes back first, and a link whose
// folder is gone (a RAM disk after a restart) is replaced by Search.bak, or by
// an empty Search, on the way home.
SearchIndexMoveResult MoveSearchIndex(const String& target);
