// A stand-in for the main window and two small pages built on it, so the
// page framework is exercised, looked at and clicked before the real window
// and pages exist. The form composes its layered window the way the main
// window does: the backdrop in its page look, and every visible child
// painted over it after each paint of a skinned control.
#pragma once

#include <memory>
#include <vector>

#include "framework/Form.h"
#include "gui/util/LayeredComposition.h"
#include "gui/util/LayeredWindow.h"
#include "ui/pages/PageHost.h"
#include "ui/pages/UiBase.h"
#include "ui/pages/UiButtonItem.h"
#include "ui/pages/UiChangeDir.h"
#include "ui/pages/UiCheckLabelItem.h"
#include "ui/pages/UiOnOffItem.h"
#include "ui/pages/UiOnOffItemWithList.h"

class TestPageForm : public TForm, public PageHost {
 public:
  explicit TestPageForm(TComponent* owner);

  TForm& PageOwner() override { return *this; }
  const TBitmap* BackgroundPicture() override { return &background; }
  HWnd WindowHandle() override { return Handle(); }
  void RecomposeWindow() override;

  TBitmap background;
  gs::TPerPixelLayeredWindowMaker maker;
  gs::LayeredComposition composition;
  int compositions = 0;
};

// What the test pages read when they are shown: the machine's settings.
struct TestSettings {
  bool switchOn = true;
  bool listOn = true;
  std::vector<String> rows;
  std::vector<bool> rowsTicked;
  bool extraTicked = false;
  bool ticked = false;
  String folder = u"C:\\Windows\\Temp";
  int applied = 0;
};

// An on/off row, an on/off row with a list, and a tick row.
class TestSwitchPage : public TUiBase {
 public:
  TestSwitchPage(PageHost& host, TestSettings& settings);

  void ShowPage(bool visible) override;
  bool HasPendingChanges() override;
  void RestoreDefaults() override;

  std::unique_ptr<TUiOnOffItem> OnOff;
  std::unique_ptr<TUiOnOffItemWithList> WithList;
  std::unique_ptr<TUiCheckLabelItem> Tick;

 private:
  void ReadSettings();
  void Apply();
  void SwitchClick(TObject* sender);
  void ItemClick(TObject*) { UpdateApplyButton(); }
  void OnOffDefaultClick(TObject*);
  void WithListDefaultClick(TObject*);

  TestSettings& settings_;
};

// A change-folder row and an action row.
class TestFolderPage : public TUiBase {
 public:
  TestFolderPage(PageHost& host, TestSettings& settings);

  void ShowPage(bool visible) override;
  bool HasPendingChanges() override;

  std::unique_ptr<TUiChangeDir> Folder;
  std::unique_ptr<TUiButtonItem> Action;
  int actions = 0;

 private:
  TestSettings& settings_;
};
