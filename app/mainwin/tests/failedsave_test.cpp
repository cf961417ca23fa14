// A save that cannot be written, by every road a person saves by (Save, Save
// As, the autosave, closing a window with Yes to saving): the old file stays
// byte for byte, nothing is left beside it, and the person is told what
// failed, the wait notice gone. The disk is "full" by the process's
// file-size limit, also with the temporary folder unusable, and, where the
// tests may mount one, a small memory disk that is full or read-only.
#include "core/SafeFile.h"
#include "corvane/PCommandLog.h"
#include "designwin/PCanvas.h"
#include "firrow/StitchFile.h"
#include "hestor/PProfile.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedApp.h"
#include "testing/app/StartedMainApp.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include "win32/filedialog.h"
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <memory>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

namespace au = platform::automation;
namespace fs = std::filesystem;

constexpr int kFailedsaveYes = 2;  // the in-house message box's Yes
const char* const kSavePrompt = "Outline file has been modified";
const char* const kErrorSaving = "Error saving the file.";

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The folder's files and their bytes.
std::map<std::string, std::string> contents(const fs::path& folder) {
    std::map<std::string, std::string> r;
    for (auto& e : fs::directory_iterator(folder)) r[e.path().filename().string()] = bytesOf(e.path());
    return r;
}

PStitchFileData failedsaveSquare(int n) {
    PStitchFileData d;
    d.label = "square";
    for (int i = 0; i < n; ++i)
        d.stitches.emplace_back(static_cast<int16_t>(i * 10), static_cast<int16_t>((i % 2) * 50), PSF_Normal);
    return d;
}

// The process may write no file beyond a few bytes while it lives: every
// larger write fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        struct rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &old_); }

private:
    struct rlimit old_;
};

