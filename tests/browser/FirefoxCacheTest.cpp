/*
 * Tests for pointing the browser's disk cache at another folder through the
 * "browser.cache.disk.parent_directory" preference in the profile's prefs.js and user.js.
 * FindCacheDirValue scans the text the way a script reader would, skipping comments and other
 * strings, to find the value in force. SetFirefoxCacheDir replaces only that value's bytes in
 * every file that holds it, or appends a line to prefs.js when no file does. It writes through a
 * new file beside the old one, which then replaces it. ReadFirefoxCacheDir decodes the value back
 * into a folder, and the profile folder itself is chosen from profiles.ini.
 */
#include "browser/FirefoxCache.h"

#include <optional>

#include "browser/FirefoxProfile.h"
#include "platform/HandleOwner.h"
#include "platform/WindowsConstants.h"
#include "sim/SimMachineTest.h"
#include "system/OperationError.h"

namespace {

const String Firefox = u"C:\\Users\\Tunara\\AppData\\Roaming\\Mozilla\\Firefox\\";
const String Profile = Firefox + u"Profiles\\abc.default";
const String Prefs = Profile + u"\\prefs.js";
const String UserPrefs = Profile + u"\\user.js";
const String RamDiskFolder = u"R:\\ZtRamdiskRamdisk\\Opti\\Cache\\Firefox";
// The exact line a write appends or produces: each backslash in the folder doubled as a string
// escape, and the line ending in CRLF.
const std::string RamDiskLine =
    "user_pref(\"browser.cache.disk.parent_directory\", \"R:\\\\ZtRamdiskRamdisk\\\\Opti\\\\Cache\\\\Firefox\");\r\n";

// Expects a value that is already escaped, so callers write its backslashes doubled.
std::string PrefLine(const std::string& escapedValue) {
  return "user_pref(\"browser.cache.disk.parent_directory\", \"" + escapedValue + "\");\r\n";
}

class FirefoxCacheTest : public SimMachineTest {
 protected:
  void SetUp() override {
    // A single relative Profile0, with forward slashes that the code turns into backslashes in the
    // profile path.
    files().PutFile(Firefox + u"profiles.ini", "[Profile0]\r\nPath=Profiles/abc.default\r\n");
    files().MakeFolder(u"C:\\Users\\Tunara\\AppData\\Local");
  }
  sim::SimFileSystem& files() { return machine_.simFileSystem(); }
};

TEST_F(FirefoxCacheTest, TheValueIsFoundBetweenTheQuotesAfterTheKey) {
  struct Case {
    std::string text;
    size_t start;
    size_t length;
  };
  // start is one-based and 0 means no value. In a PrefLine, "user_pref(" takes 10 bytes, the
  // quoted key 37 and ", " 2, so the value's first byte is at position 51 after its opening quote,
  // or 52 with one leading byte. An empty value gives start 51 and length 0, which tells it apart
  // from a missing one. A key in other letter case does not match.
  const Case cases[] = {
      {PrefLine("D:\\\\Old"), 51, 7},
      {"x" + PrefLine("D:\\\\Old"), 52, 7},
      {PrefLine(""), 51, 0},
      {"user_pref(\"browser.cache.disk.parent_directory\",\"X\");", 50, 1},
      // Without the comma the string after the key is no value.
      {"\"browser.cache.disk.parent_directory\"\"X\"", 0, 0},
      {"user_pref(\"browser.cache.disk.parent_directory\", \"unclosed", 0, 0},
      {"user_pref(\"browser.cache.disk.parent_directory\"", 0, 0},
      {"user_pref(\"Browser.Cache.Disk.Parent_Directory\", \"D:\\\\Old\");", 0, 0},
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    CacheDirValue value = FindCacheDirValue(c.text);
    EXPECT_EQ(value.start, c.start) << c.text;
    EXPECT_EQ(value.length, c.length) << c.text;
  }
  // ExtractCacheDir undoes the doubled backslashes and decodes the UTF-8 bytes into the folder
  // string; an empty value gives an empty folder.
  EXPECT_EQ(ExtractCacheDir(PrefLine("D:\\\\Old\\\\Cache")), u"D:\\Old\\Cache");
  EXPECT_EQ(ExtractCacheDir(PrefLine("D:\\\\Caf\xC3\xA9")), u"D:\\Caf\u00E9");
  EXPECT_EQ(ExtractCacheDir(PrefLine("")), u"");
}

TEST_F(FirefoxCacheTest, TheValueInForceIsTheLastOutsideCommentsAndOtherStrings) {
  struct Case {
    const char* name;
    std::string text;
    std::optional<std::string> value;
  };
  const std::string commented = PrefLine("D:\\\\Commented");
  const std::string live = PrefLine("D:\\\\Live");
  const std::string key = "user_pref(\"browser.cache.disk.parent_directory\", ";
  // A block comment left open hides everything after it. A backslash escapes a quote but two
  // backslashes do not, so the value is read only up to an unescaped double quote. Strings in
  // single quotes are skipped like other strings, but a single-quoted value is not accepted. A
  // comment between the comma and the value is passed over.
  const Case cases[] = {
      {"line comment", "// " + commented, std::nullopt},
      {"block comment", "/* " + commented + " */", std::nullopt},
      {"block comment over lines", "/*\r\n" + commented + commented + "*/\r\n", std::nullopt},
      {"unclosed block comment", "/* draft\n" + live, std::nullopt},
      {"commented line first", "// " + commented + live, "D:\\\\Live"},
      {"commented line last", live + "  // " + commented, "D:\\\\Live"},
      {"block last", live + "/*\n" + commented + "*/\n", "D:\\\\Live"},
      {"later line wins", PrefLine("D:\\\\First") + live, "D:\\\\Live"},
      {"comment markers in a string", "user_pref(\"a\", \"http://x/*\");\n" + live, "D:\\\\Live"},
      {"escaped quote in a string", "user_pref(\"a\", \"\\\"// \");\n" + live, "D:\\\\Live"},
      {"single-quoted string", "user_pref('a', '\\'/*');\n" + live, "D:\\\\Live"},
      {"comment inside the call", key + "/* was E: */ \"D:\\\\Live\");", "D:\\\\Live"},
      {"escaped backslash before the quote", key + "\"D:\\\\Live\\\\\");", "D:\\\\Live\\\\"},
      {"escaped closing quote", key + "\"D:\\\\Live\\\");", std::nullopt},
      {"single-quoted value", key + "'D:\\\\Live');", std::nullopt},
  };
  for (const Case& c : cases) {
    CacheDirValue value = FindCacheDirValue(c.text);
    if (c.value) {
      ASSERT_GT(value.start, 0u) << c.name;
      // Since start is one-based, start - 1 is the value's index in the text; the ASSERT above
      // keeps a start of 0 from wrapping round.
      EXPECT_EQ(c.text.substr(value.start - 1, value.length), *c.value) << c.name;
    } else {
      EXPECT_EQ(value.start, 0u) << c.name;
      EXPECT_EQ(value.length, 0u) << c.name;
    }
  }
}

// Every byte outside the value stays as it was, including the NUL byte, the non-ASCII bytes, the
// LF-only line ends and the commented-out line. The replacement is the 7 bytes of the live value
// "D:\\\\Old" only, and the new file is not left behind.
TEST_F(FirefoxCacheTest, OnlyTheValueBytesChangeAndEveryOtherByteStays) {
  // Non-ASCII UTF-8, a NUL byte, a commented-out preference and LF-only
  // lines around the preference.
  std::string before = std::string("// caf\xC3\xA9\n") + '\0' + "x\n/* " + PrefLine("D:\\\\Was") + "*/\n" +
                       PrefLine("D:\\\\Old") + "user_pref(\"z\", \"\xE2\x82\xAC\");\n";
  files().PutFile(Prefs, before);
  SetFirefoxCacheDir(RamDiskFolder);

  std::string expected = before;
  expected.replace(expected.find("D:\\\\Old"), 7, "R:\\\\ZtRamdiskRamdisk\\\\Opti\\\\Cache\\\\Firefox");
  EXPECT_EQ(files().FileContents(Prefs), expected);
  EXPECT_EQ(ReadFirefoxCacheDir(), RamDiskFolder);
  EXPECT_FALSE(files().Exists(Prefs + u".tunara-new"));
}

TEST_F(FirefoxCacheTest, AMissingPreferenceIsAppendedToPrefsJsRightAfterItsLastByte) {
  files().PutFile(Prefs, "user_pref(\"a\", 1);");
  SetFirefoxCacheDir(RamDiskFolder);
  // The line is appended right after the last byte, with no line break added in front even though
  // the file does not end in one.
  EXPECT_EQ(files().FileContents(Prefs), "user_pref(\"a\", 1);" + RamDiskLine);

  // With an empty prefs.js and a user.js lacking the preference, the line goes to prefs.js and
  // user.js keeps its bytes.
  files().PutFile(Prefs, "");
  files().PutFile(UserPrefs, "// mine\r\n");
  SetFirefoxCacheDir(RamDiskFolder);
  EXPECT_EQ(files().FileContents(Prefs), RamDiskLine);
  EXPECT_EQ(files().FileContents(UserPrefs), "// mine\r\n");
}

TEST_F(FirefoxCacheTest, NoPreferenceFilesAtAllGivesAPrefsJsWithOnlyTheLine) {
  files().MakeFolder(Profile);
  EXPECT_EQ(ReadFirefoxCacheDir(), u"");
  SetFirefoxCacheDir(RamDiskFolder);
  // With no preference files at all, reading gives an empty string and writing creates only
  // prefs.js.
  EXPECT_EQ(files().FileContents(Prefs), RamDiskLine);
  EXPECT_FALSE(files().Exists(UserPrefs));
}

TEST_F(FirefoxCacheTest, EveryFileHoldingThePreferenceIsEditedSoUserJsCannotUndoTheMove) {
  struct Case {
    const char* name;
    std::string prefs;
    std::string userPrefs;
    std::string expectedPrefs;
    std::string expectedUserPrefs;
    String readBack;
  };
  const std::string old = PrefLine("D:\\\\Old");
  // Every file whose live value is found is edited, and a file without one is left alone. An empty
  // value still counts as a value and is replaced. The line is appended to prefs.js only when no
  // file holds a live value.
  const Case cases[] = {
      {"prefs.js only", "a;" + old, "b;", "a;" + RamDiskLine, "b;", RamDiskFolder},
      {"user.js only", "a;", "b;" + old, "a;", "b;" + RamDiskLine, RamDiskFolder},
      {"both", "a;" + old, old + "b;", "a;" + RamDiskLine, RamDiskLine + "b;", RamDiskFolder},
      {"an empty value in prefs.js", "a;" + PrefLine(""), "b;", "a;" + RamDiskLine, "b;", RamDiskFolder},
      {"an empty value in user.js", "a;", PrefLine("") + "b;", "a;", RamDiskLine + "b;", RamDiskFolder},
      // Editing the comment would change nothing Firefox reads.
      {"a commented-out line in user.js", "a;", "// " + old + "/*\n" + old + "*/\n", "a;" + RamDiskLine,
       "// " + old + "/*\n" + old + "*/\n", RamDiskFolder},
  };
  for (const Case& c : cases) {
    files().PutFile(Prefs, c.prefs);
    files().PutFile(UserPrefs, c.userPrefs);
    SetFirefoxCacheDir(RamDiskFolder);
    EXPECT_EQ(files().FileContents(Prefs), c.expectedPrefs) << c.name;
    EXPECT_EQ(files().FileContents(UserPrefs), c.expectedUserPrefs) << c.name;
    EXPECT_EQ(ReadFirefoxCacheDir(), c.readBack) << c.name;
  }
}

TEST_F(FirefoxCacheTest, ANonAsciiFolderIsStoredAsUtf8AndReadBackWhole) {
  files().PutFile(Prefs, PrefLine("D:\\\\Old"));
  String folder = u"D:\\Caf\u00E9\\\u65E5\u672C\\\U0001F600";
  // The last part of this folder lies outside the Basic Multilingual Plane, so it takes a
  // surrogate pair in the String and a four-byte sequence in the file; the read-back must still
  // match the whole folder.
  SetFirefoxCacheDir(folder);
  EXPECT_EQ(files().FileContents(Prefs), PrefLine("D:\\\\Caf\xC3\xA9\\\\\xE6\x97\xA5\xE6\x9C\xAC\\\\\xF0\x9F\x98\x80"));
  EXPECT_EQ(ReadFirefoxCacheDir(), folder);
}

TEST_F(FirefoxCacheTest, AReadOnlyPrefsJsIsReplacedAllTheSame) {
  files().PutFile(Prefs, PrefLine("D:\\\\Old"), FILE_ATTRIBUTE_READONLY);
  SetFirefoxCacheDir(RamDiskFolder);
  EXPECT_EQ(files().FileContents(Prefs), RamDiskLine);
  // A read-only prefs.js is still replaced, and the new file does not carry the read-only
  // attribute.
  EXPECT_EQ(files().GetFileAttributes(Prefs) & FILE_ATTRIBUTE_READONLY, 0u);
}

TEST_F(FirefoxCacheTest, AFileFirefoxHoldsOpenRaisesTheOpenErrorAndStaysUntouched) {
  files().PutFile(Prefs, "a;");
  files().PutFile(UserPrefs, PrefLine("D:\\\\Old"));
  platform::HandleOwner<FileHandle, FileHandle::Invalid> held([this](FileHandle h) { files().CloseHandle(h); });
  // user.js is held open with FILE_SHARE_READ only, so nothing else may write to it while the
  // handle lasts.
  files().CreateFile(UserPrefs, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING, 0, held.Receive());
  ASSERT_TRUE(held.IsValid());
  try {
    SetFirefoxCacheDir(RamDiskFolder);
    FAIL() << "no error";
  } catch (const OperationError& error) {
    // The message names the file that could not be opened, followed by the system's text for the
    // sharing failure.
    EXPECT_EQ(error.Message(), u"Cannot open file \"" + UserPrefs +
                                   u"\". The process cannot access the file because it is being used by another "
                                   u"process.");
  }
  // prefs.js stays "a;" and user.js keeps its old value; reading also throws while the handle is
  // held, and the handle is closed when the test ends.
  EXPECT_EQ(files().FileContents(Prefs), "a;");
  EXPECT_EQ(files().FileContents(UserPrefs), PrefLine("D:\\\\Old"));
  EXPECT_THROW(ReadFirefoxCacheDir(), OperationError);
}

TEST_F(FirefoxCacheTest, AFailedCreationKeepsTheOldFileWhole) {
  files().PutFile(Prefs, PrefLine("D:\\\\Old"));
  files().MakeFolder(Prefs + u".tunara-new");  // stands in the way of the new file
  try {
    // A folder with the new file's name makes its creation fail. The error names prefs.js, not the
    // new file, the old prefs.js keeps its bytes and no handle stays open.
    SetFirefoxCacheDir(RamDiskFolder);
    FAIL() << "no error";
  } catch (const OperationError& error) {
    EXPECT_EQ(error.Message(), u"Cannot create file \"" + Prefs + u"\". Access is denied.");
  }
  EXPECT_EQ(files().FileContents(Prefs), PrefLine("D:\\\\Old"));
  EXPECT_EQ(files().OpenHandleCount(), 0u);
}

TEST_F(FirefoxCacheTest, AMissingProfileFolderRaisesTheCreateError) {
  files().PutFile(Firefox + u"profiles.ini", "[Profile0]\r\nPath=Profiles/gone\r\n");
  // The profile's folder is missing, so prefs.js cannot be created and the create error is thrown.
  EXPECT_THROW(SetFirefoxCacheDir(RamDiskFolder), OperationError);
}

TEST_F(FirefoxCacheTest, TheProfileIsTheInstallationsDefaultThenTheMarkedOneThenProfile0) {
  const String local = u"C:\\Users\\Tunara\\AppData\\Local\\Mozilla\\Firefox\\";
  struct Case {
    const char* profiles;
    String profilePath;
    String prefs;
    String defaultCache;
  };
  // Cases in order: a lone Profile0; a profile marked Default=1 winning over a Profile0 listed
  // after it; an Install section's Default winning over both; a file with a byte-order mark,
  // lower-case names and an absolute path (IsRelative=0) used as it stands; and no profile at all,
  // which gives an empty path. A relative profile's default cache folder is the same path under
  // Local instead of Roaming.
  const Case cases[] = {
      {"[Profile0]\nPath=Profiles/abc.default\n", u"Profiles\\abc.default", Prefs, local + u"Profiles\\abc.default"},
      {"[General]\nStartWithLastProfile=1\n\n[Profile1]\nName=new\nIsRelative=1\nPath=Profiles/new.release\n"
       "Default=1\n\n[Profile0]\nName=old\nIsRelative=1\nPath=Profiles/abc.default\n",
       u"Profiles\\new.release", Firefox + u"Profiles\\new.release\\prefs.js", local + u"Profiles\\new.release"},
      {"[Profile1]\nPath=Profiles/new.release\nDefault=1\n[Profile0]\nPath=Profiles/abc.default\n"
       "[Install308046B0AF4A39CB]\nDefault=Profiles/inst.default-release\nLocked=1\n"
       "[Profile2]\nPath=Profiles/inst.default-release\nIsRelative=1\n",
       u"Profiles\\inst.default-release", Firefox + u"Profiles\\inst.default-release\\prefs.js",
       local + u"Profiles\\inst.default-release"},
      {"\xEF\xBB\xBF[profile0]\r\nisrelative=0\r\npath=D:\\Fx\\Mine\r\n", u"D:\\Fx\\Mine", u"D:\\Fx\\Mine\\prefs.js",
       u"D:\\Fx\\Mine"},
      {"[General]\nStartWithLastProfile=1\n", u"", Firefox + u"\\prefs.js", local},
  };
  for (const Case& c : cases) {
    files().PutFile(Firefox + u"profiles.ini", c.profiles);
    EXPECT_EQ(FirefoxProfilePath(), c.profilePath) << c.profiles;
    EXPECT_EQ(FirefoxPrefsPath(), c.prefs) << c.profiles;
    EXPECT_EQ(FirefoxDefaultCacheFolder(), c.defaultCache) << c.profiles;
  }
  // Without profiles.ini the profile path is empty and the preference files sit right under the
  // base folder; the path has a doubled backslash because that folder already ends in one.
  files().ShellDelete(Firefox + u"profiles.ini");
  EXPECT_EQ(FirefoxProfilePath(), u"");
  EXPECT_EQ(FirefoxUserPrefsPath(), Firefox + u"\\user.js");
}

TEST_F(FirefoxCacheTest, TheInstallationsProfileIsTheOneEdited) {
  files().PutFile(Firefox + u"profiles.ini",
                  "[Install1]\nDefault=Profiles/inst\n[Profile0]\nPath=Profiles/abc.default\n");
  files().PutFile(Prefs, PrefLine("D:\\\\Old"));
  files().MakeFolder(Firefox + u"Profiles\\inst");
  // The Install section's profile gets a new prefs.js holding only the line, while Profile0's
  // prefs.js keeps its old value.
  SetFirefoxCacheDir(RamDiskFolder);
  EXPECT_EQ(files().FileContents(Firefox + u"Profiles\\inst\\prefs.js"), RamDiskLine);
  EXPECT_EQ(files().FileContents(Prefs), PrefLine("D:\\\\Old"));
}

}  // namespace
