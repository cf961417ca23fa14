// The language library: a usable file of the user's language replaces the
// program's texts; a missing, damaged or wrongly named one leaves the
// program's own; start-up's version check asks only when the build differs.
#include "core/platform.h"
#include "corrith/corrith.h"
#include "hestor/PProfile.h"
#include "kestrow/PStringResManager.h"
#include "shell/LanguageLibrary.h"
#include "shell/MessageTable.h"
#include "shell/Strings.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include "win32/windows.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>
#include <stdlib.h>

namespace fs = std::filesystem;
using platform::automation::expectMessageBox;
using platform::automation::shownMessageBoxes;

namespace {

struct LangDir : TempDir {
    PString str() const { return PString(path.string()); }
};

// The application as the holder sees it: home folder and program module.
struct OwnerApp : IConsoleApp {
    PString home;
    HINSTANCE program = reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x400000));
    PString getApplicationName() override { return "Tavik Brindlemar"; }
    void getHomeFolder(PString& f) override { f = home; }
    HINSTANCE getInstance() override { return program; }
};

LanguageResourceFile germanFile(PString version = "13.1.1.4155") {
    LanguageResourceFile f;
    f.fileVersion = version;
    f.strings = {{2, "Beschriftung"}, {1107, "Warnung!"}, {2078, "Sprach-DLL"}};
    return f;
}

void writeBytes(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

PString text(int id) { return getStringResManager()->get(id); }

}  // namespace

TEST(LanguageLibrary, OnlyLettersMakeALanguageCode) {
    for (const char* good : {"ENU", "deu", "Chs", "A", "ABCDEFGH"})
        EXPECT_TRUE(LanguageLibrary::isValidLanguageCode(good)) << good;
    for (const char* bad : {"", "..", "../DEU", "DE/U", "/etc/passwd", "DE1", "DE U", "DE\\U", "ABCDEFGHI", "D\xC9U"})
        EXPECT_FALSE(LanguageLibrary::isValidLanguageCode(bad)) << bad;
}

TEST(LanguageLibrary, LoadsTheFileOfTheLanguageOrKeepsTheProgramTexts) {
    struct Case {
        const char* what;
        const char* fileName;  // null: no file
        std::string bytes;
        const char* code;
        LanguageLibrary::LoadStatus status;
    };
    using S = LanguageLibrary::LoadStatus;
    std::string good = germanFile().encode();
    LanguageResourceFile later = germanFile();
    std::string laterFormat = later.encode();
    laterFormat[4] = 3;  // a format version this program does not know...
    uint32_t crc = LanguageResourceFile::checksum(laterFormat.data(), laterFormat.size() - 4);
    for (int i = 0; i < 4; ++i)
        laterFormat[laterFormat.size() - 4 + i] =
            static_cast<char>((crc >> (8 * i)) & 0xFF);  // ...with a fitting checksum
    const Case cases[] = {
        {"a good file", "QRD5DEU.res", good, "DEU", S::Loaded},
        {"a name in other letter case", "qrd5deu.res", good, "DEU", S::Loaded},
        {"a code in other letter case", "QRD5DEU.res", good, "deu", S::Loaded},
        {"no file", nullptr, "", "DEU", S::NotFound},
        {"another language's file only", "QRD5FRA.res", good, "DEU", S::NotFound},
        {"a file of another format version", "QRD5DEU.res", laterFormat, "DEU", S::Refused},
        {"a truncated file", "QRD5DEU.res", good.substr(0, good.size() / 2), "DEU", S::Refused},
        {"an empty file", "QRD5DEU.res", "", "DEU", S::Refused},
        {"the wrong extension", "QRD5DEU.dll", good, "DEU", S::NotFound},
    };
    for (const auto& c : cases) {
        platform::resetForTests();
        LangDir dir;
        if (c.fileName) writeBytes(dir.path / c.fileName, c.bytes);
        OwnerApp app;
        app.home = dir.str();
        LanguageLibrary lib(&app);
        lib.useProgramResources();
        installStringResources(lib);
        EXPECT_EQ(lib.loadLanguage(c.code), 1) << c.what << ": with an owner the load always succeeds";
        EXPECT_EQ(lib.getLoadStatus(), c.status) << c.what;
        bool loaded = c.status == S::Loaded;
        EXPECT_EQ(lib.getPath().isEmpty(), !loaded) << c.what;
        if (loaded) {
            EXPECT_TRUE(PString(lib.getPath()).endsWith(c.fileName)) << c.what;
            EXPECT_NE(lib.getResourceModule(), app.program) << c.what;
            EXPECT_EQ(lib.getVersion(), PString("13.1.1.4155")) << c.what;
        } else {
            EXPECT_EQ(lib.getResourceModule(), app.program) << c.what;
            EXPECT_TRUE(lib.getVersion().isEmpty()) << c.what;
        }
        // The language's text where it has one, the program's otherwise.
        EXPECT_EQ(text(2), PString(loaded ? "Beschriftung" : "Lettering")) << c.what;
        EXPECT_EQ(getStringResManager()->getGeneric(1), PString(loaded ? "Warnung!" : "Warning!")) << c.what;
        EXPECT_EQ(text(13), PString("Out of memory. Please contact technical support.")) << c.what;
    }
}

