// The picture dialog of Image > Load... and its preview: pictures fit the
// frame unscaled or scaled with their aspect kept, drawings fit it less a
// margin, white outlines show grey, and what no reader takes (a FIFO, a
// folder, a broken file) shows the cross at once. The command offers the
// program's picture types, refuses an extension they do not name and loads
// the rest as the backdrop.
#include "brevin/PTGDxf.h"
#include "fosmere/PBackdrop.h"
#include "imaging/Image.h"
#include "mainwin/CPictureStatic.h"
#include "mainwin/CPreviewFileDlg.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedMainApp.h"
#include "testing/platform/TempDir.h"
#include "testing/platform/TestPaths.h"
#include "win32/automation.h"
#include "win32/filedialog.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

namespace au = platform::automation;
using Outlines = CPictureStatic::OutlineList;

// Makes one outline with a node for each point. Each node is built from a single point, so the
// tests that need only straight lines need not spell out handles; the curve test below passes
// three points to a node instead.
CPictureStatic::Outline nodesAt(std::initializer_list<DPoint> points) {
    CPictureStatic::Outline nodes;
    for (const DPoint& p : points) nodes.add(SimplePathLocationTriple(p));
    return nodes;
}

// Only slot 0 is marked present, so the outline carries exactly one colour, the one whose handling
// on a white ground is tested below.
ColourInfo imagepreviewStroked(COLORREF c) {
    ColourInfo info;
    info.colour[0] = c;
    info.present[0] = 1;
    return info;
}

TEST(PreviewPicture, APictureFitsTheFrameUnscaledOrWithItsAspectKept) {
    // The control is 100 x 80: one pixel of it is left on every side.
    const RECT area{1, 1, 99, 79};
    // The right and bottom edges are exclusive, so the frame is 98 x 78. For 200 x 100 the scale
    // is 98/200 = 0.49, giving a height of 49; of the 29 rows left, 14 go above, so top is 1 + 14
    // = 15 and bottom 64. For 50 x 200 the scale is 0.39 and the width of 19.5 comes out as 20,
    // placed at 1 + 39 = 40.
    struct Case {
        int w, h;
        RECT fitted;
    } cases[] = {
        {10, 10, {45, 35, 55, 45}},   // smaller both ways: its own size, in the middle
        {200, 100, {1, 15, 99, 64}},  // wide: the width fills
        {50, 200, {40, 1, 60, 79}},   // tall: the height fills
        {98, 10, {1, 35, 99, 45}},    // as wide as the frame: the width fills, unscaled
        {98, 78, {1, 1, 99, 79}},     // the frame's size
    };
    for (const Case& c : cases) {
        const RECT r = CPictureStatic::fitPicture(c.w, c.h, area);
        // RECT has no comparison of its own; as vectors the edges compare in one step and a
        // failure prints all four.
        EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}),
                  (std::vector<LONG>{c.fitted.left, c.fitted.top, c.fitted.right, c.fitted.bottom}))
            << c.w << " x " << c.h;
    }
}