// A small memory disk mounted for the test, when the tests may mount one.
class SmallDisk {
public:
    explicit SmallDisk(const fs::path& at) : at_(at) {
        fs::create_directories(at_);
        if (::geteuid() != 0)
            why_ = "mounting a memory disk needs the tests to run as root";
        else if (::mount("tmpfs", at_.c_str(), "tmpfs", 0, "size=256k") != 0)
            why_ = std::string("a memory disk cannot be mounted here: ") + std::strerror(errno);
    }
    ~SmallDisk() {
        if (why_.empty()) ::umount2(at_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    // Empty when mounted, else why not.
    const std::string& whyNot() const { return why_; }
    // Fills what is left of the disk.
    void fill() {
        std::ofstream f(at_ / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (f.write(block.data(), block.size())) {
        }
    }
    void makeReadOnly() { ::mount(nullptr, at_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, "size=256k"); }

private:
    fs::path at_;
    std::string why_;
};

struct Saving {
    apptest::StartedMainApp s;
    TempDir dir;
    fs::path folder;  // where the design file lies
    UnifiedWindow* w = nullptr;
    explicit Saving(const fs::path& where) : folder(where) {
        au::setStrictModals(true);
        // Opened for writing: a stitch file opens read-only by default.
        s.app.getStateProfile()->setIntVal("Open Dialog", "Read Only", 0);
        EXPECT_EQ(PStitchFile::write((folder / "a.dst").c_str(), PDFF_DST, failedsaveSquare(60)), PStitchFile::Ok);
        w = main()->openFileWithOwnFormat((folder / "a.dst").c_str(), 0, 0);
        // Saved once as a design file: the file that a failed save must keep.
        au::expectFileDialog(target().string());
        command(104);
        if (w) {
            w->getCommandLog()->markUnsaved();
            w->getCanvas()->setModified(1);
        }
    }
    MainWindow* main() { return s.app.getMainFrame(); }
    fs::path target() const { return folder / "kept.tvx"; }
    fs::path autosave() const { return s.folder.data() / "autosave.tvx"; }
    void command(int id) {
        PEvent e(main(), WM_COMMAND, static_cast<WPARAM>(id), 0);
        main()->processEvent(e);
        au::pumpMessages();
    }
};

struct Road {
    const char* what;
    std::function<void(Saving&)> run;
    bool autosave;  // the file is the data folder's autosave, not the design's
};

const Road kRoads[] = {
    {"Save",
     [](Saving& f) {
         au::expectMessageBox(kErrorSaving, 0);
         f.command(104);
     },
     false},
    {"Save As",
     [](Saving& f) {
         au::expectFileDialog(f.target().string());
         au::expectMessageBox(kErrorSaving, 0);
         f.command(105);
     },
     false},
    {"close with save",
     [](Saving& f) {
         au::expectMessageBox(kSavePrompt, kFailedsaveYes);
         au::expectMessageBox(kErrorSaving, 0);
         EXPECT_EQ(f.w->canClose(), 0) << "the window stays open";
     },
     false},
    {"autosave", [](Saving& f) { f.main()->autosaveActiveChild(); }, true},
};

// What makes the save fail: set() answers the words that say what failed
// (or sets skip to why the condition cannot be made here); undo() ends it.
struct Condition {
    std::string what;
    bool onSmallDisk = false;  // the design lies on a small memory disk
    std::function<std::string(SmallDisk*, std::string& skip)> set;
    std::function<void()> undo = [] {};
};

void eachRoadFailsKeepingTheOldFile(const Condition& c) {
    for (const Road& road : kRoads) {
        SCOPED_TRACE(c.what + ", " + road.what);
        TempDir top;
        std::unique_ptr<SmallDisk> disk;
        std::string skip;
        if (c.onSmallDisk) {
            disk = std::make_unique<SmallDisk>(top.path / "disk");
            skip = disk->whyNot();
            // The autosave is written to the data folder, not to this disk.
            if (road.autosave) skip = "the autosave is not written to the small disk";
        }
        if (!skip.empty()) {
            std::printf("[ SKIPPED  ] %s, %s: %s\n", c.what.c_str(), road.what, skip.c_str());
            continue;
        }
        Saving f(c.onSmallDisk ? top.path / "disk" : top.path);
        ASSERT_TRUE(f.w);
        ASSERT_TRUE(fs::exists(f.target()));
        if (road.autosave) std::ofstream(f.autosave(), std::ios::binary) << "the previous autosave";
        const fs::path file = road.autosave ? f.autosave() : f.target();
        auto before = contents(file.parent_path());
        const std::string words = c.set(disk.get(), skip);
        ASSERT_TRUE(skip.empty()) << skip;
        const size_t boxes = au::shownMessageBoxes().size();
        platform::callLog().clear();
        road.run(f);
        c.undo();
        auto after = contents(file.parent_path());
        // The autosave keeps its previous content as the backup.
        if (road.autosave) {
            EXPECT_EQ(after["autosave.bak"], "the previous autosave");
        }
        for (const char* other : {"autosave.bak", "filler"}) {
            after.erase(other);
            before.erase(other);
        }
        EXPECT_EQ(after, before) << "the old file byte for byte, nothing beside it";
        EXPECT_TRUE(au::unusedScripts().empty());
        // The main field of the status line, as it was left.
        std::vector<std::string> status;
        for (const std::string& e : apptest::statusLine())
            if (e.rfind("0:", 0) == 0 || e == "<clear 0>") status.push_back(e);
        ASSERT_FALSE(status.empty());
        EXPECT_NE(status.back(), "0:" + apptest::text(400)) << "the wait notice is gone";
        // The status line said it too (a command's end may clear it later).
        EXPECT_TRUE(std::any_of(status.begin(), status.end(), [&](const std::string& e) {
            return e.find(words) != std::string::npos;
        })) << status.back();
        if (!road.autosave) {
            ASSERT_GT(au::shownMessageBoxes().size(), boxes);
            const std::string& text = au::shownMessageBoxes().back().text;
            EXPECT_NE(text.find(words), std::string::npos) << text;
            EXPECT_NE(text.find(file.string()), std::string::npos) << text;
        }
    }
}

TEST(FailedSave, AFileSizeLimitLeavesTheOldFileByEveryRoadAndSaysSo) {
    std::unique_ptr<FileSizeLimit> limit;
    const char* had = std::getenv("TMPDIR");
    const std::string tmpdir = had ? had : "";
    for (bool noTemporaryFolder : {false, true})
        eachRoadFailsKeepingTheOldFile(
            Condition{noTemporaryFolder ? "the file-size limit, no temporary folder" : "the file-size limit", false,
                      [&](SmallDisk*, std::string&) {
                          if (noTemporaryFolder) ::setenv("TMPDIR", "/nonexistent/temporary/folder", 1);
                          limit = std::make_unique<FileSizeLimit>(64);
                          return std::string(platform::files::describeWriteError(EFBIG));
                      },
                      [&] {
                          limit.reset();
                          if (had)
                              ::setenv("TMPDIR", tmpdir.c_str(), 1);
                          else
                              ::unsetenv("TMPDIR");
                      }});
}

TEST(FailedSave, AFullOrReadOnlyDiskLeavesTheOldFileAndSaysSo) {
    eachRoadFailsKeepingTheOldFile(Condition{"a full disk", true, [](SmallDisk* disk, std::string&) {
                                                 disk->fill();
                                                 return std::string(platform::files::describeWriteError(ENOSPC));
                                             }});
    eachRoadFailsKeepingTheOldFile(Condition{"a read-only disk", true, [](SmallDisk* disk, std::string&) {
                                                 disk->makeReadOnly();
                                                 return std::string(platform::files::describeWriteError(EROFS));
                                             }});
}

}  // namespace
