// A person at the test X server prints the bundled sample: File > Print...,
// keeps the PDF printer the dialog offers first, types a file name and
// confirms. The file is an A4 worksheet that names the design and its
// stitch count. Skipped without the test server.
#include "testing/app/MainOnDisplay.h"
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kXkReturn = 0xff0d, kXkP = 0x70;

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
    apptest::MainOnDisplay d(BRINDLEMAR_EXE);
    ASSERT_TRUE(d.person.ok());
    XClient& person = d.person;
    apptest::RealProgram& program = d.program;
    const fs::path work = d.work();
    const uint32_t main = d.startOn(BRIND_SAMPLES_DIR, "designs/ring.dst");
    ASSERT_NE(main, 0u) << program.standardError();

    // File, then P: the print dialog takes the keyboard with its file name
    // selected.
    const bool dialog = d.chooseFromMenu(0, kXkP, [&] {
        const uint32_t print = person.findWindow("Print", 5000);
        return print && person.waitForFocus(print, 5000);
    });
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
