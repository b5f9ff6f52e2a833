#include "skin/SkinHelper.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "imagehelper/AdjustedPng.h"
#include "imagehelper/ImageAttr.h"
#include "platform/Machine.h"

namespace skin {
namespace {

// The program's folder when the stand-in was installed: the skin lies there
// and nowhere else, so a test that moves the program finds no pictures.
String installedFolder;
std::vector<String> loadedFiles;

std::string LowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// The host path of a file under the program's "resource\" folder, or empty
// for any other path. Windows compares the folder without case.
std::string HostPathOf(const String& path) {
  const String folder = installedFolder + u"resource\\";
  if (path.size() <= folder.size()) return {};
  for (std::size_t i = 0; i < folder.size(); ++i) {
    auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
    if (lower(path[i]) != lower(folder[i])) return {};
  }
  loadedFiles.push_back(path.substr(folder.size()));
  // Windows finds "tab\tab-n.png" in the folder TAB: each name is looked
  // up without case, as there.
  std::filesystem::path host = TUNARA_SKIN_FOLDER;
  std::string name;
  for (std::size_t i = folder.size(); i <= path.size(); ++i) {
    if (i < path.size() && path[i] != u'\\') {
      if (path[i] > 0x7F) return {};  // the skin's names are plain ASCII
      name += static_cast<char>(path[i]);
      continue;
    }
    std::error_code error;
    bool found = false;
    for (const auto& entry : std::filesystem::directory_iterator(host, error)) {
      if (LowerAscii(entry.path().filename().string()) == LowerAscii(name)) {
        host = entry.path();
        found = true;
        break;
      }
    }
    if (!found) return {};
    name.clear();
  }
  return host.string();
}

int STDCALL LoadFromFile(const char16_t* path, HBitmap* bitmap, const ImageAttr* attr) {
  *bitmap = HBitmap::Null;
  const std::string host = HostPathOf(path);
  if (host.empty()) return 0;
  std::ifstream file(host, std::ios::binary);
  if (!file) return 0;
  std::vector<std::uint8_t> data{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  TBitmap image;
  if (!DecodeAdjustedPng(data.data(), data.size(), *attr, image)) return 0;
  std::vector<std::uint8_t> pixels;
  pixels.reserve(static_cast<std::size_t>(image.Width()) * image.Height() * 4);
  for (int y = 0; y < image.Height(); ++y) {
    const std::uint8_t* row = image.ScanLine(y);
    pixels.insert(pixels.end(), row, row + image.Width() * 4);
  }
  auto& machine = static_cast<sim::SimMachine&>(platform::TheMachine());
  *bitmap = machine.simBitmaps().AddBitmap(image.Width(), image.Height(), std::move(pixels));
  return 1;
}

int STDCALL ChangeImageAttr(HBitmap, const ImageAttr*) { return 1; }
void STDCALL Destroy() {}

template <typename Function>
platform::ExportedFunction Export(Function function) {
  return reinterpret_cast<platform::ExportedFunction>(function);
}

}  // namespace

void InstallSkinHelper(sim::SimMachine& machine) {
  const String& program = machine.simSystem().ModulePath();
  installedFolder = program.substr(0, program.rfind(u'\\') + 1);
  loadedFiles.clear();
  machine.simModules().AddModule(installedFolder + u".\\ImageHelper.dll",
                                 {{"ChangeImageAttr_LoadFromFile", Export(&LoadFromFile)},
                                  {"ChangeImageAttr", Export(&ChangeImageAttr)},
                                  {"ImageHelper_Destroy", Export(&Destroy)}});
}

const std::vector<String>& LoadedSkinFiles() { return loadedFiles; }

}  // namespace skin
