// Thread chart files: the shipped charts, the custom chart kept in the
// thread-database folder across restarts, and what a malformed file or a
// failed write leaves.
#include "althrom/ThreadChartFile.h"
#include "althrom/ThreadDB.h"
#include "core/SafeFile.h"
#include "testing/platform/BadFiles.h"
#include "testing/platform/ShippedCharts.h"
#include "testing/platform/TempDir.h"
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace {

// Reads the bytes untranslated, so that two results can be compared exactly. A file that cannot be
// opened gives an empty string, the same as an empty file.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream is a temporary that closes at the end of the statement, so the text is on disk before
// the caller's next step reads it.
void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Brand 1 makes the thread acceptable to the custom chart. The type and thickness differ from the
// defaults of 0, so losing either on the way through a file would show.
ThreadProperty customThread(const char* name, const char* code, COLORREF c) {
    ThreadProperty t(c, name, code, 1);
    t.setType(3);
    t.setThickness(0.35);
    return t;
}

// A thread-database folder; a "restart" forgets what the process held.
struct CustomFolder {
    TempDir dir;
    CustomFolder() { restart(); }
    // Setting the folder again, even the same one, makes the database read its chart from disk
    // anew; the tests rely on this to tell saved threads from remembered ones.
    void restart() { ThreadDB::setThreadDir(PString(dir.str().c_str())); }
    std::string file() const { return dir.file(ThreadDB::kCustomFile); }
    // The status of the read is dropped here, so a test that needs it calls readData itself.
    ThreadPalette chart() const {
        ThreadPalette p;
        ThreadDB::readData(1, p);
        return p;
    }
};

}  // namespace

TEST(ThreadChartFile, ShippedChartsHoldAboutAHundredAndTwentyDistinctThreads) {
    useShippedThreadCharts();
    for (const char* brand : {"Brindle Rayon 40", "Brindle Poly 40"}) {
        SCOPED_TRACE(brand);
        ThreadPalette chart;
        ASSERT_EQ(ThreadDB::readData(ThreadDB::stringToBrand(brand), chart), 0) << ThreadDB::getChartError().str();
        EXPECT_GE(chart.length(), 110);
        std::set<std::string> names, codes;
        std::set<COLORREF> colours;
        for (int i = 0; i < chart.length(); ++i) {
            names.insert(chart[i].name.str());
            codes.insert(chart[i].code.str());
            colours.insert(chart[i].colour);
            EXPECT_EQ(chart[i].brand, ThreadDB::stringToBrand(brand));
            EXPECT_GT(chart[i].getThickness(), 0.0);
        }
        // A set drops duplicates, so equal sizes mean that no name and no code occurs twice.
        // Colours may repeat, as long as more than 100 different ones remain.
        EXPECT_EQ(static_cast<int>(names.size()), chart.length());
        EXPECT_EQ(static_cast<int>(codes.size()), chart.length());
        EXPECT_GT(static_cast<int>(colours.size()), 100);
    }
    // Each chart names and numbers its threads its own way: a code or a name
    // finds a thread of one chart only.
    ThreadPalette rayon, poly;
    ASSERT_EQ(ThreadDB::readData(ThreadDB::stringToBrand("Brindle Rayon 40"), rayon), 0);
    ASSERT_EQ(ThreadDB::readData(ThreadDB::stringToBrand("Brindle Poly 40"), poly), 0);
    std::set<std::string> rayonNames, rayonCodes;
    for (int i = 0; i < rayon.length(); ++i) {
        rayonNames.insert(rayon[i].name.str());
        rayonCodes.insert(rayon[i].code.str());
    }
    int sharedNames = 0, sharedCodes = 0;
    for (int i = 0; i < poly.length(); ++i) {
        sharedNames += rayonNames.count(poly[i].name.str()) ? 1 : 0;
        sharedCodes += rayonCodes.count(poly[i].code.str()) ? 1 : 0;
    }
    EXPECT_EQ(sharedCodes, 0);
    // The bound is a quarter of the poly chart, rounded down: with 120 threads, up to 30 names may
    // also occur in the rayon chart, while a single shared code already fails above.
    EXPECT_LE(sharedNames, poly.length() / 4) << "a pure hue may keep its name, little else does";
    // Without the chart folder the shipped charts are empty, not made up.
    ThreadDB::setChartDir(PString());
    ThreadPalette none;
    // The palette starts with a thread in it to show that reading an empty chart clears the
    // palette instead of leaving old threads behind.
    none.add(ThreadProperty(RGB(1, 2, 3)));
    EXPECT_EQ(ThreadDB::readData(2, none), 0);
    EXPECT_EQ(none.length(), 0);
}

