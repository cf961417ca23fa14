// Bad files where the program keeps its settings: the real program starts
// and ends on each, says so once, and leaves every file as it was. A root
// run starts the program as the test user, so that a file can be unreadable
// to it and another user's.
#include "corvane/PHotTable.h"
#include "real_program.h"
#include "testing/platform/BadFiles.h"
#include <gtest/gtest.h>

namespace {

using namespace realprogram;

// Gives the folder and everything in it to the user (when this run can).
void giveTo(const fs::path& folder, uid_t user) {
    if (geteuid() != 0 || user == 0) return;
    (void)!lchown(folder.c_str(), user, user);
    for (auto& e : fs::recursive_directory_iterator(folder)) (void)!lchown(e.path().c_str(), user, user);
}

size_t occurrences(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(StartupBadFiles, EachIsLeftAsItWasAndTheProgramStartsAndEnds) {
    const uid_t runAs = geteuid() == 0 ? badfiles::kTestUser : geteuid();
    ProgramCopy program;
    const fs::path root = program.dir.path, data = program.data(), run = root / "run", kept = root / "kept";
    fs::create_directories(run);
    const std::string goodConfig = readText(root / "Config.ini");
    giveTo(root, runAs);
    Start start;
    start.env = {"PLATFORM_SNAPSHOT=" + (run / "shot.png").string(), "XDG_RUNTIME_DIR=" + run.string(), "DISPLAY="};
    start.errFile = (root / "err.txt").string();
    start.runAs = runAs;
    // A first start lays down the files a user has.
    ASSERT_EQ(wait(spawn(program.exe(), start)), MainApp::kExitOk) << readText(start.errFile);
    ASSERT_TRUE(fs::exists(data / "qrdhky.xml"));
    // Settings of the user's own, which a write from defaults would lose.
    std::string config = readText(data / "qrdcfg.ini");
    size_t density = config.find("DesignDensity=");
    ASSERT_NE(density, std::string::npos) << config;
    config.insert(density + 14, "5");
    badfiles::writeBytes(data / "qrdcfg.ini", config + "\r\n[Mine]\r\nkeep=me\r\n");
    badfiles::writeBytes(data / "qrdhky.xml", "<?xml version=\"1.0\"?>\n<hotkeys xmlns=\"" +
                                                  std::string(PHotTable::kNamespaceURI) +
                                                  "\"><styles><style id=\"1090\">Ghost</style></styles></hotkeys>\n");
    fs::copy(data, kept, fs::copy_options::recursive);
    const std::string goodKeys = readText(data / "qrdhky.xml");

    struct Target {
        fs::path file;
        std::vector<badfiles::BadFile> bad;
    };
    std::vector<Target> targets = {
        {data / "qrdcfg.ini",
         {{"a 10 MiB line", badfiles::Kind::Content,
           readText(kept / "qrdcfg.ini") + "; " + std::string(10u << 20, '-') + "\r\n"},
          {"over the size bound", badfiles::Kind::Content,
           readText(kept / "qrdcfg.ini") + std::string((16u << 20) + 1, ';')}}},
        {data / "qrdhky.xml",
         {{"cut short", badfiles::Kind::Content, goodKeys.substr(0, goodKeys.size() / 2)},
          {"not XML", badfiles::Kind::Content, "Ctrl+B = Fill\n"},
          {"over the size bound", badfiles::Kind::Content, goodKeys + std::string((16u << 20) + 1, ' ')}}},
        {root / "Config.ini", {}},
    };
    for (auto& t : targets) {
        auto special = badfiles::specialFiles(t.file.filename() == "Config.ini"   ? goodConfig
                                              : t.file.filename() == "qrdhky.xml" ? goodKeys
                                                                                  : readText(kept / "qrdcfg.ini"));
        t.bad.insert(t.bad.begin(), special.begin(), special.end());
    }
    for (const Target& t : targets) {
        for (const badfiles::BadFile& bad : t.bad) {
            const std::string what = t.file.filename().string() + " " + bad.what;
            // The user's files as the first start left them, the one bad.
            fs::remove_all(data);
            fs::copy(kept, data, fs::copy_options::recursive);
            fs::remove_all(root / "Config.ini");
            badfiles::writeBytes(root / "Config.ini", goodConfig);
            giveTo(root, runAs);
            fs::remove_all(t.file);
            std::string skip = badfiles::lay(bad, t.file, runAs);
            if (!skip.empty()) {
                std::printf("[ SKIPPED  ] %s: %s\n", what.c_str(), skip.c_str());
                continue;
            }
            fs::remove(start.errFile);
            fs::remove(run / "shot.png");
            auto before = badfiles::digest(t.file.parent_path());
            EXPECT_EQ(wait(spawn(program.exe(), start)), MainApp::kExitOk) << what << "\n" << readText(start.errFile);
            EXPECT_TRUE(fs::exists(run / "shot.png")) << what << ": the main window was shown";
            auto after = badfiles::digest(t.file.parent_path());
            // The diagnostics report is written afresh at every start.
            before.erase("Diagnostics.txt");
            after.erase("Diagnostics.txt");
            if (t.file.filename() == "Config.ini") {
                // Without its data folder the program keeps its files beside
                // itself; the bad "Config.ini" stays as it was.
                const std::string name = "Config.ini";
                EXPECT_EQ(after[name], before[name]) << what;
            } else {
                EXPECT_EQ(after, before) << what << ": the data folder is as it was";
            }
            // Said once, at most: another user's file that nothing needed
            // to change is no news.
            size_t said = occurrences(readText(start.errFile), t.file.filename().string());
            if (bad.kind == badfiles::Kind::ForeignOwned || t.file.filename() == "Config.ini")
                EXPECT_LE(said, 1u) << what << "\n" << readText(start.errFile);
            else
                EXPECT_EQ(said, 1u) << what << "\n" << readText(start.errFile);
        }
    }
}

}  // namespace