// A translated format whose conversions differ from the program's would read
// arguments that are not there: the program's own text is used for it.
TEST(LanguageLibrary, ATranslatedFormatWithOtherConversionsKeepsTheProgramsText) {
    platform::resetForTests();
    LangDir dir;
    LanguageResourceFile f = germanFile();
    f.strings[2124] = "Anzeige %s";          // the same conversion: taken
    f.strings[2125] = "Datei %d %s senden";  // one more, of another kind: refused
    f.strings[2127] = "Ende %n";             // a writing conversion: refused
    writeBytes(dir.path / "QRD5DEU.res", f.encode());
    OwnerApp app;
    app.home = dir.str();
    LanguageLibrary lib(&app);
    lib.useProgramResources();
    installStringResources(lib);
    ASSERT_EQ(lib.loadLanguage("DEU"), 1);
    ASSERT_EQ(lib.getLoadStatus(), LanguageLibrary::LoadStatus::Loaded);
    EXPECT_EQ(text(2124), PString("Anzeige %s"));
    EXPECT_EQ(text(2125), PString("Transfer file %s"));
    EXPECT_EQ(text(2127), PString("Quit Tavik Tessiwarp and run %s?"));
    EXPECT_EQ(text(2), PString("Beschriftung")) << "texts without conversions are the language's";
}

TEST(LanguageLibrary, ACodeNamingAnotherPathIsRefused) {
    // A usable file two levels up from the program folder, reachable through
    // a folder named like the prefix if the code were taken as a path.
    LangDir dir;
    fs::create_directories(dir.path / "prog" / "QRD5");
    ASSERT_TRUE(germanFile().write(PString((dir.path / "QRD5DEU.res").string())));
    OwnerApp app;
    app.home = PString((dir.path / "prog").string());
    for (const char* code : {"/../../QRD5DEU", "..", "/../QRD5DEU", ""}) {
        LanguageLibrary lib(&app);
        lib.useProgramResources();
        installStringResources(lib);
        EXPECT_EQ(lib.loadLanguage(code), 1) << code;
        EXPECT_EQ(lib.getLoadStatus(), LanguageLibrary::LoadStatus::BadCode) << code;
        EXPECT_TRUE(lib.getPath().isEmpty()) << code;
        EXPECT_EQ(lib.getResourceModule(), app.program) << code;
        EXPECT_EQ(text(2), PString("Lettering")) << code;
    }
}

