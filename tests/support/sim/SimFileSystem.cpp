/*
 * Simulates a Windows file system as an in-memory tree per drive letter, holding folders, files
 * and directory links. Every path operation first parses the full path and resolves it with
 * Locate, which follows links through FolderBehind for all but the last part. The drive roots
 * exist for all 26 letters, but a drive is reachable only while the storage reports it mounted.
 * Open file handles and find handles draw on one counter; open files block deleting, moving or
 * overwriting the nodes they lie in. Results are Windows error codes, and a nonzero code means
 * failure.
 */
#include "sim/SimFileSystem.h"

#include <algorithm>
#include <cstring>

#include "platform/Assert.h"
#include "platform/WindowsConstants.h"
#include "sim/CaseFolding.h"
#include "sim/SimStorage.h"

namespace sim {
namespace {

// Windows gives up on a chain of links this long.
constexpr int MaxLinkDepth = 31;
// A copy this deep has met a link that leads back into what it copies.
constexpr int MaxCopyDepth = 256;
// What a link chain that is too long, or a copy that goes too deep, reports.
constexpr long ERROR_CANT_RESOLVE_FILENAME = 1921;
// A reparse record: tag, data length and reserved word, then the name
// offsets and lengths, for a symbolic link also the flags; the path buffer
// follows.
constexpr size_t ReparseRecordHeaderSize = 8;
// The 8-byte record header plus four 16-bit name offsets and lengths (8 bytes) plus a 4-byte flags
// field gives 20; a mount point has no flags, so its header is 16.
constexpr size_t SymbolicLinkHeaderSize = 20;
constexpr size_t MountPointHeaderSize = 16;
// Only these four bits are ever stored; the directory, reparse and normal bits are derived from
// the node's kind.
constexpr std::uint32_t StoredAttributes =
    FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;

struct ParsedPath {
  char16_t drive = 0;
  std::vector<String> parts;
};

// "C:\a\b", with "/" as a separator too, empty parts and "." dropped and ".."
// going up, as Windows normalizes a full path before it looks.
bool Parse(const String& path, ParsedPath& parsed) {
  // Only a drive letter with a colon is accepted, so relative paths must be made full first; the
  // letter is upper-cased, so "c:" and "C:" name the same drive.
  if (path.size() < 2 || path[1] != u':') return false;
  parsed.drive = FoldCase(path.substr(0, 1))[0];
  if (parsed.drive < u'A' || parsed.drive > u'Z') return false;
  String part;
  auto flush = [&] {
    // ".." at the root stays at the root; "C:/a\.\b\..\c" parses to drive C with the parts "a" and
    // "c", and "C:\..\x" to just "x".
    if (part == u"..") {
      if (!parsed.parts.empty()) parsed.parts.pop_back();
    } else if (!part.empty() && part != u".") {
      parsed.parts.push_back(part);
    }
    part.clear();
  };
  for (size_t i = 2; i < path.size(); ++i) {
    if (path[i] == u'\\' || path[i] == u'/') {
      flush();
    } else {
      part += path[i];
    }
  }
  flush();
  return true;
}

bool HasWildcards(std::u16string_view name) { return name.find_first_of(u"*?") != std::u16string_view::npos; }

// The shell's wildcard match; "*.*" matches names without a dot as well.
bool WildcardMatch(std::u16string_view pattern, std::u16string_view name) {
  // "*" and "*.*" match every name, including names without a dot such as "README".
  if (pattern == u"*.*" || pattern == u"*") return true;
  if (pattern.empty()) return name.empty();
  if (pattern[0] == u'*') {
    // A star tries every suffix of the name, including the empty one; "*.txt" against "a.txt"
    // fails at skip 0 and matches at skip 1.
    for (size_t skip = 0; skip <= name.size(); ++skip) {
      if (WildcardMatch(pattern.substr(1), name.substr(skip))) return true;
    }
    return false;
  }
  if (name.empty()) return false;
  // Characters other than "?" are compared case-insensitively, one unit at a time.
  if (pattern[0] != u'?' && !SameName(pattern.substr(0, 1), name.substr(0, 1))) return false;
  return WildcardMatch(pattern.substr(1), name.substr(1));
}

// "C:\a\b" gives "C:\a", and "C:\a" gives "C:", which Parse treats as the drive root; a path
// without a separator gives an empty string.
String ParentOf(const String& path) {
  size_t split = path.find_last_of(u"\\/");
  return split == String::npos ? String() : path.substr(0, split);
}

String NameOf(const String& path) {
  size_t split = path.find_last_of(u"\\/");
  return split == String::npos ? path : path.substr(split + 1);
}

}  // namespace

// The kind decides which fields count: contents for files, target and junction for links, and
// children for folders.
struct SimFileSystem::Node {
  enum class Kind { Folder, File, Link };
  Kind kind = Kind::Folder;
  String name;
  std::uint32_t attributes = 0;  // the stored bits: read-only, hidden, system, archive
  std::string contents;
  String target;
  bool junction = false;  // a link that is a mount point rather than a symbolic link
  std::vector<std::unique_ptr<Node>> children;  // sorted by upper-cased name

