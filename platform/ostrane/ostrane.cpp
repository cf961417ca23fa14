/*
 * Holds the version text and the status fields in shared state and mirrors the fields to a status
 * bar while one is registered. A new text is recorded, stored and then shown from the stored copy,
 * so the fields can be read back with no view set.
 */
#include "ostrane/ostrane.h"
#include "core/platform.h"
#include "kestrow/IStatusBar.h"
#include "ostrane/StatusLineView.h"
#include <array>
#include <atomic>
#include <string>

namespace {
// The text goes into a fixed field of the files' header.
constexpr size_t kMaxVersion = 15;
struct Version {
    std::string text;
};
std::string& version() { return platform::processState<Version>().text; }
constexpr int kStatusFields = 4;
struct StatusLine {
    std::array<std::string, kStatusFields> fields;
    IStatusBar* view = nullptr;
};
StatusLine& line() { return platform::processState<StatusLine>(); }
void show(int field) {
    if (IStatusBar* view = line().view) view->setText(PString(line().fields[static_cast<size_t>(field)]), field);
}

}  // namespace

int setVersion(const char* v) {
    // Null counts as empty text.
    version() = std::string(v ? v : "").substr(0, kMaxVersion);
    return 0;
}

// The pointer reaches into the stored string, so a later setVersion can leave it stale.
const char* getVersion() { return version().c_str(); }

void statusln(const char* text, int field) {
    if (field < 0 || field >= kStatusFields) return;
    std::string t = text ? text : "";
    platform::record("ostrane", "statusln", [&] { return std::to_string(field) + ":" + t; });
    // The record above reads t, so the move has to come after it.
    line().fields[static_cast<size_t>(field)] = std::move(t);
    show(field);
}

const char* getStatusText(int field) {
    if (field < 0 || field >= kStatusFields) return "";
    return platform::processState<StatusLine>().fields[static_cast<size_t>(field)].c_str();
}

void clearStatusLine(int field) {
    if (field < 0 || field >= kStatusFields) return;
    platform::record("ostrane", "clearStatusLine", [&] { return std::to_string(field); });
    line().fields[static_cast<size_t>(field)].clear();
    show(field);
}

void statlnClearAll() {
    platform::record("ostrane", "clearStatusLine", "all");
    for (auto& f : line().fields) f.clear();
    for (int field = 0; field < kStatusFields; ++field) show(field);
}

void setStatusLineView(IStatusBar* view) {
    // The bare pointer is used on every later field change, so it must be set back to null before
    // the bar is destroyed.
    line().view = view;
    // A new view is sent the texts written before it was registered.
    if (view)
        for (int field = 0; field < kStatusFields; ++field) show(field);
}

IStatusBar* getStatusLineView() { return line().view; }

namespace {
struct SilentMode {
    std::atomic<int> silent{0};
    // An atomic cannot be assigned from a fresh object, so the reset stores 0 in place.
    void resetState() { silent = 0; }
};
}  // namespace

int setErrorMessagesSilentMode(int silent) {
    // Storing the new mode and fetching the old one is a single atomic step, so a caller can put
    // back exactly what it replaced.
    return platform::processState<SilentMode>().silent.exchange(silent ? 1 : 0);
}
