// A person converts a run into a steil through the group context menu's
// "Convert Outline to" pop-up in the real program at the test X server,
// started on a design of a run along an arc and a fill below it (written by
// the program's design writer) with "Generate stitches on right click"
// unticked: a click selects the run, a right click inside its box opens the
// menu there, and the keyboard goes to the conversion pop-up and its Steil
// row. The design saved with File > Save As and read back holds a steil in
// the run's place and the fill as it was; after Ctrl+Z it holds the run
// again. The menu key (Ctrl+E) opens the same menu over the selected run.
// Where the rows lie in the menu is read from the same menu the
// program laid out in this process prepares for the same selection.
// Skipped without the test server, and when another test ran before it in
// its process.
#include "SelectionWalk.h"
#include "firrow/PDiskFileFormat.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "fosmere/PathSegGlobals.h"
#include "fosmere/SegConvert.h"
#include "kestrow/PMenu.h"
#include "shell/Registrations.h"
#include "win32/menu.h"
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kCnvXkEscape = 0xff1b, kCnvXkControl = 0xffe3, kCnvXkZ = 0x7a, kCnvXkE = 0x65, kCnvXkDown = 0xff54,
                   kCnvXkRight = 0xff53, kCnvXkReturn = 0xff0d;
constexpr int kRunClient = 8, kFillClient = 1, kSteilClient = 2, kSteilOption = 14;

constexpr double kArcRadius = 400, kArcFrom = M_PI / 3, kArcTo = 2 * M_PI / 3;
constexpr int kArcPieces = 12;

std::unique_ptr<UnifiedDesign> runAndFill() {
    registerStitchTypes();
    auto d = std::make_unique<UnifiedDesign>();
    ThreadPalette palette;
    for (COLORREF c : {RGB(20, 40, 160), RGB(30, 150, 60)}) palette.add(ThreadProperty(c));
    d->setPalette(palette);
    std::vector<SimplePathVertexTriple> arc, square;
    for (int i = 0; i <= kArcPieces; ++i) {
        const double a = kArcFrom + (kArcTo - kArcFrom) * i / kArcPieces;
        arc.emplace_back(DPoint(kArcRadius * std::cos(a), kArcRadius * std::sin(a)));
    }
    for (const DPoint& p : {DPoint(-100, 0), DPoint(100, 0), DPoint(100, -200), DPoint(-100, -200)})
        square.emplace_back(p);
    const struct {
        const char* name;
        int clientType;
        std::vector<SimplePathVertexTriple>* triples;
        int closed;
    } shapes[] = {{"Run", kRunClient, &arc, 0}, {"Fill", kFillClient, &square, 1}};
    int needle = 1;
    for (const auto& shape : shapes) {
        auto path = std::make_unique<PathSeg>();
        path->addSimplePath(d->adoptSimplePath(std::make_unique<SimplePath>(*shape.triples, shape.closed)));
        StitchClientBase* client = d->adoptStitchClient(std::unique_ptr<StitchClientBase>(
            PathSegGlobals::createStitchClient(StitchClientType(shape.clientType), *path->getStitchClientPath())));
        if (!client) return nullptr;
        path->addStitchClient(client);
        path->setName(shape.name);
        path->setVirtualNeedle(needle++);
        d->addSegment(std::move(path));
    }
    d->generateStitches();
    return d;
}

// Each segment's stitch type and first vertex: "type@x,y".
std::vector<std::string> kinds(UnifiedWindow* w) {
    std::vector<std::string> out;
    for (int i = 0; w && i < w->getDesign()->numSegs(); ++i) {
        auto* path = dynamic_cast<PathSeg*>(w->getDesign()->segment(i));
        std::string one = path ? std::to_string(path->getStitchClientType()) : "?";
        if (path && !path->getSimplePaths().isEmpty() && path->getSimplePaths()[0]) {
            const DPoint p = path->getSimplePaths()[0]->getTripleList().front().vertex;
            one += "@" + std::to_string(static_cast<int>(std::lround(p.x))) + "," +
                   std::to_string(static_cast<int>(std::lround(p.y)));
        }
        out.push_back(one);
    }
    return out;
}

class ConversionOnDisplay : public apptest::SelectionWalk {
protected:
    void SetUp() override {
        apptest::SelectionWalk::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        std::ofstream(program->folder().data() / "qrdcfg.ini", std::ios::binary)
            << "[Design Context]\r\nGenStitch=0\r\n";
        std::unique_ptr<UnifiedDesign> design = runAndFill();
        ASSERT_NE(design, nullptr);
        ASSERT_EQ(design->save(PString((work / "runfill.tvx").string()), PDFF_TVX), 0);
    }
    std::vector<std::string> kindsIn(const std::filesystem::path& file) {
        return kinds(here->app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1));
    }
    void convertRunToSteil(bool byMenuKey);
};

