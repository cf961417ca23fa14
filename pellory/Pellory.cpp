// The three exports and the host callback slot.
#include "core/platform.h"
#include "pellory/HostCallback.h"
#include "pellory/PelloryDLLApp.h"
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace {
// The callback is never null: it starts as the default, and setHostCallback puts the default back
// when given null. Code that fetches it can call it unchecked.
struct HostSlot {
    PelloryHostCallback callback = pellory::DefaultHostCallback;
    HWND window = nullptr;
};
HostSlot& pellorySlot() { return platform::processState<HostSlot>(); }

// The text of a zero-filled field, never reading past its end.
std::string fieldText(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

// Writes text into a field, cut to at most limit bytes, then zero-filled.
void setField(char* field, size_t size, const std::string& text, size_t limit) {
    // At least one byte is left for the closing zero, so size must not be 0. In a 256-byte field,
    // a 300-byte text with limit 254 keeps 254 bytes and the other two become zero.
    size_t n = std::min({text.size(), limit, size - 1});
    memcpy(field, text.data(), n);
    memset(field + n, 0, size - n);
}

std::string trimmedUpper(std::string s) {
    auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    s.erase(s.begin(), std::find_if_not(s.begin(), s.end(), space));
    // The reverse search stops just past the last non-blank character, so " ab 12 " ends up as "AB
    // 12". A text of nothing but blanks is already empty here.
    s.erase(std::find_if_not(s.rbegin(), s.rend(), space).base(), s.end());
    // Only a to z are changed, so bytes of accented letters stay as they are whatever the locale.
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}
}  // namespace

long pellory::DefaultHostCallback(BrowseCDOperations, _BrowseCDDesignInfo*, char*, int*) {
    return PELLORY_NO_HOST_CALLBACK;
}
PelloryHostCallback pellory::hostCallback() { return pellorySlot().callback; }
void pellory::setHostCallback(PelloryHostCallback callback) {
    pellorySlot().callback = callback ? callback : DefaultHostCallback;
}
HWND pellory::hostWindow() { return pellorySlot().window; }
void pellory::setHostWindow(HWND window) { pellorySlot().window = window; }

extern "C" PELLORY_API long SetPelloryParentHWND(HWND parent) {
    AFX_MANAGE_STATE(PelloryModuleState())
    pellory::setHostWindow(parent);
    thePelloryApp().AttachHostWindow(parent);
    return 0;
}

extern "C" PELLORY_API long SetPelloryInterface(PelloryHostCallback callback) {
    AFX_MANAGE_STATE(PelloryModuleState())
    pellory::setHostCallback(callback);
    return 0;
}

// BrowseCDShowViewer is the one operation carried out; another returns PELLORY_NOT_SUPPORTED and
// leaves result alone. The caller's record is changed in both cases: its design name is trimmed
// and put in capitals, and its text field is written back at the end, with whatever followed the
// first zero cleared.
extern "C" PELLORY_API long PerformPelloryOperation(BrowseCDOperations operation, _BrowseCDDesignInfo* record,
                                                    char* text, int* result) {
    AFX_MANAGE_STATE(PelloryModuleState())
    std::string reply;
    if (record) {
        std::string name = fieldText(record->szDesignName, sizeof record->szDesignName);
        if (!name.empty()) setField(record->szDesignName, sizeof record->szDesignName, trimmedUpper(name), 254);
        reply = fieldText(record->szText, sizeof record->szText);
    }
    const std::string given = text ? std::string(text) : std::string();
    long answer = PELLORY_NOT_SUPPORTED;
    if (operation == BrowseCDShowViewer) {
        // Nothing the viewer throws may cross into the host: a failure to
        // make the window is the protocol's -1.
        try {
            answer = thePelloryApp().ShowViewer(record, given, reply, result);
        } catch (...) {
            if (result) *result = -1;
            answer = -1;
        }
    }
    if (record) setField(record->szText, sizeof record->szText, reply, 255);
    return answer;
}
