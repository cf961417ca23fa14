/*
 * Turns clipboard format names into numbers through the shared clipboard and tells whether such
 * data is there to paste. The name is registered again at each test, and a zero number counts as
 * not available.
 */
#include "designwin/PClipboardEdit.h"
#include "kestrow/PClipboard.h"

PClipboardEdit::PClipboardEdit(PWindowObject* owner) : owner_(owner) {}

PClipboardEdit::~PClipboardEdit() { owner_ = nullptr; }

void PClipboardEdit::registerFormat(const char* name) { format_ = PClipboard::getClipboard()->registerFormat(name); }

int isClipboardFormatAvailable(const PString& name) {
    PClipboard* clipboard = PClipboard::getClipboard();
    const UINT format = clipboard->registerFormat(name);
    return format && clipboard->isFormatAvailable(format) ? 1 : 0;
}

int isOutlineClipboardAvailable() {
    // The program's own outlines settle it; the metafile is asked for only without them.
    if (isClipboardFormatAvailable(kOutlineClipboardFormatName)) return 1;
    return PClipboard::getClipboard()->isFormatAvailable(PClipboard::kEnhMetafileFormat);
}

int isStitchClipboardAvailable() { return isClipboardFormatAvailable(kStitchClipboardFormatName); }
