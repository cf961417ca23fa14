// A design window of the started program for the tests of the laser pages
// and of the commands that open the settings sheet on its selection.
#pragma once
#include "corvane/PCommandLog.h"
#include "designwin/PCanvas.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "mainwin/MainWindow.h"
#include "mainwin/Ribbon.h"
#include "outlinewin/DozWin.h"
#include "rastock/rastock.h"
#include "stitchpages/tests/PagesFixture.h"
#include "testing/app/StartedMainApp.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pagestest {

// A design window of the started program holding segments of one stitch
// type, each client with the given settings, all selected.
struct LaserWindow {
    apptest::StartedMainApp s;
    std::vector<std::unique_ptr<GenericStitchClient>> clients;  // outlive the window's segments
    DozWin* window = nullptr;

    LaserWindow() {
        s.app.getWorkstationContext()->setPreserveStcEditsOnOutlineEdit(0);
        window = s.app.getMainFrame()->newUntitledDesignWindow();
    }
    // Takes the settings.
    void addSegment(int clientType, std::vector<PSetting*> settings, bool selected = true) {
        auto client = std::make_unique<GenericStitchClient>(clientType);
        PSetBag bag;
        for (PSetting* given : settings) bag.add(given);
        client->setSettingList(bag.getSettings());
        auto* seg = new PathSeg;
        seg->addStitchClient(client.get());
        window->insertSegment(seg, design()->getNumSegments(), 0);
        clients.push_back(std::move(client));
        if (selected) {
            PList<GenericSegment*> chosen;
            if (PSelection* old = window->getSelection(0)) chosen = old->getSegments();
            chosen.add(seg);
            window->setSelection(new PSelection(chosen), 1);
        }
    }
    UnifiedDesign* design() { return dynamic_cast<UnifiedDesign*>(window->currentDesign()); }
    std::string value(size_t client, const PLabel& label) {
        const PSetting* found = clients[client]->getSetting(label);
        return found ? found->getString().str() : "-";
    }
    PCommandLog& log() { return *window->getCanvas()->getCommandLog(); }
    // The ribbon shows the selected segments' settings and its "-->" opens
    // the sheet, run by the script.
    void forward(std::function<void(ModalDialog&)> script) {
        auto* ribbon = dynamic_cast<Ribbon*>(s.app.getMainFrame()->getRibbon());
        ASSERT_NE(ribbon, nullptr);
        PList<PSetting*> shown;
        if (PSelection* selection = window->getSelection(0))
            for (GenericSegment* seg : selection->getSegments()) seg->getAllSettingList(shown);
        ribbon->clear();
        ASSERT_EQ(ribbon->add(shown, window), 0);
        automation::expectDialog("PStylePropertyDialog", std::move(script));
        ribbon->forward();
        ribbon->clear();
    }
};

}  // namespace pagestest
