#include "gui/BrowseForFolder.h"

#include "platform/Machine.h"
#include "platform/WindowsConstants.h"

namespace {

constexpr char16_t BrowseTitle[] = u"Select Directory!";
// BFFM_SETSELECTIONW's wParam: lParam is a path, not an item list.
constexpr std::uintptr_t SelectionIsPath = 1;

// Frees the shell's item list however the path lookup ends.
class ItemIdListOwner {
 public:
  explicit ItemIdListOwner(ItemIdList item) : item_(item) {}
  ~ItemIdListOwner() { platform::TheMachine().shell().CoTaskMemFree(item_); }
  ItemIdListOwner(const ItemIdListOwner&) = delete;
  ItemIdListOwner& operator=(const ItemIdListOwner&) = delete;

 private:
  ItemIdList item_;
};

}  // namespace

int BrowseForFolderCallback(HWnd dialog, std::uint32_t message, std::intptr_t, std::intptr_t data) {
  if (message == BFFM_INITIALIZED)
    platform::TheMachine().windowSystem().SendWindowMessage(dialog, BFFM_SETSELECTIONW, SelectionIsPath, data);
  return 0;
}

String BrowseForFolder(HWnd owner, const String&, const String& initialFolder) {
  platform::Shell& shell = platform::TheMachine().shell();
  ItemIdList item = shell.BrowseForFolder(owner, BrowseTitle, BIF_NEWDIALOGSTYLE, BrowseForFolderCallback,
                                          reinterpret_cast<std::intptr_t>(initialFolder.c_str()));
  if (item == ItemIdList::Null) return String();
  ItemIdListOwner owned(item);
  // Read as UTF-16: through the ANSI code page a folder named outside it
  // would come back with question marks and be written on as a wrong path.
  String path;
  shell.GetPathFromIDListW(item, path);
  return path;
}