// Less 10 pixels, the 98 x 78 frame leaves 88 x 68 to draw in. A side of length 0 must not limit
// the scale, or a level or upright line could not be sized: 88/44 and 68/34 both give 2. With both
// sides present the smaller quotient wins, here 88/88 = 1 against 68/34 = 2.
TEST(PreviewPicture, OutlinesFitTheFrameLessTenPixelsAndWhiteShowsGrey) {
    const RECT area{1, 1, 99, 79};
    EXPECT_DOUBLE_EQ(CPictureStatic::outlineScale(44, 0, area), 2.0) << "a horizontal line: the width less 10";
    EXPECT_DOUBLE_EQ(CPictureStatic::outlineScale(0, 34, area), 2.0) << "a vertical line: the height less 10";
    EXPECT_DOUBLE_EQ(CPictureStatic::outlineScale(88, 34, area), 1.0) << "the tighter of both";
    EXPECT_EQ(CPictureStatic::outlineScale(0, 0, area), 0.0) << "a point draws nothing";

    // A curve's box reaches its bulge, not only its nodes.
    Outlines curve;
    // Both nodes lie at y 0 and their inner handles at y 40. The cubic is highest at its middle,
    // where y is 3/8 * 40 + 3/8 * 40 = 30. A box of the nodes alone would end at 0 and one that
    // took in the handles at 40, so 30 proves that the curve itself is measured.
    CPictureStatic::Outline arc;
    arc.add(SimplePathLocationTriple(DPoint(0, 0), DPoint(0, 0), DPoint(0, 40)));
    arc.add(SimplePathLocationTriple(DPoint(40, 40), DPoint(40, 0), DPoint(40, 0)));
    curve.add(std::make_pair(arc, imagepreviewStroked(0)));
    DPoint lo, hi;
    ASSERT_TRUE(CPictureStatic::outlineBox(curve, lo, hi));
    EXPECT_NEAR(hi.y, 30.0, 1e-9);
    EXPECT_NEAR(lo.y, 0.0, 1e-9);

    // A white horizontal line drawn on the white ground: light grey, across
    // the width less the margin.
    Outlines line;
    // The line is 44 long, so it is drawn at scale 2 and 88 pixels wide, from x 6 to 94. Having no
    // height, it lies on the frame's middle row, 1 + 39 = 40, whatever its own y of 5.
    line.add(std::make_pair(nodesAt({DPoint(0, 5), DPoint(44, 5)}), imagepreviewStroked(RGB(255, 255, 255))));
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 100, 80);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const RECT client{0, 0, 100, 80};
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(dc, &client, white);
    DeleteObject(white);
    CPictureStatic::drawOutlines(dc, line, area);
    // The first two probes lie on the line and must be grey. The last two, left of its start and
    // 20 rows above it, must still be white, so a ground painted grey all over would fail.
    EXPECT_EQ(GetPixel(dc, 50, 40), RGB(192, 192, 192));
    EXPECT_EQ(GetPixel(dc, 7, 40), RGB(192, 192, 192)) << "the line starts 5 pixels in";
    EXPECT_EQ(GetPixel(dc, 3, 40), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 50, 20), RGB(255, 255, 255));
    // The old bitmap goes back first, because GDI does not delete a bitmap that is still selected
    // into a device context.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

// One bad coordinate in any node drops the whole outline, not just that node. NaN and both
// infinities are tried. When no outline is left the result is a null handle instead of an empty
// list, so callers must check isNull before they use it.
TEST(PreviewPicture, OutlinesWithAPointThatIsNoNumberAreLeftOut) {
    PHandle<Outlines> outlines(new Outlines);
    outlines->add(std::make_pair(nodesAt({DPoint(0, 0), DPoint(10, 10)}), imagepreviewStroked(0)));
    outlines->add(std::make_pair(nodesAt({DPoint(0, 0), DPoint(std::nan(""), 3)}), imagepreviewStroked(0)));
    outlines->add(std::make_pair(nodesAt({DPoint(HUGE_VAL, 0), DPoint(1, 1)}), imagepreviewStroked(0)));
    const PHandle<Outlines> kept = CPictureStatic::finiteOnly(outlines);
    ASSERT_FALSE(kept.isNull());
    EXPECT_EQ(kept->length(), 1);
    PHandle<Outlines> none(new Outlines);
    none->add(std::make_pair(nodesAt({DPoint(-HUGE_VAL, 0), DPoint(1, 1)}), imagepreviewStroked(0)));
    EXPECT_TRUE(CPictureStatic::finiteOnly(none).isNull());
}

