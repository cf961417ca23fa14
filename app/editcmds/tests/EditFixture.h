// A started application with one unified design window of n stitch segments
// named "s0", "s1", ...: segment i holds two stitches at (10 i, 0) and
// (10 i + 5, 5). The design's messages are heard as (code, segment names).
#pragma once
#include "corvane/PCommandLog.h"
#include "corvane/UpdateMsg.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedApp.h"
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace edittest {

class Heard : public PObserver {
public:
    void update(PSubject*, const PUpdateMessage& m) override {
        std::string names;
        if (auto* u = dynamic_cast<const UnifiedUpdateMsg*>(&m);
            u && u->getMessageId() < 300 && u->getMessageId() >= 256)
            for (GenericSegment* s : u->getSegments()) names += (names.empty() ? "" : " ") + s->getName().str();
        messages.emplace_back(m.getMessageId(), names);
    }
    PString getObserverName() override { return "Heard"; }
    // The messages of the code, their segment names.
    std::vector<std::string> of(int code) const {
        std::vector<std::string> r;
        for (const auto& [c, names] : messages)
            if (c == code) r.push_back(names);
        return r;
    }
    std::vector<std::pair<int, std::string>> messages;
};

class EditFixture {
public:
    explicit EditFixture(int n) {
        w = app.openWindow<UnifiedWindow>(PString("Design"));
        for (int i = 0; i < n; ++i) {
            auto s = std::make_unique<PStitchSeg>(std::vector<PStitch>{PStitch(static_cast<int16_t>(10 * i), 0),
                                                                       PStitch(static_cast<int16_t>(10 * i + 5), 5)});
            s->setName(("s" + std::to_string(i)).c_str());
            design().addSegment(std::move(s));
        }
        design().updateStitchDesign();
        design().attach(&heard);
    }
    ~EditFixture() { design().detach(&heard); }
    UnifiedDesign& design() { return *w->getUnifiedDesign(); }
    GenericSegment* seg(int i) { return design().segment(i); }
    PCommandLog& log() { return *w->getCommandLog(); }
    // Selects the segments (by index) without telling anyone.
    void select(std::initializer_list<int> indices) {
        auto* s = new PSelection;
        for (int i : indices) s->add(seg(i));
        w->setSelectionQuietly(s, 1);
    }
    // The names of the selected segments in selection order; "-" for none.
    std::string selected() {
        PSelection* s = w->getSelection(1);
        if (!s) return "-";
        std::string r;
        for (GenericSegment* g : s->getSegments()) r += (r.empty() ? "" : " ") + g->getName().str();
        return r;
    }
    std::string order() {
        std::string r;
        for (int i = 0; i < design().numSegs(); ++i) r += (i ? " " : "") + design().segment(i)->getName().str();
        return r;
    }
    // Hands the command to the window's log (which executes and owns it).
    void run(PCommand* command) { log().add(command); }

    apptest::StartedApp app;
    UnifiedWindow* w = nullptr;
    Heard heard;
};

}  // namespace edittest
