// The vertical scroll bar's skin read through ImageHelper.dll from the
// resource folder beside the program: every button look and every track and
// thumb part lands where the bar uses it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gui/WdgVerticalScrollBar.h"
#include "platform/win32/Win32Machine.h"
#include "wine/PngFiles.h"

namespace {

// The image loader keeps the machine installed at its first use for the rest
// of the process.
win32::Win32Machine machine;
platform::ScopedMachine installed{machine};

// An opaque grey PNG of the given size in the skin folder.
void WriteSkinPng(const std::string& name, int width, int height) {
  std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4, 128);
  const std::filesystem::path folder(VerticalScrollBarSkinFolder());
  std::filesystem::create_directories(folder);
  const std::string path = (folder / name).string();
  ASSERT_TRUE(::WritePng(path, width, height, 4, rgba.data())) << path;
}

TEST(ScrollBarSkinWineTest, TheBarIsBuiltFromTheSkinBesideTheProgram) {
  for (const char* look : {"n", "d", "o", "x"}) {
    WriteSkinPng(std::string("Scroll_up_") + look + ".png", 14, 12);
    WriteSkinPng(std::string("Scroll_down_") + look + ".png", 14, 11);
  }
  WriteSkinPng("Scroll_bar_n_01.png", 14, 4);
  WriteSkinPng("Scroll_bar_n_02.png", 14, 1);
  WriteSkinPng("Scroll_bar_n_03.png", 14, 4);
  WriteSkinPng("Scroll_dynamic-01.png", 12, 5);
  WriteSkinPng("Scroll_dynamic-02.png", 12, 2);
  WriteSkinPng("Scroll_dynamic-03.png", 12, 5);

  WdgVerticalScrollBar bar;
  bar.SetHeight(200);
  EXPECT_EQ(bar.Width(), 14);
  EXPECT_EQ(bar.Height(), 200);
  EXPECT_EQ(bar.DownButton().Top(), 189);
  for (gs::GsVisualState look : {gs::Raised, gs::Sunken, gs::Hovered, gs::Disabled}) {
    EXPECT_EQ(bar.UpButton().Appearance().Image(look).Height(), 12) << look;
    EXPECT_EQ(bar.DownButton().Appearance().Image(look).Height(), 11) << look;
  }
  // Room 200 - 12 - 11 - 6 = 171, less 10 + 1 for the range 0..10.
  EXPECT_EQ(bar.Thumb().Height(), 160);
  EXPECT_EQ(bar.Thumb().Width(), 12);
}

}  // namespace