TEST(LanguageLibrary, WithoutAnOwnerAMissingFileLeavesNoModule) {
    LangDir dir;
    LanguageLibrary lib(nullptr);
    EXPECT_EQ(lib.useProgramResources(), 0);
    EXPECT_EQ(lib.load(dir.str(), "ENG"), LanguageLibrary::LoadStatus::NotFound);
    EXPECT_EQ(lib.getResourceModule(), nullptr);
    EXPECT_TRUE(lib.getPath().isEmpty());
    // Found in the given folder without an owner.
    ASSERT_TRUE(germanFile().write(PString((dir.path / "QRD5DEU.res").string())));
    EXPECT_EQ(lib.load(dir.str(), "DEU"), LanguageLibrary::LoadStatus::Loaded);
    EXPECT_NE(lib.getResourceModule(), nullptr);
    // A folder ending the Windows way.
    EXPECT_EQ(lib.load(dir.str() + "\\", "DEU"), LanguageLibrary::LoadStatus::Loaded);
}

TEST(LanguageLibrary, TheResourceInstanceFallsBackToTheProgramModule) {
    HINSTANCE program = reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x400000));
    HINSTANCE language = reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x10000000));
    HINSTANCE minusOne = reinterpret_cast<HINSTANCE>(static_cast<intptr_t>(-1));
    EXPECT_EQ(LanguageLibrary::resolveResourceInstance(language, program), language);
    EXPECT_EQ(LanguageLibrary::resolveResourceInstance(nullptr, program), program);
    EXPECT_EQ(LanguageLibrary::resolveResourceInstance(minusOne, program), program);
}

TEST(LanguageLibrary, TheInstalledTextsFollowLoadsReleasesAndTheHolderItself) {
    LangDir dir;
    ASSERT_TRUE(germanFile().write(PString((dir.path / "QRD5DEU.res").string())));
    OwnerApp app;
    app.home = dir.str();
    {
        LanguageLibrary lib(&app);
        lib.useProgramResources();
        installStringResources(lib);  // once, before the language is known
        EXPECT_EQ(text(2), PString("Lettering"));
        lib.loadLanguage("DEU");
        EXPECT_EQ(text(2), PString("Beschriftung"));
        HINSTANCE german = lib.getResourceModule();
        // Loading another (missing) language drops the first.
        lib.loadLanguage("FRA");
        EXPECT_EQ(text(2), PString("Lettering"));
        EXPECT_TRUE(lib.getPath().isEmpty());
        lib.loadLanguage("DEU");
        EXPECT_EQ(text(2), PString("Beschriftung"));
        // Choosing the program's resources again.
        lib.useProgramResources();
        EXPECT_EQ(text(2), PString("Lettering"));
        lib.loadLanguage("DEU");
        german = lib.getResourceModule();
        lib.release();
        EXPECT_EQ(text(2), PString("Lettering"));
        EXPECT_TRUE(lib.getPath().isEmpty());
        EXPECT_NE(lib.getResourceModule(), german) << "no handle of a released file";
        lib.loadLanguage("DEU");  // the owner is forgotten: the current folder is searched
        EXPECT_EQ(lib.getLoadStatus(), LanguageLibrary::LoadStatus::NotFound);
        lib.load(dir.str(), "DEU");
        EXPECT_EQ(text(2), PString("Beschriftung"));
    }
    // The holder is gone; the manager answers the program's texts.
    EXPECT_EQ(text(2), PString("Lettering"));
}

TEST(LanguageLibrary, AFileTooLargeIsRefusedUnread) {
    LangDir dir;
    {
        std::ofstream big(dir.path / "QRD5DEU.res", std::ios::binary);
        big.seekp(static_cast<std::streamoff>(LanguageResourceFile::kMaxFileBytes) + 10);
        big.put('x');
    }
    LanguageLibrary lib(nullptr);
    EXPECT_EQ(lib.load(dir.str(), "DEU"), LanguageLibrary::LoadStatus::Refused);
    // A folder of the file's name is no file.
    fs::remove(dir.path / "QRD5DEU.res");
    fs::create_directory(dir.path / "QRD5DEU.res");
    EXPECT_EQ(lib.load(dir.str(), "DEU"), LanguageLibrary::LoadStatus::NotFound);
}

