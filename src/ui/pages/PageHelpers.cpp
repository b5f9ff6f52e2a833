/*
 * Helpers the option pages share: folders created through the machine's file system, repaint hooks
 * that call back into the page host, and a folder choice that compares paths through FolderKey, so
 * that picking the current folder clears a pending one.
 */
#include "ui/pages/PageHelpers.h"

#include "gui/BrowseForFolder.h"
#include "gui/GsCustomControl.h"
#include "platform/Machine.h"

namespace {

constexpr std::size_t LongestRoot = 3;  // "X:\"
// Room for the longest path the shell's folder functions take, and more.
constexpr std::uint32_t ExpandedPathLength = 1024;

// Windows compares folder names without regard to case; ASCII is enough
// for the variables' own folders.
String FolderKey(const String& path) {
  String key = TextTrimmed(path);
  while (key.size() > LongestRoot && key.back() == u'\\') key.pop_back();
  for (char16_t& c : key) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  return key;
}

}  // namespace

void ForceFolder(const String& path) {
  if (path.size() <= LongestRoot) return;
  String folder = path;
  if (folder.back() == u'\\') folder.pop_back();
  const std::size_t lastSeparator = folder.rfind(u'\\');
  // The recursion reaches the root first, so parents are made before their children: "D:\a\b\"
  // creates "D:\a" and then "D:\a\b".
  if (lastSeparator != String::npos) ForceFolder(folder.substr(0, lastSeparator + 1));
  platform::TheMachine().fileSystem().CreateDirectory(folder);
}

void HookMainWindowRepaint(TWinControl& container, PageHost& host) {
  for (int i = 0; i < container.ControlCount(); ++i) {
    if (auto* skinned = dynamic_cast<gs::GsCustomControl*>(container.Controls(i))) {
      skinned->OnPainted = TNotifyEvent([&host](TObject*) { host.RecomposeWindow(); });
    }
  }
}

String ExpandedPath(const String& path) {
  String expanded;
  const std::uint32_t needed =
      platform::TheMachine().system().ExpandEnvironmentStrings(path, expanded, ExpandedPathLength);
  // Zero means the expansion failed and a larger count means the buffer was too small; either way
  // the unexpanded path comes back.
  return needed == 0 || needed > ExpandedPathLength ? path : expanded;
}

void ChooseNewFolder(TUiChangeDir& row, HWnd owner) {
  const String current = ExpandedPath(row.GetCurrentPath());
  const String chosen = BrowseForFolder(owner, String(), current);
  if (chosen.empty()) return;
  const bool isCurrent = !row.GetCurrentPath().empty() && FolderKey(chosen) == FolderKey(current);
  row.NewPathLabel->SetCaption(isCurrent ? String() : chosen);
}
