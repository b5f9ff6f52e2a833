// How GetPrivateProfileStringA reads INI files, pinned against Wine so the
// simulation reads language files the same way.
#include <cstring>

#include "contract/MachineContractFixture.h"

namespace {

// Holds a comment line, blanks around a key and its value, a key given twice, a section name with
// blanks inside its brackets, quoted and half-quoted values, an empty value and a byte above 0x7F.
const char Fixture[] =
    "; language index\r\n"
    "[Languages]\r\n"
    "0409=English\r\n"
    "  07 =   Deutsch   \r\n"
    "0407=Erste\r\n"
    "0407=Zweite\r\n"
    "[ Translations ]\r\n"
    "Quoted=\"  spaced  \"\r\n"
    "Half=\"open\r\n"
    "Empty=\r\n"
    "Latin=Caf\xE9\r\n";

class ProfileContract : public MachineContractFixture {
 protected:
  // The fixture is written through the file port. The path is converted through the machine's code
  // page because the profile calls take ANSI paths.
  void SetUp() override {
    MachineContractFixture::SetUp();
    path_ = At(u"fixture.ini");
    Write(path_, Fixture);
    ansiPath_ = machine().codePage().TextToAnsi(path_);
  }
  void TearDown() override {
    // Calls with section, key and value all null, which makes Win32 flush its cached copy of the
    // file, so the next test reads its own fixture afresh.
    machine().profiles().WritePrivateProfileString(nullptr, nullptr, nullptr, ansiPath_);
    MachineContractFixture::TearDown();
  }

  // count is what the call returned; text is the buffer's first `size` bytes, zeros included.
  struct Reply {
    std::uint32_t count;
    std::string text;  // the whole buffer
  };
  Reply Get(const char* section, const char* key, const char* defaultValue, std::uint32_t size,
            const AnsiString* path = nullptr) {
    // The buffer is prefilled with '#' so that a byte the call never wrote shows up as '#' in the
    // text.
    std::string buffer(size + 4, '#');
    std::uint32_t count = machine().profiles().GetPrivateProfileString(section, key, defaultValue, buffer.data(),
                                                                       size, path ? *path : ansiPath_);
    return {count, buffer.substr(0, size)};
  }
  // Reads into 128 bytes and keeps the first count characters, with "none" as the default.
  std::string Value(const char* section, const char* key, const char* defaultValue = "none") {
    Reply reply = Get(section, key, defaultValue, 128);
    return reply.text.substr(0, reply.count);
  }

  String path_;
  AnsiString ansiPath_;
};

TEST_F(ProfileContract, NamesIgnoreCaseAndBlanksAroundNamesAndValuesGo) {
  EXPECT_EQ(Value("languages", "0409"), "English");
  // The line "  07 =   Deutsch   " matches key "07" and yields "Deutsch" with no blanks.
  EXPECT_EQ(Value("LANGUAGES", "07"), "Deutsch");
  EXPECT_EQ(Value("translations", "latin"), "Caf\xE9");
  EXPECT_EQ(Value("Translations", "Empty"), "");
  // Of the two lines for 0407, the first one wins.
  EXPECT_EQ(Value("Languages", "0407"), "Erste");
}

TEST_F(ProfileContract, EnclosingQuotesGoButALoneQuoteStays) {
  EXPECT_EQ(Value("Translations", "Quoted"), "  spaced  ");
  EXPECT_EQ(Value("Translations", "Half"), "\"open");
}

TEST_F(ProfileContract, MissingKeysSectionsAndFilesGiveTheDefaultWithoutTrailingBlanks) {
  EXPECT_EQ(Value("Languages", "0C0A"), "none");
  EXPECT_EQ(Value("Nowhere", "0409", "Error 737"), "Error 737");
  // The default loses its trailing blanks, just as a value read from the file would.
  EXPECT_EQ(Value("Languages", "0C0A", "fallback   "), "fallback");
  AnsiString missing = ansiPath_ + ".missing";
  Reply reply = Get("Languages", "0409", "Error 737", 128, &missing);
  // For a missing file the default is still copied: count is 9, the length of "Error 737".
  EXPECT_EQ(reply.count, 9u);
  EXPECT_EQ(reply.text.substr(0, 9), "Error 737");
}

TEST_F(ProfileContract, AValueThatDoesNotFitIsCutToTheBufferLessOne) {
  // Five bytes hold four characters and the zero, so count is 4. With 8 bytes, "English" (7) and
  // its zero fit exactly and count is 7.
  Reply cut = Get("Languages", "0409", "", 5);
  EXPECT_EQ(cut.count, 4u);
  EXPECT_EQ(cut.text, std::string("Engl\0", 5));
  Reply exact = Get("Languages", "0409", "", 8);
  EXPECT_EQ(exact.count, 7u);
  EXPECT_EQ(exact.text, std::string("English\0", 8));
  Reply roomy = Get("Languages", "0409", "", 9);
  EXPECT_EQ(roomy.count, 7u);
}

TEST_F(ProfileContract, NameListsEndInTwoZerosAndAreCutToTheBufferLessTwo) {
  // "Languages" (9) + zero + "Translations" (12) + zero = 23. The closing extra zero is not
  // counted, and the blanks inside "[ Translations ]" are gone.
  Reply sections = Get(nullptr, nullptr, "", 64);
  EXPECT_EQ(sections.count, 23u);
  EXPECT_EQ(sections.text.substr(0, 24), std::string("Languages\0Translations\0\0", 24));

  // With 10 bytes there is room for 10 - 2 = 8 characters: "Language", its zero, and the list's
  // final zero.
  Reply cut = Get(nullptr, nullptr, "", 10);
  EXPECT_EQ(cut.count, 8u);
  EXPECT_EQ(cut.text.substr(0, 9), std::string("Language\0", 9));

  // Keys come in file order: 6 + 1 + 4 + 1 + 5 + 1 + 5 + 1 = 24 bytes.
  Reply keys = Get("Translations", nullptr, "", 64);
  EXPECT_EQ(keys.text.substr(0, keys.count), std::string("Quoted\0Half\0Empty\0Latin\0", 24));
}

}  // namespace
