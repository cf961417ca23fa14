// A person at the test X server prints the bundled sample: File > Print...,
// keeps the PDF printer the dialog offers first, types a file name and
// confirms. The file is an A4 worksheet that names the design and its
// stitch count. Skipped without the test server.
#include "testing/app/RealProgram.h"
#include "testing/platform/XClient.h"
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr const char* kMainTitle = "Tavik Brindlemar";
constexpr uint32_t kXkReturn = 0xff0d, kXkEscape = 0xff1b, kXkP = 0x70;

std::string runTool(const std::string& command) {
    std::string out;
    if (FILE* f = popen(command.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
        pclose(f);
    }
    return out;
}

TEST(PrintOnDisplay, FilePrintToTheOfferedPdfPrinterWritesTheWorksheet) {
    if (XClient::testDisplay().empty()) GTEST_SKIP() << "no test X server (BRIND_TEST_DISPLAY)";
    XClient person;
    ASSERT_TRUE(person.ok());
    apptest::RealProgram program(BRINDLEMAR_EXE);
    program.setEnv("DISPLAY", XClient::testDisplay());
    const fs::path work = program.folder().root() / "work";
    fs::create_directories(work);
    fs::copy_file(fs::path(BRIND_SAMPLES_DIR) / "designs" / "ring.dst", work / "ring.dst");
    ASSERT_TRUE(program.start({(work / "ring.dst").string()}));
    const uint32_t main = person.findWindow(kMainTitle, 20000);
    ASSERT_NE(main, 0u) << program.standardError();
    ASSERT_TRUE(person.waitForFocus(main, 10000)) << program.standardError();

    // File, then P: the print dialog takes the keyboard with its file name
    // selected.
    const XClient::Rect g = person.geometry(main);
    bool dialog = false;
    for (int attempt = 0; attempt < 3 && !dialog; ++attempt) {
        if (!person.findWindow("", 0)) person.click(g.x + 15, g.y + 9);
        if (!person.findWindow("", 4000)) continue;
        person.type(kXkP);
        const uint32_t print = person.findWindow("Print", 5000);
        dialog = print && person.waitForFocus(print, 5000);
        if (!dialog) person.type(kXkEscape);
    }
    ASSERT_TRUE(dialog) << program.standardError();
    const fs::path pdf = work / "ring worksheet.pdf";
    ASSERT_TRUE(person.typeText(pdf.string()));
    person.type(kXkReturn);
    ASSERT_TRUE(XClient::waitFor([&] { return fs::exists(pdf); }, 20000)) << program.standardError();
    ASSERT_TRUE(person.waitForFocus(main, 10000)) << program.standardError();

    const std::string info = runTool("pdfinfo '" + pdf.string() + "'");
    EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
    const std::string text = runTool("pdftotext -layout '" + pdf.string() + "' -");
    EXPECT_NE(text.find("Design: ring"), std::string::npos) << text;
    EXPECT_NE(text.find("Stitches: "), std::string::npos) << text;
    EXPECT_NE(text.find("Color changes: "), std::string::npos) << text;
    person.close(main);
    EXPECT_EQ(program.wait(), 0) << program.standardError();
}

}  // namespace
