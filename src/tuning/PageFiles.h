// The page-file layout Windows creates at start-up: the "PagingFiles" value
// of the memory-management key, read and written as 8-bit multi-string text,
// and the fixed drives a page file may be put on. The System page's page-file
// item only calls these; they keep no state.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "framework/StringList.h"

// Clears `list` and adds a row "C:\[label]" for every fixed drive that is not
// a RAM disk, in drive-letter order.
void BuildFixedDriveList(TStringList& list);

// The "PagingFiles" entries, up to the first empty one; nothing when the
// key cannot be opened.
std::optional<std::vector<String>> ReadPageFileEntries();

// The drives named by the "PagingFiles" entries (bit 0 is A:); an entry that
// does not start with a letter, such as "?:\pagefile.sys", names none. 0 when
// the key cannot be opened.
std::uint32_t ReadPageFileDriveMask();

// Not `enabled`: no page file at all. `automatic`: one page file where the
// system chooses. Otherwise a system-managed page file on the drive of each
// row of `driveRows`, in order; with no row the value is left as it is.
// Nothing is written when the key cannot be opened for writing.
void WritePageFileSettings(bool enabled, bool automatic, const TStringList& driveRows);
