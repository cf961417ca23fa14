// Bad files where the program keeps its settings: the real program starts
// and ends on each, says so once, and leaves every file as it was. A root
// run starts the program as the test user, so that a file can be unreadable
// to it and another user's.
#include "corvane/PHotTable.h"
#include "real_program.h"
#include "testing/platform/BadFiles.h"
#include <cctype>
#include <functional>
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

// The bad files laid in place of one kind of file: the kinds that are no
// matter of content, then bytes the program cannot take. The bytes are made
// from the good content only for the case that runs: every test program
// lists all cases, and some of them are over 16 MiB.
struct BadShape {
    std::string what;
    badfiles::Kind kind;
    std::function<std::string(const std::string& good)> bytes;
};

std::vector<BadShape> badShapesFor(const std::string& file) {
    std::vector<BadShape> shapes;
    for (const badfiles::BadFile& f : badfiles::specialFiles(""))
        shapes.push_back({f.what, f.kind, [](const std::string& good) { return good; }});
    const auto content = badfiles::Kind::Content;
    if (file == "qrdcfg.ini") {
        shapes.push_back({"a 10 MiB line", content,
                          [](const std::string& good) { return good + "; " + std::string(10u << 20, '-') + "\r\n"; }});
        shapes.push_back({"over the size bound", content,
                          [](const std::string& good) { return good + std::string((16u << 20) + 1, ';'); }});
    }
    if (file == "qrdhky.xml") {
        shapes.push_back(
            {"cut short", content, [](const std::string& good) { return good.substr(0, good.size() / 2); }});
        shapes.push_back({"not XML", content, [](const std::string&) { return std::string("Ctrl+B = Fill\n"); }});
        shapes.push_back({"over the size bound", content,
                          [](const std::string& good) { return good + std::string((16u << 20) + 1, ' '); }});
    }
    return shapes;
}

struct BadCase {
    std::string file;  // in the data folder, or "Config.ini" beside the program
    size_t index;      // into badShapesFor(file)
};

std::vector<BadCase> allCases() {
    std::vector<BadCase> cases;
    for (const char* file : {"qrdcfg.ini", "qrdhky.xml", "Config.ini"})
        for (size_t i = 0; i < badShapesFor(file).size(); ++i) cases.push_back({file, i});
    return cases;
}

std::string startupBadfilesCaseName(const ::testing::TestParamInfo<BadCase>& info) {
    std::string name = info.param.file + "_" + badShapesFor(info.param.file)[info.param.index].what;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// Each case its own test, so that the program's starts of one case run in
// parallel with the others' and each has its own time.
class StartupBadFiles : public ::testing::TestWithParam<BadCase> {};

TEST_P(StartupBadFiles, IsLeftAsItWasAndTheProgramStartsAndEnds) {
    const uid_t runAs = geteuid() == 0 ? badfiles::kTestUser : geteuid();
    if (runAs != geteuid())
        if (std::string why = cannotRunAs(runAs); !why.empty()) GTEST_SKIP() << why;
    ProgramCopy program;
    const fs::path root = program.dir.path, data = program.data(), run = root / "run";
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
    config += "\r\n[Mine]\r\nkeep=me\r\n";
    const std::string goodKeys = "<?xml version=\"1.0\"?>\n<hotkeys xmlns=\"" + std::string(PHotTable::kNamespaceURI) +
                                 "\"><styles><style id=\"1090\">Ghost</style></styles></hotkeys>\n";
    badfiles::writeBytes(data / "qrdcfg.ini", config);
    badfiles::writeBytes(data / "qrdhky.xml", goodKeys);

    const std::string file = GetParam().file;
    const fs::path target = file == "Config.ini" ? root / file : data / file;
    const BadShape shape = badShapesFor(file)[GetParam().index];
    const std::string& good = file == "Config.ini" ? goodConfig : file == "qrdhky.xml" ? goodKeys : config;
    const badfiles::BadFile bad{shape.what, shape.kind, shape.bytes(good)};
    const std::string what = file + " " + bad.what;
    giveTo(root, runAs);
    fs::remove_all(target);
    std::string skip = badfiles::lay(bad, target, runAs);
    if (!skip.empty()) GTEST_SKIP() << what << ": " << skip;
    fs::remove(start.errFile);
    fs::remove(run / "shot.png");
    auto before = badfiles::digest(target.parent_path());
    EXPECT_EQ(wait(spawn(program.exe(), start)), MainApp::kExitOk) << what << "\n" << readText(start.errFile);
    EXPECT_TRUE(fs::exists(run / "shot.png")) << what << ": the main window was shown";
    auto after = badfiles::digest(target.parent_path());
    // The diagnostics report is written afresh at every start.
    before.erase("Diagnostics.txt");
    after.erase("Diagnostics.txt");
    if (file == "Config.ini") {
        // Without its data folder the program keeps its files beside
        // itself; the bad "Config.ini" stays as it was.
        EXPECT_EQ(after[file], before[file]) << what;
    } else {
        EXPECT_EQ(after, before) << what << ": the data folder is as it was";
    }
    // Said once, at most: another user's file that nothing needed to change
    // is no news.
    size_t said = occurrences(readText(start.errFile), file);
    if (bad.kind == badfiles::Kind::ForeignOwned || file == "Config.ini")
        EXPECT_LE(said, 1u) << what << "\n" << readText(start.errFile);
    else
        EXPECT_EQ(said, 1u) << what << "\n" << readText(start.errFile);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartupBadFiles, ::testing::ValuesIn(allCases()), startupBadfilesCaseName);

}  // namespace
