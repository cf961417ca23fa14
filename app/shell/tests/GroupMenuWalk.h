// What the walks through the group context menu share: a person who has
// unticked "Generate stitches on right click", a design of a run along an
// arc over a fill below it (written by the program's design writer), the
// run selected with the select tool, and the menu's rows, read from the same
// menu the program laid out in the test's process prepares, reached with the
// keyboard. Skipped without the test server, and when another test ran
// before it in its process.
#pragma once
#include "SelectionWalk.h"
#include "firrow/PDiskFileFormat.h"
#include "fosmere/PDesign.h"
#include "fosmere/PathSegGlobals.h"
#include "kestrow/PMenu.h"
#include "shell/Registrations.h"
#include "testing/platform/Keysyms.h"
#include "win32/menu.h"
#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace apptest {

class GroupMenuWalk : public SelectionWalk {
protected:
    // The run: a sixth of a circle of this radius about the origin, over
    // the top; the fill: a square below it.
    static constexpr double kArcRadius = 400, kArcFrom = M_PI / 3, kArcTo = 2 * M_PI / 3;
    static constexpr int kRunClient = 8, kFillClient = 1;

    // The run along the arc in `pieces` straight pieces (no corner between
    // them) and the fill, on needles 1 and 2, with their stitches made.
    static std::unique_ptr<UnifiedDesign> arcAndFill(int pieces) {
        registerStitchTypes();
        auto d = std::make_unique<UnifiedDesign>();
        ThreadPalette palette;
        for (COLORREF c : {RGB(20, 40, 160), RGB(30, 150, 60)}) palette.add(ThreadProperty(c));
        d->setPalette(palette);
        std::vector<SimplePathVertexTriple> arc, square;
        for (int i = 0; i <= pieces; ++i) {
            const double a = kArcFrom + (kArcTo - kArcFrom) * i / pieces;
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

    // The program's profile with "Generate stitches on right click"
    // unticked, and the design of the arc in `pieces` pieces saved as the
    // file of the work folder.
    void prepare(const char* file, int pieces) {
        std::ofstream(program->folder().data() / "qrdcfg.ini", std::ios::binary)
            << "[Design Context]\r\nGenStitch=0\r\n";
        std::unique_ptr<UnifiedDesign> design = arcAndFill(pieces);
        ASSERT_NE(design, nullptr);
        ASSERT_EQ(design->save(PString((work / file).string()), PDFF_TVX), 0);
    }

    // In the middle of the run's box: off the arc and the box's handles.
    static DPoint inRunBox() { return DPoint(0, (kArcRadius * std::sin(kArcFrom) + kArcRadius) / 2); }

    // The pop-up titled so in the menu; null when there is none.
    static HMENU popupTitled(HMENU menu, const std::string& title) {
        HMENU found = nullptr;
        for (int pos = 0; pos < GetMenuItemCount(menu); ++pos) {
            char text[64] = {};
            GetMenuString(menu, static_cast<UINT>(pos), text, sizeof text, MF_BYPOSITION);
            if (GetSubMenu(menu, pos) && std::string(text) == title) found = GetSubMenu(menu, pos);
        }
        return found;
    }

    // In the started program: the select tool, then a click on the run
    // until the status line names it, three times at most. The run is
    // clicked again only once the program has handled the click before and
    // still names no run: a second click on a run that was merely slow to
    // be selected would press inside its box, where a press held still
    // starts a move.
    ::testing::AssertionResult selectRun(const DPoint& onRun) {
        const auto select = screenCentreOf(toolButton(kSelectToolButton));
        if (!select) return ::testing::AssertionFailure() << "the Path Edit bar has its select tool";
        clickOn(*select);
        bool runSelected = false;
        for (int attempt = 0; attempt < 3 && !runSelected; ++attempt) {
            clickOn(onScreen(onRun));
            runSelected =
                statusSays("1:Segment No. 1") || (person->caughtUp(main, 20000) && statusSays("1:Segment No. 1", 0));
        }
        if (!runSelected)
            return ::testing::AssertionFailure() << "the status line names the run" << program->standardError();
        return ::testing::AssertionSuccess();
    }

    // In the menu the program opens: Down to the pop-up's row, Right into
    // it, Down to the item's row, Return. The person types once they see
    // the menu: on a loaded machine it shows a moment after the click, and
    // keys typed before would reach the canvas.
    ::testing::AssertionResult chooseInPopup(int popupRow, int itemRow) {
        if (!shownWindow("", 20000)) return ::testing::AssertionFailure() << "the menu opened";
        for (int i = 0; i <= popupRow; ++i) person->type(keysym::kDown);
        person->type(keysym::kRight);
        for (int i = 0; i < itemRow; ++i) person->type(keysym::kDown);
        person->type(keysym::kReturn);
        return ::testing::AssertionSuccess();
    }
};

}  // namespace apptest
