#include "ui/pages/PageHelpers.h"

#include "gui/GsCustomControl.h"
#include "platform/Machine.h"

namespace {

constexpr std::size_t LongestRoot = 3;  // "X:\"

}  // namespace

void ForceFolder(const String& path) {
  if (path.size() <= LongestRoot) return;
  String folder = path;
  if (folder.back() == u'\\') folder.pop_back();
  const std::size_t lastSeparator = folder.rfind(u'\\');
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