// ---- the version check of start-up ----

TEST(LanguageVersion, BuildNumberIsTheNumberAfterTheLastDot) {
    struct Case {
        const char* text;
        int build;
    };
    const Case cases[] = {{"13.1.1.4155", 4155}, {"4155", 4155}, {"1.2.3.0", 0},         {"13.1.1.", -1},
                          {"13.1.1.41x", -1},    {"", -1},       {"13.1.1. 4155 ", 4155}};
    for (const auto& c : cases) EXPECT_EQ(versionBuildNumber(c.text), c.build) << c.text;
}

TEST(LanguageVersion, AsksOnlyWhenTheBuildDiffersAndRemembersNo) {
    enum Stored { Absent = -1 };
    struct Case {
        const char* what;
        const char* fileVersion;
        int stored;  // Absent or the value of "CheckLanguageVersion"
        int answer;  // 0: no question expected
        LanguageVersionCheck result;
        int storedAfter;
    };
    using R = LanguageVersionCheck;
    const Case cases[] = {
        {"same build", "13.1.1.4155", Absent, 0, R::UpToDate, Absent},
        {"same build without dots", "4155", Absent, 0, R::UpToDate, Absent},
        {"other build, remind", "13.1.1.4100", Absent, IDYES, R::RemindAgain, Absent},
        {"other build, stop reminding", "13.1.1.4100", Absent, IDNO, R::StopReminding, 0},
        {"other build, check switched off", "13.1.1.4100", 0, 0, R::CheckOff, 0},
        {"other build, odd value, remind", "13.1.1.4100", 7, IDYES, R::RemindAgain, 1},
        {"other build, 1 stored, remind", "13.1.1.4100", 1, IDYES, R::RemindAgain, 1},
        {"a build that is no number", "13.1.1.beta", Absent, IDYES, R::RemindAgain, Absent},
        {"no version in the file", "", Absent, 0, R::NoVersionInfo, Absent},
    };
    for (const auto& c : cases) {
        platform::resetForTests();
        LangDir dir;
        ASSERT_TRUE(germanFile(c.fileVersion).write(PString((dir.path / "QRD5DEU.res").string())));
        OwnerApp app;
        app.home = dir.str();
        LanguageLibrary lib(&app);
        lib.useProgramResources();
        installStringResources(lib);
        ASSERT_EQ(lib.loadLanguage("DEU"), 1);
        ASSERT_EQ(lib.getLoadStatus(), LanguageLibrary::LoadStatus::Loaded) << c.what;
        PProfile config(PString((dir.path / "qrdcfg.ini").string()));
        if (c.stored != Absent) config.setIntVal("SupportingDLL", "CheckLanguageVersion", c.stored);
        if (c.answer) expectMessageBox("", c.answer);
        int hidden = 0;
        EXPECT_EQ(checkLanguageVersion(lib, config, [&] { ++hidden; }), c.result) << c.what;
        EXPECT_EQ(hidden, c.answer ? 1 : 0) << c.what << ": the splash goes before the question";
        ASSERT_EQ(shownMessageBoxes().size(), c.answer ? 1u : 0u) << c.what;
        if (c.answer) {
            const auto& box = shownMessageBoxes()[0];
            EXPECT_EQ(box.caption, "Sprach-DLL") << c.what << ": the caption comes from the language file";
            EXPECT_EQ(box.text, "Your language DLL could be out of date.\r\nWould you like to be reminded next time?")
                << c.what;
            EXPECT_EQ(box.type & 0xF, static_cast<UINT>(MB_YESNO)) << c.what;
        }
        if (c.storedAfter == Absent)
            EXPECT_FALSE(config.hasKey("SupportingDLL", "CheckLanguageVersion")) << c.what;
        else
            EXPECT_EQ(config.getIntVal("SupportingDLL", "CheckLanguageVersion", -99), c.storedAfter) << c.what;
    }
}

