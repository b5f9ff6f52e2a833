// The vertical scroll bar's skin read through ImageHelper.dll from the
// resource folder beside the program: every button look and every track and
// thumb part lands where the bar uses it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gui/WdgVerticalScrollBar.h"
#include "platform/win32/Win32Machine.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

// The image loader keeps the machine installed at its first use for the rest
// of the process.
win32::Win32Machine machine;
platform::ScopedMachine installed{machine};

// An opaque grey PNG of the given size in the skin folder.
void WritePng(const std::string& name, int width, int height) {
  std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4, 128);
  const std::filesystem::path folder(VerticalScrollBarSkinFolder());
  std::filesystem::create_directories(folder);
  const std::string path = (folder / name).string();
  ASSERT_TRUE(stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) << path;
}

TEST(ScrollBarSkinWineTest, TheBarIsBuiltFromTheSkinBesideTheProgram) {
  for (const char* look : {"n", "d", "o", "x"}) {
    WritePng(std::string("Scroll_up_") + look + ".png", 14, 12);
    WritePng(std::string("Scroll_down_") + look + ".png", 14, 11);
  }
  WritePng("Scroll_bar_n_01.png", 14, 4);
  WritePng("Scroll_bar_n_02.png", 14, 1);
  WritePng("Scroll_bar_n_03.png", 14, 4);
  WritePng("Scroll_dynamic-01.png", 12, 5);
  WritePng("Scroll_dynamic-02.png", 12, 2);
  WritePng("Scroll_dynamic-03.png", 12, 5);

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