// The walk, the menu opened by a right click in the run's box or by the
// menu key (Shortcut Menu, Ctrl+E).
void ConversionOnDisplay::convertRunToSteil(bool byMenuKey) {
    ASSERT_TRUE(layOut("runfill.tvx"));
    const std::vector<std::string> original = kinds(laidOut);
    ASSERT_EQ(original.size(), 2u) << "a run and a fill";
    ASSERT_EQ(original[0].rfind(std::to_string(kRunClient) + "@", 0), 0u) << original[0];
    auto* run = dynamic_cast<PathSeg*>(laidOut->getDesign()->segment(0));
    ASSERT_TRUE(run && !run->getSimplePaths().isEmpty() && run->getSimplePaths()[0]);
    const DPoint onRun = run->getSimplePaths()[0]->getTripleList().front().vertex;
    const DPoint inBox(0, (kArcRadius * std::sin(kArcFrom) + kArcRadius) / 2);

    // The menu the run gets, as prepared here: the conversion pop-up, then
    // Steil in it.
    laidOut->setSelection(new PSelection(run), 1);
    laidOut->showGroupMenu(run);
    HMENU group = GetSubMenu(laidOut->getPopupMenu().getHMENU(), 0);
    ASSERT_NE(group, nullptr);
    const char* title = "Convert Outline to";
    const int convertRow = apptest::keyboardRow(group, title, 0);
    ASSERT_GE(convertRow, 0) << "the menu has the conversion pop-up";
    HMENU conversions = nullptr;
    for (int pos = 0; pos < GetMenuItemCount(group); ++pos) {
        char text[64] = {};
        GetMenuString(group, static_cast<UINT>(pos), text, sizeof text, MF_BYPOSITION);
        if (GetSubMenu(group, pos) && std::string(text) == title) conversions = GetSubMenu(group, pos);
    }
    ASSERT_NE(conversions, nullptr);
    const int toSteil = conversionCode(kConvOutline, kSteilOption);
    const int steilRow = apptest::keyboardRow(conversions, "", toSteil);
    ASSERT_GE(steilRow, 0) << "a run can become a steil";
    ASSERT_EQ(GetMenuState(conversions, static_cast<UINT>(toSteil), MF_BYCOMMAND) & MF_GRAYED, 0u);
    laidOut->setSelection(nullptr, 1);

    ASSERT_TRUE(startOn(work / "runfill.tvx"));
    (void)settled();
    const auto select = screenCentreOf(pathEditButton(kSelectToolButton));
    ASSERT_TRUE(select);
    clickOn(*select);
    bool runSelected = false;
    for (int attempt = 0; attempt < 3 && !runSelected; ++attempt) {
        clickOn(onScreen(onRun));
        runSelected = statusSays("1:Segment No. 1");
    }
    ASSERT_TRUE(runSelected) << "the status line names the run" << program->standardError();
    (void)settled();

    if (byMenuKey)
        person->type(kCnvXkE, {kCnvXkControl});
    else
        clickOn(onScreen(inBox), 3);
    (void)settled();
    for (int i = 0; i <= convertRow; ++i) person->type(kCnvXkDown);
    person->type(kCnvXkRight);
    for (int i = 0; i < steilRow; ++i) person->type(kCnvXkDown);
    person->type(kCnvXkReturn);
    (void)settled();
    ASSERT_TRUE(saveAs(work / "steil.tvx")) << program->standardError();

    person->type(kCnvXkZ, {kCnvXkControl});
    (void)settled();
    ASSERT_TRUE(saveAs(work / "undone.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(kCnvXkEscape);

    const std::vector<std::string> converted = kindsIn(work / "steil.tvx");
    ASSERT_EQ(converted.size(), 2u);
    // The steil lies where the run lay, first, along the same arc.
    EXPECT_EQ(converted[0], std::to_string(kSteilClient) + original[0].substr(original[0].find('@')));
    EXPECT_EQ(converted[1], original[1]) << "the fill is not touched";
    EXPECT_EQ(kindsIn(work / "undone.tvx"), original) << "Ctrl+Z gives the run back";
}

TEST_F(ConversionOnDisplay, TheConvertPopupTurnsTheRunIntoASteilInItsPlaceAndCtrlZTurnsItBack) {
    convertRunToSteil(false);
}

TEST_F(ConversionOnDisplay, TheMenuKeyOpensTheSameMenuOverTheSelectedRun) { convertRunToSteil(true); }

}  // namespace
