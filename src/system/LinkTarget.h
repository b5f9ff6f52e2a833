// Directory links: where one points, read from its reparse record, and
// making one with cmd's mklink. The Chrome cache and the search index are
// moved with such links.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/Text.h"

// The link's target: the print name of its reparse record (a symbolic link's
// or a junction's), or the substitute name without its "\??\" prefix when
// the print name is empty. Empty when the path cannot be opened, holds no
// reparse record or a record of another kind, or the record does not hold
// together.
String ReadLinkTarget(const String& path);

// The same, over a reparse data buffer of `size` bytes as
// FSCTL_GET_REPARSE_POINT returns it: the tag (IO_REPARSE_TAG_SYMLINK, path
// buffer from byte 20; IO_REPARSE_TAG_MOUNT_POINT, from byte 16), the data
// length, the substitute and print names' offsets and lengths in bytes into
// the path buffer. Nothing is read past `size` or past the record's own
// length; a name that does not lie inside both, or has an odd length, makes
// the result empty. A name ends at its length or at a zero unit before it.
String ParseReparseTarget(const std::uint8_t* data, std::size_t size);

// Whether cmd takes `path` as written inside double quotes: not empty, and
// without "%" or "!" (which cmd expands even there), '"' (which ends the
// quotes) or control characters.
bool IsSafeLinkPath(const String& path);

// Makes `link` a directory symbolic link to `target` with
// cmd /c mklink /d "link" "target", waiting for it. Refuses, starting
// nothing, when either path is not IsSafeLinkPath or something is at `link`
// already (mklink would refuse it too). True when a reparse point stands at
// `link` afterwards; the tool's own outcome is not looked at.
bool MakeDirectoryLink(const String& link, const String& target);
