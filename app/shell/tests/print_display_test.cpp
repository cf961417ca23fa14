// A person at the test X server prints the bundled sample: File > Print...,
// keeps the PDF printer the dialog offers first, types a file name and
// confirms. The file is an A4 worksheet that names the design and its
// stitch count, shows the information cells the workstation profile asks
// for, and whose first page carries the program's logo and looks as
// reviewed. Skipped without the test server.
#include "imaging/Image.h"
#include "testing/app/MainOnDisplay.h"
#include "testing/platform/FileText.h"
#include "testing/platform/Golden.h"
#include "testing/platform/Keysyms.h"
#include "testing/platform/TestPaths.h"
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace {

TEST(PrintOnDisplay, FilePrintToTheOfferedPdfPrinterWritesTheWorksheet) {
    if (XClient::testDisplay().empty()) GTEST_SKIP() << "no test X server (BRIND_TEST_DISPLAY)";
    apptest::MainOnDisplay d(BRINDLEMAR_EXE);
    ASSERT_TRUE(d.person.ok());
    XClient& person = d.person;
    apptest::RealProgram& program = d.program;
    const fs::path work = d.work();
    // A fixed profile: every information cell but the date, which would
    // change the picture from day to day.
    std::ofstream(program.folder().data() / "qrdcfg.ini")
        << "[Workstation Context]\r\nPrntCreationDate=0\r\nPrntCustomerName=1\r\nPrntOrigin=1\r\n"
           "PrintPaletteName=1\r\nPrintHoopName=1\r\nPrintHoopSize=1\r\nPrntBorerInfo=1\r\n"
           "PrntSequinInfo=1\r\nPrntCordingInfo=1\r\nPrintScaleValue=1\r\nPrntBobbin=1\r\n";
    const uint32_t main = d.startOn(BRIND_SAMPLES_DIR, "designs/ring.dst");
    ASSERT_NE(main, 0u) << program.standardError();

    // File, then P: the print dialog takes the keyboard with its file name
    // selected.
    const bool dialog = d.chooseFromMenu(0, keysym::kP, [&] {
        const uint32_t print = person.findWindow("Print", 5000);
        return print && person.waitForFocus(print, 5000);
    });
    ASSERT_TRUE(dialog) << program.standardError();
    const fs::path pdf = work / "ring worksheet.pdf";
    ASSERT_TRUE(person.typeText(pdf.string()));
    person.type(keysym::kReturn);
    ASSERT_TRUE(XClient::waitFor([&] { return fs::exists(pdf); }, 20000)) << program.standardError();
    ASSERT_TRUE(person.waitForFocus(main, 10000)) << program.standardError();

    const std::string info = commandOutput("pdfinfo '" + pdf.string() + "'");
    EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
    const std::string text = commandOutput("pdftotext -layout '" + pdf.string() + "' -");
    EXPECT_NE(text.find("Design: ring"), std::string::npos) << text;
    EXPECT_NE(text.find("Stitches: "), std::string::npos) << text;
    EXPECT_NE(text.find("Color changes: "), std::string::npos) << text;
    for (const char* cell :
         {"Customer:", "Origin x (", "Origin y (", "Palette name: ", "Hoop name: No hoop loaded", "Hoop size: W ",
          "Borer:No", "Sequin: No", "Cording: No", "Scale: ", "Bobbin usage: ", "Thread usage: ", "Page 1 of 1"})
        EXPECT_NE(text.find(cell), std::string::npos) << cell << "\n" << text;
    EXPECT_EQ(text.find("Date:"), std::string::npos) << text;
    const fs::path page = work / "page";
    commandOutput("pdftoppm -r 40 -f 1 -l 1 -png '" + pdf.string() + "' '" + page.string() + "'");
    // The program's logo in the bottom right corner of the frame: its blue
    // hoop, the only blue there.
    imaging::Image first;
    ASSERT_TRUE(imaging::loadImageFile((work / "page-1.png").string(), first));
    int hoop = 0;
    for (int y = first.height * 4 / 5; y < first.height; ++y)
        for (int x = first.width * 4 / 5; x < first.width; ++x) {
            const uint32_t c = first.pixels[static_cast<size_t>(y * first.width + x)];
            const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
            hoop += b > r + 40 && b > g + 20;
        }
    EXPECT_GT(hoop, 3) << "no logo in the corner";
    EXPECT_GOLDEN((work / "page-1.png").string(), "worksheet-ring-page1", golden::Tolerance{60, 40});
    person.close(main);
    EXPECT_EQ(program.wait(), 0) << program.standardError();
}

}  // namespace