TEST(ThreadChartFile, NamesAndCodesWithTabsOrLineBreaksStayOneThread) {
    // Fields are separated by tabs and threads by line breaks, so these characters must be escaped
    // when written. The backslash is tested too because it introduces the escapes, and the empty
    // name checks that a field without text still counts as one.
    std::vector<ThreadProperty> threads = {customThread("Sky\tBlue", "A\\1", RGB(10, 20, 30)),
                                           customThread("two\nlines\r", "B\t2", RGB(0, 0, 0)),
                                           customThread("", "C", RGB(255, 255, 255))};
    const std::string text = threadchart::chartText(threads);
    std::vector<ThreadProperty> back;
    std::string why;
    ASSERT_TRUE(threadchart::parseChart(text, 1, back, why)) << why;
    ASSERT_EQ(back.size(), threads.size());
    for (size_t i = 0; i < threads.size(); ++i) {
        EXPECT_EQ(back[i], threads[i]) << i;
        // Thread equality compares colour, brand, code, name and type but not thickness, so the
        // thickness needs a check of its own.
        EXPECT_DOUBLE_EQ(back[i].getThickness(), 0.35);
    }
}

TEST(ThreadChartFile, AMalformedChartIsRefusedWhole) {
    // A valid line has five fields; the third is the colour, the fourth the type and the fifth the
    // thickness. It comes first in each case below, so a refusal must also discard a thread that
    // was already read correctly.
    const std::string good = "1\tRed\t255,0,0\t2\t0.4\n";
    // The NUL case passes its length of 20 because a string built from the bare literal would end
    // at the NUL. The oversized case exceeds the byte limit by exactly the length of the good
    // line, and its filler would otherwise be a harmless comment.
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"four fields", good + "2\tBlue\t0,0,255\t2\n"},
        {"six fields", good + "2\tBlue\t0,0,255\t2\t0.4\tx\n"},
        {"colour above 255", good + "2\tBlue\t0,0,256\t2\t0.4\n"},
        {"two colour values", good + "2\tBlue\t0,255\t2\t0.4\n"},
        {"four colour values", good + "2\tBlue\t0,0,0,0\t2\t0.4\n"},
        {"negative thickness", good + "2\tBlue\t0,0,255\t2\t-1\n"},
        {"thickness not finite", good + "2\tBlue\t0,0,255\t2\tinf\n"},
        {"thickness with letters", good + "2\tBlue\t0,0,255\t2\t0.4mm\n"},
        {"type not a number", good + "2\tBlue\t0,0,255\tRayon\t0.4\n"},
        {"bad escape", good + "2\tBl\\que\t0,0,255\t2\t0.4\n"},
        {"trailing backslash", good + "2\tBlue\\\t0,0,255\t2\t0.4\n"},
        {"a NUL byte", good + std::string("2\tB\0e\t0,0,255\t2\t0.4\n", 20)},
        {"oversized", good + std::string(threadchart::kMaxFileBytes, '#')},
        {"overlong field", good + "2\t" + std::string(300, 'x') + "\t0,0,255\t2\t0.4\n"},
    };
    for (const Case& c : cases) {
        // Starting with one thread proves that a refused chart empties the output rather than just
        // adding nothing to it.
        std::vector<ThreadProperty> threads(1);
        std::string why;
        EXPECT_FALSE(threadchart::parseChart(c.text, 1, threads, why)) << c.what;
        EXPECT_TRUE(threads.empty()) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
    std::vector<ThreadProperty> threads;
    std::string why;
    // Comment lines and blank lines are skipped, also with CR LF endings, so only the good line
    // yields a thread.
    EXPECT_TRUE(threadchart::parseChart("# comment\r\n\r\n" + good, 1, threads, why)) << why;
    EXPECT_EQ(threads.size(), 1u);
}