TEST(LanguageVersion, NoAtOneStartKeepsTheQuestionAwayAtTheNext) {
    LangDir dir;
    ASSERT_TRUE(germanFile("13.1.1.4000").write(PString((dir.path / "QRD5DEU.res").string())));
    OwnerApp app;
    app.home = dir.str();
    PProfile config(PString((dir.path / "qrdcfg.ini").string()));
    {
        LanguageLibrary lib(&app);
        lib.loadLanguage("DEU");
        expectMessageBox("", IDNO);
        EXPECT_EQ(checkLanguageVersion(lib, config), LanguageVersionCheck::StopReminding);
    }
    LanguageLibrary again(&app);
    again.loadLanguage("DEU");
    EXPECT_EQ(checkLanguageVersion(again, config), LanguageVersionCheck::CheckOff);
}

TEST(LanguageVersion, TheProgramsOwnResourcesAreNotChecked) {
    LangDir dir;
    OwnerApp app;
    app.home = dir.str();
    LanguageLibrary lib(&app);
    lib.useProgramResources();
    lib.loadLanguage("ENG");  // no file for English
    PProfile config(PString((dir.path / "qrdcfg.ini").string()));
    int hidden = 0;
    EXPECT_EQ(checkLanguageVersion(lib, config, [&] { ++hidden; }), LanguageVersionCheck::NotChecked);
    EXPECT_EQ(hidden, 0);
    EXPECT_TRUE(shownMessageBoxes().empty());
}

namespace {
const DialogItem kLangDialogItems[] = {
    {WC_STATIC, 100, "Language:", WS_VISIBLE, 5, 5, 60, 10},
    {WC_BUTTON, IDOK, "OK", WS_VISIBLE, 5, 20, 40, 14},
};
INT_PTR quietDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// The caption and first control's text of a dialog made from the template.
std::pair<std::string, std::string> dialogTexts() {
    HWND dlg = CreateDialogParam(nullptr, "LANGTESTDLG", nullptr, quietDialogProc, 0);
    if (!dlg) return {};
    char caption[64] = {}, label[64] = {};
    GetWindowText(dlg, caption, sizeof caption);
    GetWindowText(GetDlgItem(dlg, 100), label, sizeof label);
    DestroyWindow(dlg);
    return {caption, label};
}
}  // namespace

TEST(LanguageLibrary, DialogsMadeFromTemplatesTakeTheLoadedFilesTexts) {
    platform::resetForTests();
    platform::resources::addTestDialogTemplate(
        "LANGTESTDLG", DialogTemplate{WS_POPUP, "General", "MS Sans Serif", 8, 0, 0, 100, 50, kLangDialogItems, 2});
    LangDir dir;
    LanguageResourceFile f = germanFile();
    f.dialogTexts = {{{"LANGTESTDLG", LanguageResourceFile::kCaption}, "Allgemein"},
                     {{"LANGTESTDLG", 100}, "Sprache:"},
                     {{"LANGTESTDLG", 4242}, "Kein Feld"}};  // the template has no such control
    ASSERT_TRUE(f.write(PString((dir.path / "QRD5DEU.res").string())));
    ASSERT_TRUE(germanFile().write(PString((dir.path / "QRD5FRA.res").string())));
    OwnerApp app;
    app.home = dir.str();
    LanguageLibrary lib(&app);
    lib.useProgramResources();
    installStringResources(lib);
    EXPECT_EQ(dialogTexts(), std::make_pair(std::string("General"), std::string("Language:")));
    ASSERT_EQ(lib.loadLanguage("DEU"), 1);
    EXPECT_EQ(dialogTexts(), std::make_pair(std::string("Allgemein"), std::string("Sprache:")));
    // A file without dialog texts leaves the template's own.
    ASSERT_EQ(lib.loadLanguage("FRA"), 1);
    EXPECT_EQ(dialogTexts(), std::make_pair(std::string("General"), std::string("Language:")));
}
