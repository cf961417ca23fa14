/*
 * Lends its bag to the settings sheet through a callback that captures this object, so the
 * destructor has to clear the callback before the object is gone.
 */
#include "testing/stubs/FormatClipboard.h"
#include "core/platform.h"
#include "stitchsettings/SettingsSheetSeams.h"

FormatClipboardStub::FormatClipboardStub() {
    settingsSheetSeams().formatClipboardBag = [this] { return getFormatClipboardBag(); };
}

FormatClipboardStub::~FormatClipboardStub() { settingsSheetSeams().formatClipboardBag = nullptr; }

PSetBag FormatClipboardStub::getFormatClipboardBag() const {
    platform::record("stubs", "getFormatClipboardBag", [&] { return std::to_string(bag_.length()); });
    return bag_;
}
