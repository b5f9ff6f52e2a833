// What the tests of the real settings pages share: the stand-in main window
// in the real skin, the program's English texts for the ids a test names,
// and a watcher that answers every message dialog as it opens (Enter unless
// a test queued another key) and records what it showed.
#pragma once

#include <deque>
#include <vector>

#include "pages/TestPages.h"
#include "shell/DialogFixture.h"
#include "shell/ProcessFlags.h"
#include "shell/SysMessage.h"
#include "shell/SysSummary.h"

class SettingsPageTest : public DialogTest {
 protected:
  struct Shown {
    String title;
    String message;
    String linkCaption;
    String linkTarget;
    bool withPicture = false;
  };

  SettingsPageTest() {
    application.CreateForm(form);
    form->Show();
    WatchDialogs();
  }
  ~SettingsPageTest() override {
    TheProcessFlags() = ProcessFlags{};
    frmSysSummary = nullptr;
  }

  // The summary dialog with a fresh list, as an Auto Optimization starts it.
  void StartSummary() {
    application.CreateForm(frmSysSummary);
    BeginSummaryRows();
  }
  // "function: status" of each summary row.
  std::vector<String> SummaryRows() {
    std::vector<String> rows;
    for (const auto& row : frmSysSummary->Rows) {
      rows.push_back(row->FunctionLabel->Caption() + u": " + row->StatusLabel->Caption());
    }
    return rows;
  }

  // English texts beside the program, in the language files' own format.
  void PutTexts(const std::string& lines) {
    machine.simFileSystem().PutFile(u"C:\\Program Files\\Tunara\\LangFiles\\English\\English.ini",
                                    "[Translations]\r\n" + lines);
  }
  void Click(TWinControl* control) { windows().ClickMouse(control->Handle(), 4, 4); }

  TestPageForm* form = nullptr;
  std::vector<Shown> dialogs;
  // Keys for the next dialogs, in order.
  std::deque<char16_t> answers;
  // Clicks the link of every guide dialog before answering it.
  bool followLinks = false;

  static constexpr char16_t Enter = u'\r';
  static constexpr char16_t Esc = u'\x1B';

 private:
  // Runs at every turn of a dialog's modal loop; only that loop turns while
  // a dialog is up, so the newest component is the dialog.
  void WatchDialogs() {
    windows().Post([this] {
      auto* dialog = dynamic_cast<TfrmSysMessage*>(application.Components(application.ComponentCount() - 1));
      if (dialog && dialog->Visible()) {
        dialogs.push_back({dialog->TitleLabel->Caption(), dialog->MessageLabel->Caption(),
                           dialog->LinkLabel->Caption(), dialog->LinkTarget, dialog->IconImage != nullptr});
        if (followLinks && dialog->IconImage) {
          windows().ClickMouse(dialog->Handle(), dialog->LinkLabel->Left() + 2, dialog->LinkLabel->Top() + 2);
        }
        const char16_t key = answers.empty() ? Enter : answers.front();
        if (!answers.empty()) answers.pop_front();
        windows().TypeCharacter(key);
      }
      WatchDialogs();
    });
  }
};
