// Arbitrary bytes as the stitch clipboard's block, with the record count
// this program remembers taken from the first two bytes: the reader takes
// no more stitches than the count and the block hold, each with flags of a
// stitch, or none at all.
#include "designwin/PStcClipboardEdit.h"
#include "kestrow/PClipboard.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedApp.h"
#include "win32/clipboard.h"
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size < 2) return 0;
    const long count = bytes[0] | bytes[1] << 8;
    {
        apptest::StartedApp app;
        auto* w = app.openWindow<UnifiedWindow>(PString("Design"));
        PClipboard* c = PClipboard::getClipboard();
        const UINT format = c->registerFormat(kStitchClipboardFormatName);
        c->open(nullptr);
        c->empty();
        c->setData(format, bytes + 2, size - 2);
        c->close();
        // As if this program had copied that many records.
        PStcClipboardEdit edit(w);
        platform::clipboard::setCounter(PStcClipboardEdit::kRecordCounter, count);
        const std::vector<PStitch> stitches = edit.getClipboardStitches();
        if (stitches.size() > static_cast<size_t>(count) || stitches.size() > (size - 2) / sizeof(PIndexedStitch))
            abort();
        for (const PStitch& s : stitches)
            if (s.getFlags() > PSF_LastCommand) abort();
    }
    platform::resetForTests();
    return 0;
}
