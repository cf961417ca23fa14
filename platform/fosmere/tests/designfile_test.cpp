// The design file: what a design saves it loads back; a file that is
// missing, foreign or cut short fails and leaves the design as it was.
#include "core/SafeFile.h"
#include "fosmere/PDesign.h"
#include "testing/platform/TempDir.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Folder : TempDir {
    PString file(const char* name) const { return PString(TempDir::file(name)); }
};

UnifiedDesign& sample(UnifiedDesign& d) {
    d.setDesignName("rose");
    d.setHeader(DozHeader{-10, 20, 300, -40, 1234, 5});
    StitchOptions o;
    o.setFileFormat(PDFF_Saurer);
    o.setJumpsPerTrim(3);
    o.setTrimsAsJumps(1);
    d.setMachineFormat("Saurer", o);
    return d;
}

TEST(DesignFile, RoundTripsNameHeaderAndMachineFormat) {
    Folder f;
    UnifiedDesign saved;
    ASSERT_EQ(sample(saved).save(f.file("a.tvx"), PDFF_TVX), 0);
    UnifiedDesign loaded;
    DozHeader h;
    ASSERT_EQ(loaded.load(f.file("a.tvx"), h), 0);
    EXPECT_EQ(h, saved.getHeader());
    EXPECT_EQ(loaded.getHeader(), saved.getHeader());
    EXPECT_EQ(loaded.getDesignName(), PString("rose"));
    EXPECT_EQ(loaded.getMachineFormatName(), PString("Saurer"));
    EXPECT_EQ(loaded.getMachineFormat(), saved.getMachineFormat());
}

TEST(DesignFile, LoadingWithAMachineFormatAppliesIt) {
    Folder f;
    UnifiedDesign saved;
    ASSERT_EQ(sample(saved).save(f.file("a.doz"), PDFF_TVX), 0);
    StitchOptions dst;
    dst.setJumpsPerTrim(5);
    UnifiedDesign applied, kept;
    EXPECT_EQ(applied.load(f.file("a.doz"), PDFF_TVX, "DST", dst, true), 0);
    EXPECT_EQ(applied.getMachineFormatName(), PString("DST"));
    EXPECT_EQ(applied.getMachineFormat(), dst);
    EXPECT_EQ(kept.load(f.file("a.doz"), PDFF_TVX, "DST", dst, false), 0);
    EXPECT_EQ(kept.getMachineFormatName(), PString("Saurer"));
}

TEST(DesignFile, BadFilesFailAndLeaveTheDesignAsItWas) {
    Folder f;
    UnifiedDesign good;
    ASSERT_EQ(sample(good).save(f.file("good.tvx"), PDFF_TVX), 0);
    std::string bytes;
    {
        std::ifstream in(f.file("good.tvx").str(), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    auto fifo = [&] {
        EXPECT_EQ(mkfifo(f.file("fifo.tvx").c_str(), 0600), 0);
        return f.file("fifo.tvx");
    };
    auto write = [&](const char* name, const std::string& content) {
        std::ofstream(f.file(name).str(), std::ios::binary) << content;
        return f.file(name);
    };
    std::string hugeName = bytes;
    // The name's length field (after magic, version, format and header):
    // claims far more than the file holds.
    hugeName[4 + 4 + 4 + 24] = '\x7f';
    hugeName[4 + 4 + 4 + 24 + 3] = '\x7f';
    std::string badVersion = bytes;
    badVersion[4] = 9;
    struct Case {
        const char* what;
        PString path;
        int answer;
    };
    const Case cases[] = {
        {"missing", f.file("none.tvx"), 2},
        {"a FIFO, not waited on", fifo(), 2},
        {"a folder", f.file("."), 2},
        {"empty", write("empty.tvx", ""), 13},
        {"foreign", write("foreign.tvx", "LA:ROSE   \r"), 13},
        {"cut short", write("short.tvx", bytes.substr(0, bytes.size() - 3)), 13},
        {"cut in the header", write("short2.tvx", bytes.substr(0, 10)), 13},
        {"name longer than allowed", write("huge.tvx", hugeName), 13},
        {"unknown container version", write("version.tvx", badVersion), 13},
    };
    for (const Case& c : cases) {
        UnifiedDesign d;
        d.setDesignName("before");
        DozHeader h{1, 2, 3, 4, 5, 6};
        EXPECT_EQ(d.load(c.path, h), c.answer) << c.what;
        EXPECT_EQ(d.getDesignName(), PString("before")) << c.what;
        EXPECT_EQ(h, (DozHeader{1, 2, 3, 4, 5, 6})) << c.what;
        EXPECT_EQ(d.load(c.path, PDFF_TVX, "DST", StitchOptions(), true), c.answer) << c.what;
        EXPECT_EQ(d.getMachineFormatName(), PString()) << c.what;
    }
}

TEST(DesignFile, ASaveThatFailsAtAnyStepLeavesTheOldFileWhole) {
    UnifiedDesign d;
    EXPECT_EQ(d.save("/nonexistent-folder/x.tvx", PDFF_TVX), 29);
    Folder f;
    ASSERT_EQ(sample(d).save(f.file("a.tvx"), PDFF_TVX), 0);
    for (auto step : {platform::files::WriteStep::TempFile, platform::files::WriteStep::Write,
                      platform::files::WriteStep::Flush, platform::files::WriteStep::Rename}) {
        UnifiedDesign other;
        other.setDesignName("tulip");
        platform::files::failNextWriteAt(step);
        EXPECT_EQ(other.save(f.file("a.tvx"), PDFF_TVX), 29);
        UnifiedDesign loaded;
        DozHeader h;
        ASSERT_EQ(loaded.load(f.file("a.tvx"), h), 0);
        EXPECT_EQ(loaded.getDesignName(), PString("rose"));
        EXPECT_EQ(std::distance(fs::directory_iterator(f.path), fs::directory_iterator()), 1)
            << "no temporary file is left";
    }
}

}  // namespace