  // A linear, case-insensitive search through the children.
  Node* Child(std::u16string_view wanted) const {
    for (const auto& child : children) {
      if (SameName(child->name, wanted)) return child.get();
    }
    return nullptr;
  }

  Node& Add(std::unique_ptr<Node> child) {
    String key = FoldCase(child->name);
    auto at = std::find_if(children.begin(), children.end(),
                           [&](const auto& existing) { return FoldCase(existing->name) > key; });
    return **children.insert(at, std::move(child));
  }

  Node& AddNew(Kind kind, const String& childName) {
    auto child = std::make_unique<Node>();
    child->kind = kind;
    child->name = childName;
    return Add(std::move(child));
  }

  // Walks only real children; a link's target is not counted as inside it.
  bool Contains(const Node* other) const {
    if (this == other) return true;
    for (const auto& child : children) {
      if (child->Contains(other)) return true;
    }
    return false;
  }

  std::uint32_t Attributes() const {
    switch (kind) {
      case Kind::Folder:
        return attributes | FILE_ATTRIBUTE_DIRECTORY;
      case Kind::Link:
        return attributes | FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
      case Kind::File:
        break;
    }
    // A file with no stored bits reports FILE_ATTRIBUTE_NORMAL, as Windows does.
    return attributes != 0 ? attributes : FILE_ATTRIBUTE_NORMAL;
  }
};

SimFileSystem::SimFileSystem(const SimStorage& storage) : storage_(storage) {
  // All the roots are created up front, and mounting is checked at lookup time, so a drive's
  // contents survive being unmounted and mounted again.
  for (char16_t drive = u'A'; drive <= u'Z'; ++drive) drives_[drive] = std::make_unique<Node>();
}

SimFileSystem::~SimFileSystem() = default;

SimFileSystem::Node* SimFileSystem::Root(char16_t drive) const {
  // Bit 0 stands for A:, so a mask of 0b100 mounts only C:.
  bool mounted = (storage_.MountedDrives() >> (drive - u'A')) & 1;
  return mounted ? drives_.at(drive).get() : nullptr;
}

String SimFileSystem::FullPath(const String& path) const {
  // A path is relative when it starts with neither a separator nor a drive; such a path gets the
  // current folder in front when one is set. A path like "\x" is left as is and then fails to
  // parse.
  bool relative = !path.empty() && path[0] != u'\\' && path[0] != u'/' && (path.size() < 2 || path[1] != u':');
  return relative && !currentFolder_.empty() ? currentFolder_ + u"\\" + path : path;
}

void SimFileSystem::ClearDrive(char16_t letter) {
  // The letter is upper-cased first, so 'c' clears drive C:; the old tree is destroyed.
  drives_[FoldCase(std::u16string(1, letter))[0]] = std::make_unique<Node>();
}

// Every part but the last must resolve to a folder, following links on the way; the last part is
// looked up in its parent but not followed. So on success the node may be a file, folder or link,
// or null when only the name is missing. For a drive root the node is set and the parent stays
// null. depth counts the links already followed.
long SimFileSystem::Locate(const String& path, Place& place, int depth) const {
  place = {};
  ParsedPath parsed;
  if (!Parse(FullPath(path), parsed)) return ERROR_PATH_NOT_FOUND;
  Node* folder = Root(parsed.drive);
  if (!folder) return ERROR_PATH_NOT_FOUND;
  if (parsed.parts.empty()) {
    place.node = folder;
    return ERROR_SUCCESS;
  }
  for (size_t i = 0; i + 1 < parsed.parts.size(); ++i) {
    Node* next = folder->Child(parsed.parts[i]);
    // Going through a link when MaxLinkDepth links have already been followed fails, as Windows
    // does.
    if (next && next->kind == Node::Kind::Link && depth >= MaxLinkDepth) return ERROR_CANT_RESOLVE_FILENAME;
    folder = next ? FolderBehind(next, depth + 1) : nullptr;
    if (!folder) return ERROR_PATH_NOT_FOUND;
  }
  place.parent = folder;
  place.name = parsed.parts.back();
  place.node = folder->Child(place.name);
  return ERROR_SUCCESS;
}

SimFileSystem::Node* SimFileSystem::FolderBehind(Node* node, int depth) const {
  if (node->kind == Node::Kind::Folder) return node;
  // A link is resolved by locating its target with the same depth, then following whatever is
  // found. A file, a missing target or too deep a chain gives null.
  if (node->kind == Node::Kind::File || depth > MaxLinkDepth) return nullptr;
  Place place;
  if (Locate(node->target, place, depth) != ERROR_SUCCESS || !place.node) return nullptr;
  return FolderBehind(place.node, depth + 1);
}

// Creates every missing folder along the path and goes through links that already exist; the
// path's drive must be mounted.
SimFileSystem::Node& SimFileSystem::MakeFolders(const String& path) {
  ParsedPath parsed;
  Node* folder = Parse(FullPath(path), parsed) ? Root(parsed.drive) : nullptr;
  ASSERT(folder != nullptr && "the drive is mounted: add its volume to the storage");
  for (const String& part : parsed.parts) {
    Node* next = folder->Child(part);
    if (!next) next = &folder->AddNew(Node::Kind::Folder, part);
    folder = FolderBehind(next);
  }
  return *folder;
}

void SimFileSystem::MakeFolder(const String& path) { MakeFolders(path); }

// Missing parent folders are created. An existing file keeps its node and has its contents and
// attributes replaced.
void SimFileSystem::PutFile(const String& path, std::string contents, std::uint32_t attributes) {
  Node& folder = MakeFolders(ParentOf(path));
  Node* file = folder.Child(NameOf(path));
  if (!file) file = &folder.AddNew(Node::Kind::File, NameOf(path));
  file->contents = std::move(contents);
  file->attributes = attributes & StoredAttributes;
}

bool SimFileSystem::Exists(const String& path) const {
  Place place;
  // True for files, folders and links alike; a link whose target is missing still exists.
  return Locate(path, place) == ERROR_SUCCESS && place.node;
}

std::optional<std::string> SimFileSystem::FileContents(const String& path) const {
  Place place;
  if (Locate(path, place) != ERROR_SUCCESS || !place.node || place.node->kind != Node::Kind::File) {
    return std::nullopt;
  }
  return place.node->contents;
}

std::optional<String> SimFileSystem::LinkTarget(const String& path) const {
  Place place;
  if (Locate(path, place) != ERROR_SUCCESS || !place.node || place.node->kind != Node::Kind::Link) {
    return std::nullopt;
  }
  return place.node->target;
}

// Names come out in upper-cased order; a link to a folder lists its target's children, and an
// unknown path gives an empty list.
std::vector<String> SimFileSystem::List(const String& folderPath) const {
  Place place;
  std::vector<String> names;
  if (Locate(folderPath, place) != ERROR_SUCCESS || !place.node) return names;
  if (Node* folder = FolderBehind(place.node)) {
    for (const auto& child : folder->children) names.push_back(child->name);
  }
  return names;
}

// True when any open handle is on this node or anywhere below it, so a folder holding an open file
// cannot be deleted or moved.
bool SimFileSystem::InUse(const Node& node) const {
  for (const auto& [handle, open] : handles_) {
    if (node.Contains(open.node)) return true;
  }
  return false;
}

// Sharing is checked both ways against each handle open on this exact node. The new access must be
// shared by every open handle, and every open handle's access must be shared by the new request. A
// handle opened for reading that shares only reading blocks a new write, and it also blocks a new
// read that does not share reading.
bool SimFileSystem::SharingAllows(const Node& node, std::uint32_t access, std::uint32_t share) const {
  for (const auto& [handle, open] : handles_) {
    if (open.node != &node) continue;
    if ((access & GENERIC_READ) && !(open.share & FILE_SHARE_READ)) return false;
    if ((access & GENERIC_WRITE) && !(open.share & FILE_SHARE_WRITE)) return false;
    if ((open.access & GENERIC_READ) && !(share & FILE_SHARE_READ)) return false;
    if ((open.access & GENERIC_WRITE) && !(share & FILE_SHARE_WRITE)) return false;
  }
  return true;
}

// The child must be one of the parent's children. Ownership passes to the caller, so a discarded
// result deletes the whole subtree.
std::unique_ptr<SimFileSystem::Node> SimFileSystem::Detach(Node& parent, const Node& child) {
  auto at = std::find_if(parent.children.begin(), parent.children.end(),
                         [&](const auto& entry) { return entry.get() == &child; });
  std::unique_ptr<Node> detached = std::move(*at);
  parent.children.erase(at);
  return detached;
}

long SimFileSystem::CreateFile(const String& path, std::uint32_t access, std::uint32_t share,
                               std::uint32_t disposition, std::uint32_t flagsAndAttributes, FileHandle& result) {
  result = FileHandle::Invalid;
  // Accepts only the five standard dispositions, whose values run from CREATE_NEW to
  // TRUNCATE_EXISTING.
  if (disposition < CREATE_NEW || disposition > TRUNCATE_EXISTING) return ERROR_INVALID_PARAMETER;
  Place place;
  if (long status = Locate(path, place)) return status;
  if (!place.parent && !place.node) return ERROR_PATH_NOT_FOUND;
  Node* node = place.node;
  long status = ERROR_SUCCESS;

  // Folders and links open only with backup semantics and only for existing entries. A link is
  // followed to its folder unless FILE_FLAG_OPEN_REPARSE_POINT is given, in which case the handle
  // is on the link itself, as DeviceIoControl needs.
  if (node && node->kind != Node::Kind::File) {
    if (!(flagsAndAttributes & FILE_FLAG_BACKUP_SEMANTICS)) return ERROR_ACCESS_DENIED;
    if (disposition != OPEN_EXISTING && disposition != OPEN_ALWAYS) return ERROR_ACCESS_DENIED;
    if (node->kind == Node::Kind::Link && !(flagsAndAttributes & FILE_FLAG_OPEN_REPARSE_POINT)) {
      node = FolderBehind(node);
      if (!node) return ERROR_FILE_NOT_FOUND;
    }
  } else if (node) {
    if (disposition == CREATE_NEW) return ERROR_FILE_EXISTS;
    bool truncates = disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING;
    // The read-only check comes before the sharing check and before any truncation, so a refused
    // open leaves the file untouched.
    if ((node->attributes & FILE_ATTRIBUTE_READONLY) && ((access & GENERIC_WRITE) || truncates)) {
      return ERROR_ACCESS_DENIED;
    }
    if (disposition == TRUNCATE_EXISTING && !(access & GENERIC_WRITE)) return ERROR_INVALID_PARAMETER;
    if (!SharingAllows(*node, access, share)) return ERROR_SHARING_VIOLATION;
    if (truncates) node->contents.clear();
    if (disposition == CREATE_ALWAYS) {
      node->attributes = (flagsAndAttributes & StoredAttributes) | FILE_ATTRIBUTE_ARCHIVE;
    }
    // The handle is still returned; the status mirrors the last error Windows sets when
    // CREATE_ALWAYS or OPEN_ALWAYS found the file already there.
    if (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS) status = ERROR_ALREADY_EXISTS;
  } else {
    if (disposition == OPEN_EXISTING || disposition == TRUNCATE_EXISTING) return ERROR_FILE_NOT_FOUND;
    node = &place.parent->AddNew(Node::Kind::File, place.name);
    // A new file gets the archive bit plus the stored attribute bits that were asked for.
    node->attributes = (flagsAndAttributes & StoredAttributes) | FILE_ATTRIBUTE_ARCHIVE;
  }

  // File and find handles share this counter, so no two live handles of either kind are equal.
  result = static_cast<FileHandle>(nextHandle_);
  nextHandle_ += 4;
  handles_[result] = {node, access, share};
  return status;
}

long SimFileSystem::ReadFile(FileHandle file, std::uint8_t* buffer, std::uint32_t size, std::uint32_t& read) {
  read = 0;
  auto open = handles_.find(file);
  if (open == handles_.end()) return ERROR_INVALID_HANDLE;
  OpenFile& handle = open->second;
  if (!(handle.access & GENERIC_READ) || handle.node->kind != Node::Kind::File) return ERROR_ACCESS_DENIED;
  const std::string& contents = handle.node->contents;
  // Reading at or past the end reads nothing and still succeeds, which is how the end of a file
  // shows.
  if (handle.position < contents.size()) {
    read = static_cast<std::uint32_t>(std::min<std::uint64_t>(size, contents.size() - handle.position));
    std::memcpy(buffer, contents.data() + handle.position, read);
    handle.position += read;
  }
  return ERROR_SUCCESS;
}

long SimFileSystem::WriteFile(FileHandle file, const std::uint8_t* data, std::uint32_t size,
                              std::uint32_t& written) {
  written = 0;
  auto open = handles_.find(file);
  if (open == handles_.end()) return ERROR_INVALID_HANDLE;
  OpenFile& handle = open->second;
  if (!(handle.access & GENERIC_WRITE) || handle.node->kind != Node::Kind::File) return ERROR_ACCESS_DENIED;
  std::string& contents = handle.node->contents;
  // Writing past the end grows the file.
  if (contents.size() < handle.position + size) contents.resize(handle.position + size);
  if (size != 0) std::memcpy(contents.data() + handle.position, data, size);
  handle.position += size;
  written = size;
  return ERROR_SUCCESS;
}

long SimFileSystem::CloseHandle(FileHandle file) { return handles_.erase(file) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE; }

std::uint32_t SimFileSystem::GetFileAttributes(const String& path) {
  Place place;
  if (Locate(path, place) != ERROR_SUCCESS || !place.node) return INVALID_FILE_ATTRIBUTES;
  // A link reports its own attributes, not its target's.
  return place.node->Attributes();
}

long SimFileSystem::SetFileAttributes(const String& path, std::uint32_t attributes) {
  Place place;
  if (long status = Locate(path, place)) return status;
  if (!place.node) return ERROR_FILE_NOT_FOUND;
  // Replaces every stored bit; the directory and reparse bits cannot be set, since they come from
  // the node's kind.
  place.node->attributes = attributes & StoredAttributes;
  return ERROR_SUCCESS;
}

long SimFileSystem::DeleteFile(const String& path) {
  Place place;
  if (long status = Locate(path, place)) return status;
  if (!place.node) return ERROR_FILE_NOT_FOUND;
  // Only files can be deleted here; read-only or open files are refused.
  if (place.node->kind != Node::Kind::File || (place.node->attributes & FILE_ATTRIBUTE_READONLY)) {
    return ERROR_ACCESS_DENIED;
  }
  if (InUse(*place.node)) return ERROR_SHARING_VIOLATION;
  Detach(*place.parent, *place.node);
  return ERROR_SUCCESS;
}

// The source may not be a drive root. The destination name must be free or name the source itself,
// as when a rename changes only the case ("a" to "A"). Folders cannot move across drives, but
// files can. A folder cannot move below itself. The node is moved whole, so its contents and
// open-handle checks carry over.
long SimFileSystem::MoveFile(const String& from, const String& to) {
  Place source, destination;
  if (long status = Locate(from, source)) return status;
  if (!source.node) return ERROR_FILE_NOT_FOUND;
  if (!source.parent) return ERROR_ACCESS_DENIED;
  if (long status = Locate(to, destination)) return status;
  if (!destination.parent) return ERROR_ACCESS_DENIED;
  if (destination.node && destination.node != source.node) return ERROR_ALREADY_EXISTS;
  ParsedPath fromPath, toPath;
  // These parses cannot fail here, since Locate already parsed the same full paths.
  Parse(FullPath(from), fromPath);
  Parse(FullPath(to), toPath);
  if (fromPath.drive != toPath.drive && source.node->kind != Node::Kind::File) return ERROR_NOT_SAME_DEVICE;
  if (source.node->Contains(destination.parent)) return ERROR_SHARING_VIOLATION;
  if (InUse(*source.node)) return ERROR_SHARING_VIOLATION;
  std::unique_ptr<Node> moved = Detach(*source.parent, *source.node);
  moved->name = destination.name;
  destination.parent->Add(std::move(moved));
  return ERROR_SUCCESS;
}

long SimFileSystem::MoveFileEx(const String& from, const String& to, std::uint32_t flags) {
  // Without MOVEFILE_REPLACE_EXISTING this is a plain move. With it, an existing destination file
  // is removed first, provided both entries are files, the destination is not read-only and
  // neither is open.
  if (!(flags & MOVEFILE_REPLACE_EXISTING)) return MoveFile(from, to);
  Place source, destination;
  if (long status = Locate(from, source)) return status;
  if (!source.node) return ERROR_FILE_NOT_FOUND;
  if (long status = Locate(to, destination)) return status;
  if (destination.node && destination.node != source.node) {
    if (source.node->kind != Node::Kind::File || destination.node->kind != Node::Kind::File) {
      return ERROR_ACCESS_DENIED;
    }
    if (destination.node->attributes & FILE_ATTRIBUTE_READONLY) return ERROR_ACCESS_DENIED;
    if (InUse(*destination.node) || InUse(*source.node)) return ERROR_SHARING_VIOLATION;
    Detach(*destination.parent, *destination.node);
  }
  return MoveFile(from, to);
}

// Only the last folder is made; its parent must already exist. A drive root or any existing entry
// gives ERROR_ALREADY_EXISTS.
long SimFileSystem::CreateDirectory(const String& path) {
  Place place;
  if (long status = Locate(path, place)) return status;
  if (place.node) return ERROR_ALREADY_EXISTS;
  place.parent->AddNew(Node::Kind::Folder, place.name);
  return ERROR_SUCCESS;
}

long SimFileSystem::RemoveDirectory(const String& path) {
  Place place;
  if (long status = Locate(path, place)) return status;
  if (!place.node) return ERROR_FILE_NOT_FOUND;
  if (!place.parent) return ERROR_ACCESS_DENIED;
  // A link is not a file and has no children, so this removes a link without touching its target.
  if (place.node->kind == Node::Kind::File) return ERROR_DIRECTORY;
  if (place.node->attributes & FILE_ATTRIBUTE_READONLY) return ERROR_ACCESS_DENIED;
  if (!place.node->children.empty()) return ERROR_DIR_NOT_EMPTY;
  if (InUse(*place.node)) return ERROR_SHARING_VIOLATION;
  Detach(*place.parent, *place.node);
  return ERROR_SUCCESS;
}

// Answers only FSCTL_GET_REPARSE_POINT, on a handle opened on a link, by building the reparse
// record the link would have on disk; the input buffer is ignored.
long SimFileSystem::DeviceIoControl(FileHandle file, std::uint32_t code, const std::uint8_t*, std::uint32_t,
                                    std::uint8_t* output, std::uint32_t outputSize, std::uint32_t& returned) {
  returned = 0;
  auto open = handles_.find(file);
  if (open == handles_.end()) return ERROR_INVALID_HANDLE;
  if (code != FSCTL_GET_REPARSE_POINT) return ERROR_INVALID_FUNCTION;
  const Node& node = *open->second.node;
  if (node.kind != Node::Kind::Link) return ERROR_NOT_A_REPARSE_POINT;

  String printName = node.target;
  String substituteName = u"\\??\\" + node.target;
  std::uint32_t tag = node.junction ? IO_REPARSE_TAG_MOUNT_POINT : IO_REPARSE_TAG_SYMLINK;
  size_t headerSize = node.junction ? MountPointHeaderSize : SymbolicLinkHeaderSize;
  // The header starts zeroed, so a symbolic link's flags field stays 0.
  std::vector<std::uint8_t> record(headerSize);
  auto put16 = [&](size_t at, std::uint32_t value) {
    record[at] = static_cast<std::uint8_t>(value);
    record[at + 1] = static_cast<std::uint8_t>(value >> 8);
  };
  // Appends a name to the path buffer and sets its offset and length.
  auto putName = [&](const String& text, size_t offsetAt, bool terminated) {
    // Offsets count from the start of the path buffer that follows the header, and lengths are in
    // bytes, without any terminator.
    put16(offsetAt, static_cast<std::uint32_t>(record.size() - headerSize));
    put16(offsetAt + 2, static_cast<std::uint32_t>(text.size() * 2));
    // Junction names each end with a zero unit and come substitute first; symbolic link names have
    // no terminators and come print first. For a junction to "C:\x": the substitute name has 8
    // units at offset 0 with length 16 and takes 18 bytes; the print name is at offset 18 with
    // length 8 and takes 10. The record is 16 + 28 = 44 bytes.
    for (char16_t c : terminated ? text + u'\0' : text) {
      record.push_back(static_cast<std::uint8_t>(c));
      record.push_back(static_cast<std::uint8_t>(c >> 8));
    }
  };
  // The 32-bit tag is written as two little-endian halves.
  put16(0, tag & 0xFFFF);
  put16(2, tag >> 16);
  if (node.junction) {
    putName(substituteName, 8, true);
    putName(printName, 12, true);
  } else {
    putName(printName, 12, false);
    putName(substituteName, 8, false);
  }
  // The data length counts everything after the 8-byte header; it is 36 for the 44-byte example
  // above.
  put16(4, static_cast<std::uint32_t>(record.size() - ReparseRecordHeaderSize));

  // A buffer smaller than the header gets nothing. A buffer that holds the header but not the
  // whole record gets a truncated copy and ERROR_MORE_DATA.
  if (outputSize < headerSize) return ERROR_INSUFFICIENT_BUFFER;
  returned = static_cast<std::uint32_t>(std::min<size_t>(outputSize, record.size()));
  std::copy_n(record.begin(), returned, output);
  return returned < record.size() ? ERROR_MORE_DATA : ERROR_SUCCESS;
}

long SimFileSystem::MakeDirectoryLink(const String& link, const String& target) {
  return MakeLink(link, target, false);
}

long SimFileSystem::MakeJunction(const String& link, const String& target) { return MakeLink(link, target, true); }

// The target is stored as given and is not checked; it is resolved only when the link is used, so
// a link may point at nothing.
long SimFileSystem::MakeLink(const String& link, const String& target, bool junction) {
  Place place;
  if (long status = Locate(link, place)) return status;
  if (!place.parent) return ERROR_ACCESS_DENIED;
  if (place.node) return ERROR_ALREADY_EXISTS;
  Node& made = place.parent->AddNew(Node::Kind::Link, place.name);
  made.target = target;
  made.junction = junction;
  return ERROR_SUCCESS;
}

// The pattern's folder is located and followed through a link, and its children are matched by the
// pattern's last part. Matches are appended in the children's sorted order.
long SimFileSystem::Matches(const String& pattern, Node*& folder, std::vector<Node*>& entries) const {
  Place place;
  if (long status = Locate(ParentOf(pattern), place)) return status;
  folder = place.node ? FolderBehind(place.node) : nullptr;
  if (!folder) return ERROR_PATH_NOT_FOUND;
  for (const auto& child : folder->children) {
    if (WildcardMatch(NameOf(pattern), child->name)) entries.push_back(child.get());
  }
  return ERROR_SUCCESS;
}

// A file overwrites a file of the same name with the source's contents and attributes. A folder is
// merged into an existing folder of that name, or a new one, child by child. depth stops a copy
// that loops through links.
long SimFileSystem::CopyInto(const Node& source, Node& folder, const String& name, int depth) {
  if (depth > MaxCopyDepth) return ERROR_CANT_RESOLVE_FILENAME;
  Node* existing = folder.Child(name);
  if (source.kind == Node::Kind::File) {
    if (existing && existing->kind != Node::Kind::File) return ERROR_ALREADY_EXISTS;
    if (existing && InUse(*existing)) return ERROR_SHARING_VIOLATION;
    Node& copy = existing ? *existing : folder.AddNew(Node::Kind::File, name);
    copy.contents = source.contents;
    copy.attributes = source.attributes;
    return ERROR_SUCCESS;
  }
  // A linked folder is copied as the folder it stands for.
  Node* from = FolderBehind(const_cast<Node*>(&source));
  if (!from) return ERROR_PATH_NOT_FOUND;
  if (existing && existing->kind == Node::Kind::File) return ERROR_ALREADY_EXISTS;
  Node* into = existing ? FolderBehind(existing) : &folder.AddNew(Node::Kind::Folder, name);
  if (!into) return ERROR_PATH_NOT_FOUND;
  // Copying a folder into itself or below itself is refused.
  if (from->Contains(into)) return ERROR_ACCESS_DENIED;
  // Children are gathered first: copying into a folder below itself is refused above.
  std::vector<const Node*> children;
  for (const auto& child : from->children) children.push_back(child.get());
  for (const Node* child : children) {
    if (long status = CopyInto(*child, *into, child->name, depth + 1)) return status;
  }
  return ERROR_SUCCESS;
}

// A wildcard source copies every match into the destination folder. A single source copied to a
// name that is not a folder takes that name: "C:\a\f.txt" to an existing folder "C:\b" becomes
// "C:\b\f.txt", but to a missing "C:\b" it becomes a file named "C:\b". With makeFolders, missing
// destination folders are created.
long SimFileSystem::ShellCopy(const String& from, const String& to, bool makeFolders) {
  std::vector<Node*> sources;
  Node* sourceFolder = nullptr;
  bool wildcard = HasWildcards(NameOf(from));
  if (wildcard) {
    if (long status = Matches(from, sourceFolder, sources)) return status;
  } else {
    Place place;
    if (long status = Locate(from, place)) return status;
    if (!place.node || !place.parent) return ERROR_FILE_NOT_FOUND;
    sources.push_back(place.node);
  }

  ParsedPath toPath;
  if (!Parse(FullPath(to), toPath) || !Root(toPath.drive)) return ERROR_PATH_NOT_FOUND;
  Place destination;
  // Without makeFolders a failed lookup ends the copy; with it, the missing folders are made
  // below.
  if (long status = Locate(to, destination); status && !makeFolders) return status;
  // True for a folder, or for a link that leads to one.
  bool destinationIsFolder = destination.node && FolderBehind(destination.node);
  if (!wildcard && !destinationIsFolder) {
    // One entry to a name that is not a folder: the copy takes that name.
    if (!destination.parent && !makeFolders) return ERROR_PATH_NOT_FOUND;
    Node& parent = makeFolders ? MakeFolders(ParentOf(to)) : *destination.parent;
    return CopyInto(*sources.front(), parent, NameOf(to));
  }
  // A wildcard copy, or a copy into an existing folder, needs that folder unless makeFolders is
  // set; an existing file at the destination is refused.
  if (!destination.node && !makeFolders) return ERROR_PATH_NOT_FOUND;
  if (destination.node && !destinationIsFolder) return ERROR_ALREADY_EXISTS;
  Node& folder = destination.node ? *FolderBehind(destination.node) : MakeFolders(to);
  for (Node* source : sources) {
    // The copy stops at the first failure, and entries copied before it stay.
    if (long status = CopyInto(*source, folder, source->name)) return status;
  }
  return ERROR_SUCCESS;
}

// Every entry is checked for open handles before any is removed, so either all go or none does. A
// folder goes with everything in it, and read-only bits are not checked.
long SimFileSystem::ShellDelete(const String& path) {
  std::vector<Node*> entries;
  Node* folder = nullptr;
  if (HasWildcards(NameOf(path))) {
    if (long status = Matches(path, folder, entries)) return status;
  } else {
    Place place;
    if (long status = Locate(path, place)) return status;
    if (!place.node || !place.parent) return ERROR_FILE_NOT_FOUND;
    folder = place.parent;
    entries.push_back(place.node);
  }
  for (Node* entry : entries) {
    if (InUse(*entry)) return ERROR_SHARING_VIOLATION;
  }
  for (Node* entry : entries) Detach(*folder, *entry);
  return ERROR_SUCCESS;
}

long SimFileSystem::ShellRename(const String& from, const String& to) {
  long status = MoveFile(from, to);
  // A folder renamed across drives is reported as ERROR_ACCESS_DENIED instead of
  // ERROR_NOT_SAME_DEVICE.
  return status == ERROR_NOT_SAME_DEVICE ? ERROR_ACCESS_DENIED : status;
}

long SimFileSystem::FindFirstFile(const String& pattern, FindHandle& handle, platform::FindData& data) {
  handle = FindHandle::Invalid;
  Node* folder = nullptr;
  std::vector<Node*> entries;
  if (long status = Matches(pattern, folder, entries)) return status;
  // The results are gathered now, so later changes to the folder do not show in FindNextFile.
  Search search;
  Place place;
  Locate(ParentOf(pattern), place);
  if (place.parent) {
    for (std::u16string_view dots : {u".", u".."}) {
      if (WildcardMatch(NameOf(pattern), dots)) search.found.push_back({FILE_ATTRIBUTE_DIRECTORY, String(dots)});
    }
  }
  for (Node* entry : entries) search.found.push_back({entry->Attributes(), entry->name});
  // No match gives ERROR_FILE_NOT_FOUND and leaves the handle invalid.
  if (search.found.empty()) return ERROR_FILE_NOT_FOUND;
  data = search.found.front();
  search.next = 1;
  handle = static_cast<FindHandle>(nextHandle_);
  nextHandle_ += 4;
  searches_[handle] = std::move(search);
  return ERROR_SUCCESS;
}

long SimFileSystem::FindNextFile(FindHandle handle, platform::FindData& data) {
  auto search = searches_.find(handle);
  if (search == searches_.end()) return ERROR_INVALID_HANDLE;
  // Once every result has been returned, each further call gives ERROR_NO_MORE_FILES until the
  // handle is closed.
  if (search->second.next == search->second.found.size()) return ERROR_NO_MORE_FILES;
  data = search->second.found[search->second.next++];
  return ERROR_SUCCESS;
}

long SimFileSystem::FindClose(FindHandle handle) {
  return searches_.erase(handle) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

}  // namespace sim
