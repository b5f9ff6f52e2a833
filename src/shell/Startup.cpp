#include "shell/Startup.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "framework/Application.h"
#include "platform/Machine.h"
#include "platform/WindowsConstants.h"
#include "shell/MainWindow.h"
#include "shell/OptimizedMarker.h"
#include "shell/ProcessFlags.h"
#include "shell/SingleInstance.h"
#include "shell/StateReport.h"
#include "shell/SysMessage.h"
#include "shell/SysSummary.h"
#include "system/ExecutableFolder.h"
#include "system/TextFile.h"

namespace {

String MessageOf(const std::exception_ptr& exception) {
  try {
    std::rethrow_exception(exception);
  } catch (const std::exception& error) {
    return TextFromUtf8(error.what());
  } catch (...) {
    return u"unknown error";
  }
}

// Beside the program; empty without a known folder, so that nothing lands
// in whatever the current folder is.
String LogPath() {
  const String folder = ExecutableFolder();
  return folder.empty() ? String() : folder + DefaultRunLogName;
}

// One line per failure, UTF-8, replacing an earlier log.
void WriteFailureLog(const std::vector<String>& failures) {
  const String path = LogPath();
  if (path.empty()) return;
  std::string text;
  for (const String& failure : failures) text += TextToUtf8(failure) + "\r\n";
  WriteTextFile(path, text);
}

}  // namespace

// Every settings page back to the Windows defaults, each on its own: one
// that fails is written down and the next one still runs. No window shows.
int RestoreDefaultsSilently(TfrmTunara& mainWindow) {
  std::vector<String> failures;
  for (TUiBase* page : mainWindow.SettingsPages()) {
    try {
      page->RestoreDefaults();
    } catch (...) {
      failures.push_back(page->DescriptionLabel->Caption() + u": " + MessageOf(std::current_exception()));
    }
  }
  // Whatever the pages left, the machine is no longer as an Auto
  // Optimization made it; the next start offers Optimize again.
  SetOptimizedMarker(false);
  if (failures.empty()) {
    // A log left by an earlier run would tell of failures that are mended.
    if (!LogPath().empty()) platform::TheMachine().fileSystem().DeleteFile(LogPath());
    return 0;
  }
  WriteFailureLog(failures);
  return 1;
}

int RunTunara(std::u16string_view commandLine) {
  // A report only reads, so it runs beside a shown program as well.
  if (const std::optional<String> reportFile = ReportFileFromCommandLine(commandLine)) {
    return WriteStateReport(*reportFile);
  }
  SingleInstance instance;
  if (instance.AnotherIsRunning()) return 0;
  ApplyCommandLineSwitches(commandLine);
  const bool silent = TheProcessFlags().SilentDefaultRun;

  TApplication application;
  // The forms die with the application; nothing may reach them after.
  struct FormsGone {
    ~FormsGone() {
      frmTunara = nullptr;
      frmSysMessage = nullptr;
      frmSysSummary = nullptr;
    }
  } formsGone;
  try {
    application.Initialize();
    application.SetTitle(u"Vexa SSD Brisko");
    application.CreateForm(frmTunara);
    application.CreateForm(frmSysMessage);
    application.CreateForm(frmSysSummary);
    if (silent) return RestoreDefaultsSilently(*frmTunara);
    application.Run();
  } catch (...) {
    if (silent) {
      WriteFailureLog({MessageOf(std::current_exception())});
      return 1;
    }
    application.HandleException(std::current_exception());
  }
  return 0;
}
