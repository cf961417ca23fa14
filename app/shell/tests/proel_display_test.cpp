// A person opens the bundled Proel design "star.pum" with the real program
// at the test X server, and File > Save As takes the design on to a DST
// stitch file, whose
// needle-down stitches are the Proel file's, in order and in place. Skipped
// without the test server.
#include "files/ProelReader.h"
#include "firrow/StitchFile.h"
#include "testing/app/RealProgram.h"
#include "testing/platform/TestPaths.h"
#include "testing/platform/XClient.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kProelMainTitle = "Tavik Brindlemar";
constexpr uint32_t kProelReturn = 0xff0d, kProelEscape = 0xff1b, kProelA = 0x61;

// The needle-down stitches, relative to the first.
std::vector<std::pair<int, int>> sewn(const std::vector<PStitch>& stitches) {
    std::vector<std::pair<int, int>> out;
    for (const PStitch& s : stitches)
        if (s.getFlags() == PSF_Normal) out.emplace_back(s.x, s.y);
    for (size_t i = out.size(); i-- > 0;) out[i] = {out[i].first - out[0].first, out[i].second - out[0].second};
    return out;
}

TEST(ProelOnDisplay, TheBundledProelDesignOpensAndSavesAsADstWithItsStitches) {
    if (XClient::testDisplay().empty()) GTEST_SKIP() << "no test X server (BRIND_TEST_DISPLAY)";
    XClient person;
    ASSERT_TRUE(person.ok());
    apptest::RealProgram program(BRINDLEMAR_EXE);
    program.setEnv("DISPLAY", XClient::testDisplay());
    const fs::path work = program.folder().root() / "work";
    fs::create_directories(work);
    fs::copy_file(fs::path(BRIND_SAMPLES_DIR) / "designs" / "star.pum", work / "star.pum");

    ASSERT_TRUE(program.start({(work / "star.pum").string()}));
    const uint32_t main = person.findWindow(kProelMainTitle, 20000);
    ASSERT_NE(main, 0u) << program.standardError();
    ASSERT_TRUE(person.waitForFocus(main, 10000)) << program.standardError();

    // File > Save As, the DST name typed.
    const XClient::Rect g = person.geometry(main);
    bool dialog = false;
    for (int attempt = 0; attempt < 3 && !dialog; ++attempt) {
        if (!person.findWindow("", 0)) person.click(g.x + 15, g.y + 9);
        if (!person.findWindow("", 4000)) continue;
        person.type(kProelA);
        dialog = XClient::waitFor(
            [&] {
                const uint32_t focused = person.focusedWindow();
                return focused && focused != main;
            },
            5000);
        if (!dialog) person.type(kProelEscape);
    }
    ASSERT_TRUE(dialog) << program.standardError();
    ASSERT_TRUE(person.typeText((work / "star.dst").string()));
    person.type(kProelReturn);
    ASSERT_TRUE(XClient::waitFor([&] { return fs::exists(work / "star.dst"); }, 10000)) << program.standardError();
    ASSERT_TRUE(person.waitForFocus(main, 10000)) << program.standardError();
    person.close(main);
    EXPECT_EQ(program.wait(), 0) << program.standardError();

    ProelReader reader;
    PXArray<PStitch> decoded;
    PXArray<PString> lines;
    ASSERT_TRUE(reader.readFile((fs::path(BRIND_SAMPLES_DIR) / "designs" / "star.pum").c_str(), decoded, lines));
    std::vector<PStitch> proel;
    for (const PStitch& s : decoded) proel.push_back(s);
    PStitchFileData dst;
    ASSERT_EQ(PStitchFile::read((work / "star.dst").c_str(), PDFF_DST, dst), PStitchFile::Ok);
    const auto expected = sewn(proel), got = sewn(dst.stitches);
    ASSERT_GT(expected.size(), 10u);
    EXPECT_EQ(got, expected);
}

}  // namespace
