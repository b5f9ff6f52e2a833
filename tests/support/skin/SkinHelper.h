// The image helper DLL as the native tests see it: a stand-in registered on
// a simulated machine under the name the program loads it by, which decodes
// the real rendered skin with the DLL's own decoder. A picture of the
// program's "resource\" folder (beside the program as installed when the
// stand-in was registered) is read from the build's rendered skin, so
// controls built in a native test get the sizes and looks they get on
// Windows; any other path fails as a missing file does.
#pragma once

#include <vector>

#include "platform/Text.h"
#include "sim/SimMachine.h"

namespace skin {

// Registers the stand-in on `machine`; every load runs on the machine
// installed at that time, which must be this one.
void InstallSkinHelper(sim::SimMachine& machine);

// The skin files loaded since the stand-in was installed, relative to
// "resource\", in the order asked.
const std::vector<String>& LoadedSkinFiles();

}  // namespace skin
