// Arbitrary bytes as an enhanced metafile on the clipboard: the reader gives
// no outlines or figures of finite vertices, and a paste of them into a
// design window answers 1 with artwork added or 0 with the design as it
// was.
#include "brevin/VeFileUtils.h"
#include "editcmds/POtlClipboardEdit.h"
#include "kestrow/PClipboard.h"
#include "outlinewin/UnifiedWindow.h"
#include "shell/Registrations.h"
#include "testing/app/StartedApp.h"
#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (auto outlines = VeFileUtils::CreateOutlinesFromMFile(bytes, size)) {
        if (outlines->empty()) abort();
        for (const MFileOutline& o : *outlines)
            for (const SimplePathLocationTriple& t : o.triples)
                if (!std::isfinite(t.vertex.x) || !std::isfinite(t.vertex.y)) abort();
    }
    {
        apptest::StartedApp app;
        // The program's stitch types, as the running program registers them.
        registerStitchTypes();
        registerArtworkStitchType();
        auto* w = app.openWindow<UnifiedWindow>(PString("Design"));
        UnifiedDesign& d = *w->getUnifiedDesign();
        PClipboard* c = PClipboard::getClipboard();
        c->open(nullptr);
        c->empty();
        c->setData(PClipboard::kEnhMetafileFormat, bytes, size);
        c->close();
        const int before = d.numSegs();
        POtlClipboardEdit edit(w);
        const int pasted = edit.paste();
        if (pasted ? d.numSegs() <= before : d.numSegs() != before) abort();
    }
    platform::resetForTests();
    return 0;
}
