// The folder picker against the simulated shell: what the browser is asked,
// the initial folder its callback selects, and what comes back.
#include <gtest/gtest.h>

#include "gui/BrowseForFolder.h"
#include "platform/WindowsConstants.h"
#include "sim/SimMachineTest.h"

namespace {

// This is only a handle value, compared for equality with what the shell records.
constexpr HWnd Owner = static_cast<HWnd>(0x4242);

class BrowseForFolderTest : public SimMachineTest {
 protected:
  sim::SimShell& shell() { return machine_.simShell(); }
};

TEST_F(BrowseForFolderTest, OpensTitledOnTheInitialFolderAndReturnsTheChoiceInUtf16) {
  // Cyrillic and a check mark: nothing of it is in the ANSI code page.
  const String chosen = u"D:\\Кэш \u2713";
  // The simulated shell is scripted to return this path from the next browse.
  shell().ChooseInBrowser(chosen);
  const String initial = u"C:\\Users\\Tunara\\AppData\\Local\\Temp";

  EXPECT_EQ(BrowseForFolder(Owner, u"C:\\", initial), chosen);

  ASSERT_EQ(shell().Browses().size(), 1u);
  const sim::SimShell::Browse& browse = shell().Browses()[0];
  EXPECT_EQ(browse.owner, Owner);
  EXPECT_EQ(browse.title, u"Select Directory!");
  EXPECT_EQ(browse.flags, BIF_NEWDIALOGSTYLE);
  EXPECT_EQ(browse.initialFolder, initial);

  // The callback sends exactly one BFFM_SETSELECTIONW. A wParam of 1 tells the dialog that lParam
  // points to a path string rather than to an item list.
  const auto& sent = machine_.headlessWindows().SentMessages();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].window, sim::SimShell::BrowseDialog);
  EXPECT_EQ(sent[0].message, BFFM_SETSELECTIONW);
  EXPECT_EQ(sent[0].wParam, 1u) << "the selection is a path";
  EXPECT_EQ(String(reinterpret_cast<const char16_t*>(sent[0].lParam)), initial);
  // Zero means the item list returned by the browse has been freed.
  EXPECT_EQ(shell().LiveItemLists(), 0) << "the chosen item is freed";
}

TEST_F(BrowseForFolderTest, CancelOrAnItemWithoutAPathGiveAnEmptyString) {
  shell().CancelBrowser();
  EXPECT_EQ(BrowseForFolder(Owner, u"", u"C:\\"), u"");

  // std::nullopt stands for a chosen item that has no file-system path.
  shell().ChooseInBrowser(std::nullopt);
  EXPECT_EQ(BrowseForFolder(Owner, u"", u"C:\\"), u"");
  EXPECT_EQ(shell().LiveItemLists(), 0);
}

TEST_F(BrowseForFolderTest, TheCallbackSelectsOnlyWhenTheDialogIsInitialised) {
  const String folder = u"E:\\Data";
  // data carries the string's pointer as an integer, the way lParam arrives in the real callback.
  const std::intptr_t data = reinterpret_cast<std::intptr_t>(folder.c_str());
  constexpr std::uint32_t BFFM_SELCHANGED = 2;
  // A selection change must send nothing; only BFFM_INITIALIZED sends the selection.
  EXPECT_EQ(BrowseForFolderCallback(sim::SimShell::BrowseDialog, BFFM_SELCHANGED, 0, data), 0);
  EXPECT_TRUE(machine_.headlessWindows().SentMessages().empty());
  EXPECT_EQ(BrowseForFolderCallback(sim::SimShell::BrowseDialog, BFFM_INITIALIZED, 0, data), 0);
  EXPECT_EQ(machine_.headlessWindows().SentMessages().size(), 1u);
}

}  // namespace
