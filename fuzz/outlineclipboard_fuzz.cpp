// Arbitrary bytes under "OUTLINECLIPBOARD" pasted into a design window with
// three segments and one selected (an odd first byte puts the record's magic
// in front, so the readers behind it are reached). The paste answers 1 with
// more segments, or 0 with the design's segments, palette, fill patterns and
// colour count exactly as they were; undo takes a paste back out.
#include "editcmds/POtlClipboardEdit.h"
#include "fosmere/PSelection.h"
#include "ivrane/ivrane.h"
#include "kestrow/PClipboard.h"
#include "outlinewin/UnifiedWindow.h"
#include "shell/Registrations.h"
#include "tamsic/tamsic.h"
#include "testing/app/StartedApp.h"
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size == 0) return 0;
    std::string record;
    if (bytes[0] & 1) {
        const int32_t magic = POtlClipboardEdit::kMagic;
        record.assign(reinterpret_cast<const char*>(&magic), 4);
    }
    record.append(reinterpret_cast<const char*>(bytes + 1), size - 1);
    {
        apptest::StartedApp app;
        // The program's stitch types, as the running program registers them.
        registerStitchTypes();
        registerArtworkStitchType();
        auto* w = app.openWindow<UnifiedWindow>(PString("Design"));
        UnifiedDesign& d = *w->getUnifiedDesign();
        for (int i = 0; i < 3; ++i) d.addSegment(std::make_unique<PStitchSeg>());
        w->setSelectionQuietly(new PSelection(d.segment(1)), 1);
        PClipboard* c = PClipboard::getClipboard();
        const UINT format = c->registerFormat(kOutlineClipboardFormatName);
        c->open(nullptr);
        c->empty();
        c->setData(format, record.data(), record.size());
        c->close();
        const ThreadPalette palette = d.getPalette();
        const int patterns = gFillManager.length(), colours = gSegmentColorData.getSegmentColor();
        POtlClipboardEdit edit(w);
        if (edit.paste()) {
            if (d.numSegs() <= 3) abort();
            edit.undoPaste();
            if (d.numSegs() != 3) abort();
        } else if (d.numSegs() != 3 || !(d.getPalette() == palette) || gFillManager.length() != patterns ||
                   gSegmentColorData.getSegmentColor() != colours) {
            abort();
        }
    }
    platform::resetForTests();
    return 0;
}
