// Appearance images loaded from PNG files through ImageHelper.dll: a loaded
// image lands in its slot and tells the owner which slot changed; a missing
// file empties the slot and tells it as well.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "gui/GsAppearance.h"
#include "platform/win32/Win32Machine.h"
#include "system/ExecutableFolder.h"
#include "wine/PngFiles.h"

namespace {

// The real machine, installed for the whole program.
win32::Win32Machine machine;
platform::ScopedMachine installed{machine};

// An opaque grey PNG of the given size beside this program.
String WriteGreyPng(const std::string& name, int width, int height) {
  std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4, 128);
  String folder = ExecutableFolder();
  std::string path = std::string(folder.begin(), folder.end()) + name;
  EXPECT_TRUE(::WritePng(path, width, height, 4, rgba.data()));
  return String(path.begin(), path.end());
}

TEST(AppearanceWineTest, LoadingIntoACheckStateSetNotifiesItsOffsetSlot) {
  std::vector<std::pair<TObject*, int>> changes;
  gs::GsCheckBoxAppearance appearance(
      gs::GsAppearanceChange([&changes](TObject* sender, int slot) { changes.emplace_back(sender, slot); }));

  appearance.Checked().LoadImage(gs::Raised, WriteGreyPng("appearance_checked_n.png", 21, 13));
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].second, 6);
  EXPECT_EQ(appearance.GetImage(gs::cbChecked, gs::Hovered).Width(), 21);

  appearance.Checked().LoadImage(gs::Raised, ExecutableFolder() + u"missing_n.png");
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[1].second, 6);
  EXPECT_TRUE(appearance.Checked().Image(gs::Raised).Empty());
}

}  // namespace
