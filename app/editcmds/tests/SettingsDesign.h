// A real outline window of the started program for the setting commands'
// tests: its segments each have one client holding a stitch length (2.0), a
// stitch type (index 0), a segment colour, a fill type (index 0) and one
// setting more that the test names; every segment is selected and the
// design's observers are heard.
#pragma once
#include "corrith/corrith.h"
#include "corvane/PCommandLog.h"
#include "designwin/PCanvas.h"
#include "fosmere/PSelection.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/UnifiedWindow.h"
#include "rastock/rastock.h"
#include "testing/app/StartedMainApp.h"
#include "testing/corvane/RecordingObserver.h"
#include <memory>
#include <utility>
#include <vector>

namespace edittest {

struct SettingsDesign {
    apptest::StartedMainApp s;
    std::vector<std::unique_ptr<GenericStitchClient>> clients;  // outlive the window's segments
    DozWin* window = nullptr;
    RecordingObserver heard;

    SettingsDesign(int count, const PSetting& more) {
        // The log's question about stitch edits is not these tests' business.
        s.app.getWorkstationContext()->setPreserveStcEditsOnOutlineEdit(0);
        window = s.app.getMainFrame()->newUntitledDesignWindow();
        PList<GenericSegment*> all;
        for (int i = 0; i < count; ++i) {
            auto client = std::make_unique<GenericStitchClient>(SCT_Run);
            PSetting length(&gStitchLength, 2.0), type(&gStitchType, 0), colour(&gSegmentColor, 0), extra(more);
            PListData fill(&gFillPatternType, &gFillPatternTypeData, 0);
            PList<PSetting*> list;
            for (PSetting* p : {&length, &type, &colour, static_cast<PSetting*>(&fill), &extra}) list.add(p);
            client->setSettingList(list);
            auto* seg = new PathSeg;
            seg->addStitchClient(client.get());
            window->insertSegment(seg, i, 0);
            all.add(seg);
            clients.push_back(std::move(client));
        }
        window->setSelection(new PSelection(all), 1);
        design().attach(&heard);
    }
    ~SettingsDesign() {
        design().detach(&heard);
        setSelectToolActive(0);
    }
    SettingsDesign(const SettingsDesign&) = delete;
    SettingsDesign& operator=(const SettingsDesign&) = delete;

    UnifiedDesign& design() { return *dynamic_cast<UnifiedWindow*>(window)->getUnifiedDesign(); }
    PSetting* setting(int i, const PLabel& label) {
        return const_cast<PSetting*>(clients[static_cast<size_t>(i)]->getSetting(label));
    }
    PCommandLog& commandLog() { return *window->getCanvas()->getCommandLog(); }
    // Segment i sewn with the needle: its colour setting names that thread,
    // and its stitches (the count given) are coloured by it, as a segment
    // read from a design file is.
    void giveThread(int i, int needle, int stitches) {
        PList<PSetting*> thread;
        ThreadSetting colour(&gSegmentColor, ThreadIdentifier{needle});
        thread.add(&colour);
        clients[static_cast<size_t>(i)]->setSettingList(thread);
        GenericSegment* seg = design().segment(i);
        seg->setVirtualNeedle(needle);
        std::vector<PStitch> own;
        for (int k = 0; k < stitches; ++k)
            own.push_back(PStitch(int16_t(10 * k), int16_t(i), PSF_Normal, static_cast<uint8_t>(needle - 1)));
        seg->setStitches(own);
        design().updateStitchDesign();
    }
    // The needle of segment i and the colours of its stitches.
    std::pair<int, std::vector<int>> needleOf(int i) {
        GenericSegment* seg = design().segment(i);
        std::vector<int> colours;
        for (const PStitch& p : seg->getStitches()) colours.push_back(p.getColor());
        return {seg->getVirtualNeedle(), colours};
    }
    // The wave edits posted to the window since the last look.
    int wavePunches() {
        int n = 0;
        MSG m;
        while (PeekMessage(&m, window->getHWND(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
            if (m.wParam == 1066) ++n;
        return n;
    }
    // What the observers heard but the selection's own messages (256).
    std::vector<int> heardBesidesSelection() const {
        std::vector<int> r;
        for (int id : heard.ids)
            if (id != 256) r.push_back(id);
        return r;
    }
};

}  // namespace edittest
