// The workspace bar of the real program, started as a person starts it: the
// first start writes the default folders to "QRDOutBar.CFG" at close, an
// arrangement of the user's comes back at the next start with its folder
// open, and a damaged file gives the default folders again.
#include "hestor/PProfile.h"
#include "mainwin/OutBarData.h"
#include "testing/app/RealProgram.h"
#include "testing/platform/TestPaths.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(RealProgram, TheWorkspaceBarKeepsItsFoldersOverARestart) {
    apptest::RealProgram program(BRINDLEMAR_EXE);
    fs::create_directories(program.folder().data());
    program.setEnv("PLATFORM_SNAPSHOT", (program.folder().data() / "main.png").string());
    const fs::path file = program.folder().data() / "QRDOutBar.CFG";

    // First start: the default folders, the first one open.
    ASSERT_EQ(program.run(), 0) << program.standardError();
    ASSERT_TRUE(fs::exists(file));
    const std::string defaults = readAll(file);
    OutBarContent first;
    ASSERT_EQ(readBarFile(first, file.string()), 1);
    ASSERT_GT(first.folderCount(), 0);
    ASSERT_GT(first.folderAt(0)->itemCount(), 0);
    EXPECT_EQ(first.currentFolder, 0);
    PProfile state((program.folder().data() / "qrdstate.ini").string().c_str());
    EXPECT_EQ(state.getIntVal("Workspace Bar", "Version", 0), 8);

    // The user's own folder, open, with a command of the first folder.
    auto* mine = new CBarFolder("Mine", CFolder::kUserFolder);
    const CBarItem* command = first.folderAt(0)->itemAt(0);
    mine->AddEntry(-1, "My command", command->image, command->data);
    first.folders.Add(mine);
    first.currentFolder = first.folderCount() - 1;
    ASSERT_EQ(writeBarFile(first, file.string()), 1);
    ASSERT_EQ(program.run(), 0) << program.standardError();
    OutBarContent again;
    ASSERT_EQ(readBarFile(again, file.string()), 1);
    ASSERT_EQ(again.folderCount(), first.folderCount());
    EXPECT_EQ(std::string(again.folderAt(again.currentFolder)->name.GetString()), "Mine");
    EXPECT_EQ(std::string(again.folderAt(again.currentFolder)->itemAt(0)->name.GetString()), "My command");

    // A damaged file: the default folders again.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << defaults.substr(0, defaults.size() / 2);
    ASSERT_EQ(program.run(), 0) << program.standardError();
    EXPECT_EQ(readAll(file), defaults);
}

}  // namespace
