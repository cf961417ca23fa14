// A person at the test X server copies the fill of the bundled "shapes.tvx"
// in the real program and pastes it into other programs (xclip stands for
// them): the desktop clipboard offers a PNG of the fill as drawn and an SVG
// of its outline in millimetres. Then another program puts text on the
// desktop clipboard, and Ctrl+V in the canvas pastes nothing (the program's
// own earlier outlines are stale): the design saved afterwards reads back as
// the sample. Skipped without the test server.
#include "imaging/Image.h"
#include "testing/app/LaidOutWalk.h"
#include "testing/platform/FileText.h"
#include "testing/platform/Keysyms.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class DesktopClipboardOnDisplay : public apptest::LaidOutWalk {
protected:
    // Another program's view of the desktop clipboard: the bytes it gets for
    // the target, through a file (a picture holds NUL bytes).
    std::string paste(const std::string& target) {
        const fs::path out = work / "pasted";
        fs::remove(out);
        commandOutput("DISPLAY=" + XClient::testDisplay() + " timeout 10 xclip -o -selection clipboard -t '" + target +
                      "' > '" + out.string() + "' 2>/dev/null");
        return readFile(out);
    }
    std::vector<std::string> namesIn(const fs::path& file) {
        std::vector<std::string> out;
        UnifiedWindow* w = here->app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1);
        for (int i = 0; w && i < w->getDesign()->numSegs(); ++i)
            out.push_back(w->getDesign()->segment(i)->getName().str());
        return out;
    }
};

TEST_F(DesktopClipboardOnDisplay, CopiedOutlinesReachOtherProgramsAndTheirTextPastesNoStaleOutlines) {
    MainWindow* frame = here->app.getMainFrame();
    UnifiedWindow* laidOut = frame->openFileWithOwnFormat((work / "shapes.tvx").c_str(), 0, 1);
    ASSERT_NE(laidOut, nullptr);
    measureCanvas(laidOut->getCanvas());
    const std::vector<std::string> original = namesIn(work / "shapes.tvx");
    ASSERT_EQ(original.size(), 3u);

    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    std::vector<uint32_t> now = settled();
    // To the end: the fill, a 40 x 20 mm rectangle.
    ASSERT_TRUE(stripClicks(laidOut, {{Strip::ToEnds, 3}}, now)) << "the fill is selected";
    person->type(keysym::kC, {keysym::kControl});
    ASSERT_TRUE(person->caughtUp(main, 10000));

    // The picture: a PNG wider than high, the outline drawn on white.
    const std::string png = paste("image/png");
    imaging::Image picture;
    EXPECT_TRUE(imaging::decodeImage(reinterpret_cast<const uint8_t*>(png.data()), png.size(), picture))
        << png.size() << " bytes" << program->standardError();
    EXPECT_GT(picture.width, picture.height);
    int drawn = 0;
    for (uint32_t p : picture.pixels) drawn += (p & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_GT(drawn, picture.width) << "the outline is drawn";
    EXPECT_LT(drawn, static_cast<int>(picture.pixels.size()) / 4) << "only the outline is drawn";

    // The SVG: the rectangle's outline in millimetres.
    const std::string svg = paste("image/svg+xml");
    EXPECT_NE(svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40.000mm\" height=\"20.000mm\""),
              std::string::npos)
        << svg;
    EXPECT_NE(svg.find("d=\"M 0.000 0.000 L 40.000 0.000 L 40.000 20.000 L 0.000 20.000 Z\""), std::string::npos)
        << svg;

    // Another program copies text; Ctrl+V in the canvas pastes no outlines.
    // (It serves the clipboard until another program takes it, at most 20 s.)
    commandOutput("printf 'plain words' | DISPLAY=" + XClient::testDisplay() +
                  " timeout 20 xclip -quiet -selection clipboard >/dev/null 2>&1 &");
    ASSERT_TRUE(XClient::waitFor([&] { return paste("UTF8_STRING") == "plain words"; }, 5000));
    now = settled();
    person->type(keysym::kV, {keysym::kControl});
    ASSERT_TRUE(person->caughtUp(main, 10000));
    ASSERT_TRUE(saveAs(work / "after paste.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);
    EXPECT_EQ(namesIn(work / "after paste.tvx"), original) << "nothing was pasted";
}

}  // namespace
