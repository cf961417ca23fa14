#include "designwin/PClipboardEdit.h"
#include "kestrow/PClipboard.h"

PClipboardEdit::PClipboardEdit(PWindowObject* owner) : owner_(owner) {}

PClipboardEdit::~PClipboardEdit() { owner_ = nullptr; }

void PClipboardEdit::registerFormat(const char* name) { format_ = PClipboard::getClipboard()->registerFormat(name); }
