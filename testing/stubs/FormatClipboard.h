// Stands in for the format-copy tool's clipboard until program settings are
// built: while it lives it is the settings sheet's format clipboard, holding
// the settings a test put there (empty until then).
#pragma once
#include "tamsic/tamsic.h"

class FormatClipboardStub {
public:
    FormatClipboardStub();
    ~FormatClipboardStub();
    FormatClipboardStub(const FormatClipboardStub&) = delete;
    FormatClipboardStub& operator=(const FormatClipboardStub&) = delete;

    // What the format-copy tool collected: copies of the settings.
    void setSettings(const PSetBag& settings) { bag_ = settings; }
    // A bag over the clipboard's settings; empty when nothing was copied.
    PSetBag getFormatClipboardBag() const;

private:
    PSetBag bag_;
};