TEST(ThreadChartFile, CustomThreadsAreInTheFileAfterARestart) {
    CustomFolder f;
    EXPECT_EQ(f.chart().length(), 0);
    EXPECT_EQ(ThreadDB::addThread(customThread("Sky", "S1", RGB(100, 180, 250))), ThreadDB::kSaved);
    EXPECT_EQ(ThreadDB::addThread(customThread("Moss", "M1", RGB(60, 90, 30))), ThreadDB::kSaved);
    EXPECT_EQ(ThreadDB::addThread(customThread("Rust", "R1", RGB(160, 70, 30))), ThreadDB::kSaved);
    // The code stays S1 while name and colour change: the write replaces the thread at index 0,
    // and the chart is then Deep Sky, Moss, Rust. Deleting index 0 moves Rust there and leaves
    // Rust, Moss.
    ThreadProperty edited = customThread("Deep Sky", "S1", RGB(50, 90, 200));
    EXPECT_EQ(ThreadDB::writeData(edited, 0), ThreadDB::kSaved);
    // Deleting the first moves the last into its place, in the file too.
    EXPECT_EQ(ThreadDB::deleteData("S1", 0), ThreadDB::kSaved);
    f.restart();
    ThreadPalette chart = f.chart();
    ASSERT_EQ(chart.length(), 2);
    EXPECT_EQ(chart[0].name, PString("Rust"));
    EXPECT_EQ(chart[1].name, PString("Moss"));
    // Only custom threads go into the custom chart; a wrong code deletes
    // nothing.
    EXPECT_EQ(ThreadDB::addThread(ThreadProperty(RGB(1, 1, 1), "Other", "O", 2)), ThreadDB::kRefused);
    EXPECT_EQ(ThreadDB::writeData(ThreadProperty(RGB(1, 1, 1), "Other", "O", 2), 0), ThreadDB::kRefused);
    // Code and index must agree for a deletion. Index 0 now holds R1, so M1 is refused there, and
    // index 5 lies beyond the two threads left.
    EXPECT_EQ(ThreadDB::deleteData("M1", 0), ThreadDB::kRefused);
    EXPECT_EQ(ThreadDB::deleteData("R1", 5), ThreadDB::kRefused);
    EXPECT_EQ(ThreadDB::clearDataBase(), ThreadDB::kSaved);
    f.restart();
    EXPECT_EQ(f.chart().length(), 0);
}

TEST(ThreadChartFile, AFailedWriteLeavesFileAndChartAsTheyWere) {
    CustomFolder f;
    ASSERT_EQ(ThreadDB::addThread(customThread("Sky", "S1", RGB(100, 180, 250))), ThreadDB::kSaved);
    ASSERT_EQ(ThreadDB::addThread(customThread("Moss", "M1", RGB(60, 90, 30))), ThreadDB::kSaved);
    // Both the bytes on disk and the chart as the database shows it are recorded, since a failed
    // save must change neither.
    const std::string before = fileText(f.file());
    const ThreadPalette chart = f.chart();
    struct Case {
        const char* what;
        std::function<int()> change;
    } cases[] = {
        {"add", [] { return ThreadDB::addThread(customThread("Rust", "R1", RGB(1, 2, 3))); }},
        {"write", [] { return ThreadDB::writeData(customThread("Rust", "R1", RGB(1, 2, 3)), 0); }},
        {"delete", [] { return ThreadDB::deleteData("S1", 0); }},
        {"clear", [] { return ThreadDB::clearDataBase(); }},
    };
    for (const Case& c : cases)
        for (auto step : {platform::files::WriteStep::TempFile, platform::files::WriteStep::Write,
                          platform::files::WriteStep::Rename}) {
            // The failure is armed anew for each change, giving 4 changes times 3 steps. The cases
            // share one folder and are independent only because each failure leaves the chart
            // intact: S1 must still be at index 0 when the deletion is tried.
            platform::files::failNextWriteAt(step);
            EXPECT_EQ(c.change(), ThreadDB::kNotSaved) << c.what;
            EXPECT_EQ(fileText(f.file()), before) << c.what;
            EXPECT_EQ(f.chart(), chart) << c.what;
        }
    // Until here the chart could have come from memory; after the restart it has to come from the
    // file.
    f.restart();
    EXPECT_EQ(f.chart(), chart);
}

