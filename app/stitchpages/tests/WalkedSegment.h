// One selected segment of a stitch type in a design window of the started
// program, whose stitch client holds the settings a page walk changes.
#pragma once
#include "corvane/PCommandLog.h"
#include "designwin/PCanvas.h"
#include "fosmere/PSelection.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/DozWin.h"
#include "rastock/rastock.h"
#include "stitchpages/tests/PagesFixture.h"
#include "testing/app/StartedMainApp.h"
#include <memory>
#include <variant>

namespace pagestest {

struct WalkedSegment {
    apptest::StartedMainApp s;
    std::unique_ptr<GenericStitchClient> client;  // outlives the window's segment
    DozWin* window = nullptr;

    WalkedSegment(int stitchType, const PSetBag& bag) {
        s.app.getWorkstationContext()->setPreserveStcEditsOnOutlineEdit(0);
        window = s.app.getMainFrame()->newUntitledDesignWindow();
        client = std::make_unique<GenericStitchClient>(stitchType);
        client->setSettingList(bag.getSettings());
        auto* seg = new PathSeg;
        seg->addStitchClient(client.get());
        window->insertSegment(seg, 0, 0);
        PList<GenericSegment*> all;
        all.add(seg);
        window->setSelection(new PSelection(all), 1);
    }
    double number(const PLabel& label) const {
        const PSetting* value = client->getSetting(label);
        return value && std::holds_alternative<double>(value->getValue()) ? std::get<double>(value->getValue()) : -1;
    }
    PCommandLog& commandLog() { return *window->getCanvas()->getCommandLog(); }
};

}  // namespace pagestest
