// What the dialog tests share: the real skin, a user32 that exports
// UpdateLayeredWindow and its Indirect form (so the dialogs push their images), and a shown main
// window that owns them and waits while they are up.
#pragma once

#include "framework/Form.h"
#include "framework/FrameworkFixture.h"
#include "skin/SkinHelper.h"

class DialogTest : public FrameworkTest {
 protected:
  DialogTest() {
    skin::InstallSkinHelper(machine);
    machine.simModules().AddModule(u"user32.dll", {{"UpdateLayeredWindow", &UpdateLayeredWindowStandIn},
                                                   {"UpdateLayeredWindowIndirect", &UpdateLayeredWindowStandIn}});
    application.CreateForm(mainForm);
    mainForm->SetBounds(0, 0, 780, 620);
    mainForm->Show();
  }

  TForm* mainForm = nullptr;

 private:
  static void UpdateLayeredWindowStandIn() {}
};