TEST(ThreadChartFile, AnUnreadableCustomChartShowsNoThreadsAndIsKeptAside) {
    CustomFolder f;
    const std::string bad = "1\tRed\t255,0,0\t2\n";  // a field short
    writeText(f.file(), bad);
    ThreadPalette chart;
    chart.add(ThreadProperty(RGB(1, 2, 3)));
    // The result 2 marks a chart that could not be used, unlike the 0 of a custom chart that does
    // not exist yet or is empty. The thread put in beforehand must be gone as well.
    EXPECT_EQ(ThreadDB::readData(1, chart), 2);
    EXPECT_EQ(chart.length(), 0);
    EXPECT_NE(ThreadDB::getChartError().str().find(ThreadDB::kCustomFile), std::string::npos);
    EXPECT_EQ(fileText(f.file()), bad) << "reading leaves the file untouched";
    // The new chart starts without threads, so after the restart it holds just Sky; the malformed
    // text survives only in the file set aside.
    ASSERT_EQ(ThreadDB::addThread(customThread("Sky", "S1", RGB(100, 180, 250))), ThreadDB::kSaved);
    EXPECT_EQ(fileText(f.file() + ".unreadable"), bad) << "the first write keeps the old file aside";
    f.restart();
    ASSERT_EQ(ThreadDB::readData(1, chart), 0);
    EXPECT_EQ(chart.length(), 1);
}

TEST(ThreadChartFile, ACustomChartThatIsNoRegularFileIsNeverWaitedOn) {
    for (const badfiles::BadFile& b : badfiles::specialFiles("1\tRed\t255,0,0\t2\t0.4\n")) {
        if (b.kind == badfiles::Kind::ForeignOwned) continue;  // a file of another user is read like any
        SCOPED_TRACE(b.what);
        // A folder of its own for each kind keeps one special file from affecting the next.
        CustomFolder f;
        // A non-empty answer from lay skips this kind instead of failing the test.
        if (!badfiles::lay(b, f.file()).empty()) continue;
        ThreadPalette chart;
        EXPECT_EQ(ThreadDB::readData(1, chart), 2);
        EXPECT_EQ(chart.length(), 0);
    }
}

TEST(ThreadChartFile, TheChartUsedLastIsKeptInAThreadFolderNotYetMade) {
    TempDir root;
    // Only the parent exists at this point; the first save has to create the folder itself.
    const std::string folder = root.file("ThreadDB");
    ThreadDB::setThreadDir(PString(folder.c_str()));
    EXPECT_EQ(ThreadDB::setRecentUsedDB("Brindle Poly 40"), 1);
    // Setting the folder again forgets what the process held, so the name read back must come from
    // disk.
    ThreadDB::setThreadDir(PString(folder.c_str()));
    EXPECT_EQ(ThreadDB::getRecentUsedDB(), PString("Brindle Poly 40"));
    EXPECT_EQ(ThreadDB::addThread(customThread("Sky", "S1", RGB(100, 180, 250))), ThreadDB::kSaved);
}