TEST(PreviewPicture, EachFileShowsWhatItsReaderMakesOfItAndAnythingElseTheCross) {
    apptest::StartedMainApp s;
    TempDir dir;
    imaging::Image picture;
    picture.width = 12;
    picture.height = 8;
    // One value for each of the 12 x 8 pixels.
    picture.pixels.assign(96, 0x3366CC);
    ASSERT_EQ(imaging::saveImageFile(dir.file("blue.png"), picture), imaging::SaveImageResult::Saved);
    std::string dxf;
    double placeX = 0, placeY = 0;
    // The header call comes first: placeX and placeY are handed to it and then on to the polyline.
    writeDXFHeader(dxf, DPoint(0, 0), DPoint(100, 50), 1.0, 200, 100, placeX, placeY);
    DxfPolyline polyline;
    polyline.points = {DPoint(0, 0), DPoint(100, 0), DPoint(100, 50)};
    writeDXFPolyline(dxf, polyline, 1.0, placeX, placeY);
    writeDXFTrailer(dxf);
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before a preview reads it. The same bytes under two names show that the case of the
    // extension does not matter.
    std::ofstream(dir.file("lower.dxf"), std::ios::binary) << dxf;
    std::ofstream(dir.file("upper.DXF"), std::ios::binary) << dxf;
    std::ofstream(dir.file("broken.png"), std::ios::binary) << "not a picture";
    std::ofstream(dir.file("broken.dxf"), std::ios::binary) << "0\nSECTION\n";
    std::ofstream(dir.file("broken.emf"), std::ios::binary) << "not a metafile";
    // Opening a FIFO for reading normally blocks until a writer comes, and none does here. A
    // loader that simply opened the file would hang the test, so there is one FIFO for each kind
    // of reader.
    ASSERT_EQ(mkfifo(dir.file("waiting.png").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(dir.file("waiting.dxf").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(dir.file("waiting.emf").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.file("folder.png"));

    struct Case {
        const char* file;
        int mode;
    } cases[] = {
        {"blue.png", CPictureStatic::kPicture},    {"lower.dxf", CPictureStatic::kOutlines},
        {"upper.DXF", CPictureStatic::kOutlines},  {"broken.png", CPictureStatic::kNothing},
        {"broken.dxf", CPictureStatic::kNothing},  {"broken.emf", CPictureStatic::kNothing},
        {"waiting.png", CPictureStatic::kNothing}, {"waiting.dxf", CPictureStatic::kNothing},
        {"waiting.emf", CPictureStatic::kNothing}, {"folder.png", CPictureStatic::kNothing},
        {"missing.bmp", CPictureStatic::kNothing},
    };
    for (const Case& c : cases) {
        CPictureStatic preview;
        // A picture shown before: a file no reader takes replaces it by the cross.
        preview.loadPreview(PString(dir.file("blue.png")));
        // The answer is 1 even for a broken or missing file; only the mode tells whether something
        // could be shown.
        EXPECT_EQ(preview.loadPreview(PString(dir.file(c.file))), 1);
        EXPECT_EQ(preview.getMode(), c.mode) << c.file;
    }
    CPictureStatic preview;
    preview.loadPreview(PString(dir.file("blue.png")));
    preview.loadPreview(PString());
    EXPECT_EQ(preview.getMode(), CPictureStatic::kPicture) << "an empty path changes nothing";
    preview.clearPreview();
    EXPECT_EQ(preview.getMode(), CPictureStatic::kNothing);
}

TEST(PreviewFileDialog, AFilterOfOneDescriptionAndPatternEndsInTwoNuls) {
    CPreviewFileDlg dialog(TRUE);
    dialog.setFilter("desc|pat||");
    // The length is passed because the text holds NULs; built from the pointer alone, the string
    // would stop after "desc". Each bar becomes a NUL, which makes 4 + 1 + 3 + 1 + 1 = 10
    // characters.
    const std::string filter(dialog.getFilter().GetString(), static_cast<size_t>(dialog.getFilter().GetLength()));
    EXPECT_EQ(filter, std::string("desc\0pat\0\0", 10));
    // This compares addresses, not text: the structure handed to the system must point at the
    // dialog's current buffer after the filter was set.
    EXPECT_EQ(dialog.m_ofn.lpstrFilter, dialog.getFilter().GetString());
    dialog.setFilter(nullptr);
    EXPECT_EQ(std::string(dialog.getFilter().GetString(), 10), std::string("desc\0pat\0\0", 10))
        << "a null filter changes nothing";
}

// The program is declared first because the constructor body needs its main window to open the
// sample design, whose window then receives the backdrop.
struct ImageCommand {
    apptest::StartedMainApp s;
    TempDir dir;
    UnifiedWindow* window = nullptr;
    ImageCommand() {
        au::setStrictModals(true);
        window = s.app.getMainFrame()->openFileWithOwnFormat(
            PString((std::filesystem::path(BRIND_SAMPLES_DIR) / "designs" / "shapes.tvx").c_str()), 0, 1);
        // A fatal assertion cannot be used in a constructor, so the test checks the window again
        // before using it.
        EXPECT_NE(window, nullptr);
    }
    MainWindow* main() { return s.app.getMainFrame(); }
    // Sends the command straight to the main window, then handles the queued messages so that the
    // checks after it see their effects. Returns the handler's own answer.
    int command(int id) {
        PEvent e(main(), WM_COMMAND, static_cast<WPARAM>(id), 0);
        int answer = main()->processEvent(e);
        au::pumpMessages();
        return answer;
    }
};

constexpr int kLoadImage = 240;

// The dialogs are modal, so each expected one is set up before the command that opens it; the
// command returns only once they are done.
TEST(LoadImage, ThePictureDialogPreviewsTheSelectionAndItsTypesDecideWhatLoads) {
    ImageCommand t;
    ASSERT_NE(t.window, nullptr);
    namespace fs = std::filesystem;
    const fs::path pictures = fs::path(BRIND_SAMPLES_DIR) / "pictures";
    fs::copy_file(pictures / "landscape.png", t.dir.file("landscape.png"));
    fs::copy_file(pictures / "landscape.bmp", t.dir.file("LANDSCAPE.BMP"));
    std::ofstream(t.dir.file("drawing.wmf"), std::ios::binary) << "metafile";

    au::expectFileDialog(t.dir.file("drawing.wmf"), 22);
    au::expectMessageBox("Format not supported", 0);
    EXPECT_EQ(t.command(kLoadImage), 1);
    EXPECT_FALSE(t.window->getBackdrop()->isLoaded());
    ASSERT_FALSE(au::shownFileDialogs().empty());
    const au::ShownFileDialog& shown = au::shownFileDialogs().back();
    EXPECT_EQ(shown.title, "Open Image");
    // Descriptions and patterns alternate, so 44 strings are 22 pairs: even indexes hold
    // descriptions, odd ones patterns.
    ASSERT_EQ(shown.filters.size(), 44u);
    EXPECT_EQ(shown.filters[0], "All Image Files");
    EXPECT_NE(shown.filters[1].find("*.png"), std::string::npos) << "every picture type names PNG too";
    EXPECT_EQ(shown.filters[19], "*.jpg");
    EXPECT_EQ(shown.filters[34], "PNG Images (*.PNG)");
    EXPECT_EQ(shown.filters[35], "*.png");
    EXPECT_EQ(shown.filters[43], "*.*");
    EXPECT_EQ(shown.panelTemplate, "#103");

    // A PNG previews and loads as the backdrop.
    au::expectFileDialog(t.dir.file("landscape.png"), 0, [&](au::ModalDialog& panel) {
        auto* picture = dynamic_cast<CPictureStatic*>(CWnd::FromHandle(panel.item(CPreviewFileDlg::kPicture)));
        // A failure here leaves only this callback; the test itself goes on.
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getMode(), CPictureStatic::kPicture);
        EXPECT_EQ(panel.check(CPreviewFileDlg::kPreviewBox), BST_CHECKED);
        // Preview off clears it; on again previews the selection.
        panel.click(CPreviewFileDlg::kPreviewBox);
        EXPECT_EQ(picture->getMode(), CPictureStatic::kNothing);
        panel.click(CPreviewFileDlg::kPreviewBox);
        EXPECT_EQ(picture->getMode(), CPictureStatic::kPicture);
    });
    EXPECT_EQ(t.command(kLoadImage), 1);
    ASSERT_TRUE(t.window->getBackdrop()->isLoaded());
    EXPECT_NE(std::string(t.window->getBackdrop()->filename(0).c_str()).find("landscape.png"), std::string::npos);

    // A bitmap loads as the backdrop; the clip-art choice is kept.
    au::expectFileDialog(t.dir.file("LANDSCAPE.BMP"), 0,
                         [&](au::ModalDialog& panel) { panel.click(CPreviewFileDlg::kClipArtBox); });
    EXPECT_EQ(t.command(kLoadImage), 1);
    EXPECT_NE(std::string(t.window->getBackdrop()->filename(0).c_str()).find("LANDSCAPE.BMP"), std::string::npos)
        << "the bitmap took the PNG's place";
    // The choice and the preview are read after the dialog has closed, so both must outlast it.
    EXPECT_EQ(t.main()->getArtworkDialog()->isClipArt(), 1);
    EXPECT_EQ(t.main()->getArtworkDialog()->getPicture().getMode(), CPictureStatic::kPicture);
}

}  // namespace
