// Nothing a user keeps in the hot-key file is lost: a file that failed to
// load stays byte for byte, entries the program cannot load go back into the
// file, and the write goes only where the user's own regular file is.
#include "core/platform.h"
#include "hotkey_fixture.h"
#include "testing/platform/BadFiles.h"

namespace {

using HotKeyKeep = HotKeyTest;
namespace fs = std::filesystem;

std::string hotkeyKeepId(const PHotKeyHandle& k) { return std::to_string(k.getId()); }

TEST_F(HotKeyKeep, AFileThatFailedToLoadIsKeptByteForByte) {
    style("Fill");
    const std::string good = hotkeysOpen() + "<styles><style id=\"" + hotkeyKeepId(ctrl('B')) +
                             "\">Fill</style></styles><effects/></hotkeys>";
    struct Case {
        badfiles::BadFile file;
        LONG read;
    };
    std::vector<Case> cases;
    for (auto& f : badfiles::specialFiles(good))
        cases.push_back({f, f.kind == badfiles::Kind::ForeignOwned ? 0 : PHotTable::kFail});
    const std::vector<badfiles::BadFile> contents = {
        {"cut short", badfiles::Kind::Content, good.substr(0, good.size() / 2)},
        {"not XML", badfiles::Kind::Content, "Ctrl+B = Fill\n\x01\x02"},
        {"another root", badfiles::Kind::Content, hotkeysOpen("keys") + "</keys>"},
        {"an entry without its key", badfiles::Kind::Content,
         hotkeysOpen() + "<styles><style id=\"" + hotkeyKeepId(ctrl('B')) +
             "\">Fill</style><style>Fill</style></styles>" + "</hotkeys>"},
        {"over the size bound", badfiles::Kind::Content,
         good + std::string(static_cast<size_t>(PHotTable::kMaxFileSize), ' ')},
    };
    for (auto& f : contents) cases.push_back({f, PHotTable::kFail});
    const std::string top = folder;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.what);
        // A data folder of its own: each file is said once.
        folder = top + "/" + std::to_string(++n);
        fs::create_directory(folder);
        app->setDataFolder(folder.c_str());
        platform::callLog().clear();
        std::string skip = badfiles::lay(c.file, filePath());
        if (!skip.empty()) {
            std::printf("[ SKIPPED  ] %s: %s\n", c.file.what.c_str(), skip.c_str());
            continue;
        }
        auto before = badfiles::digest(folder);
        {
            PHotTable t(app.get());
            EXPECT_EQ(t.read(), c.read);
            // A binding made meanwhile cannot be saved over the kept file.
            EXPECT_EQ(t.setHotKeyStyle(ctrl('Q'), style("Fill")), 0);
            EXPECT_EQ(t.write(), PHotTable::kWriteFault);
            EXPECT_EQ(t.write(), PHotTable::kWriteFault);
            t.clearHotKeyTable();
        }
        EXPECT_EQ(badfiles::digest(folder), before) << "left as it was";
        EXPECT_EQ(platform::countCalls("files", "kept"), 1) << "said once";
    }
}

TEST_F(HotKeyKeep, EntriesThatCannotBeLoadedAreWrittenBack) {
    style("Fill");
    writeFile(hotkeysOpen() + "<styles><style id=\"" + hotkeyKeepId(ctrl('B')) + "\">Fill</style><style id=\"" +
              hotkeyKeepId(ctrl('C')) + "\">Ghost</style><style id=\"" + hotkeyKeepId(ctrl('D')) +
              "\">Gone</style></styles><effects><effect id=\"" + hotkeyKeepId(ctrl('E')) +
              "\">Mist</effect></effects></hotkeys>");
    {
        PHotTable t(app.get());
        EXPECT_EQ(t.read(), 0);
        EXPECT_EQ(styles(t), hotkeyKeepId(ctrl('B')) + "=Fill;");
        EXPECT_EQ(effects(t), "");
        EXPECT_FALSE(t.isFileKept());
        // The user binds Ctrl+D to a style of this session: that binding wins.
        ASSERT_EQ(t.setHotKeyStyle(ctrl('D'), style("Satin")), 0);
        ASSERT_EQ(t.write(), 0);
        t.clearHotKeyTable();
    }
    // Once the style and the effect are there again, they bind as before.
    style("Ghost");
    effect("Mist");
    PHotTable back(app.get());
    ASSERT_EQ(back.read(), 0);
    EXPECT_EQ(styles(back), hotkeyKeepId(ctrl('B')) + "=Fill;" + hotkeyKeepId(ctrl('D')) + "=Satin;" +
                                hotkeyKeepId(ctrl('C')) + "=Ghost;");
    EXPECT_EQ(effects(back), hotkeyKeepId(ctrl('E')) + "=Mist;");
    EXPECT_EQ(readFile().find("Gone"), std::string::npos);
    back.clearHotKeyTable();
}

TEST_F(HotKeyKeep, TheWriteGoesOnlyThroughALinkToTheUsersOwnFile) {
    TempDir elsewhere;
    const std::string real = elsewhere.file("keys.xml");
    badfiles::writeBytes(real, "old");
    fs::create_symlink(real, filePath());
    {
        PHotTable t(app.get());
        ASSERT_EQ(t.setHotKeyStyle(ctrl('A'), style("Satin")), 0);
        EXPECT_EQ(t.write(), 0);
        t.clearHotKeyTable();
    }
    EXPECT_TRUE(fs::is_symlink(filePath())) << "the link stays";
    EXPECT_NE(readFile().find("Satin"), std::string::npos) << "its target holds the table";
    // A link to a device or to another user's file is never written through.
    fs::remove(filePath());
    fs::create_symlink("/dev/null", filePath());
    std::vector<std::string> targets = {"/dev/null"};
    if (geteuid() == 0) {
        std::string theirs = elsewhere.file("theirs.xml");
        ASSERT_EQ(badfiles::lay({"", badfiles::Kind::ForeignOwned, "theirs"}, theirs), "");
        targets.push_back(theirs);
    }
    for (const std::string& target : targets) {
        fs::remove(filePath());
        fs::create_symlink(target, filePath());
        auto before = badfiles::digest(elsewhere.path);
        PHotTable t(app.get());
        ASSERT_EQ(t.setHotKeyStyle(ctrl('A'), style("Satin")), 0);
        EXPECT_EQ(t.write(), PHotTable::kWriteFault) << target;
        EXPECT_EQ(badfiles::digest(elsewhere.path), before) << target;
        EXPECT_EQ(fs::read_symlink(filePath()).string(), target);
        t.clearHotKeyTable();
    }
}

}  // namespace
