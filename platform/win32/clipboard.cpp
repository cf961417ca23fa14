#include "win32/clipboard.h"
#include "core/platform.h"
#include "win32/internal.h"
#include <algorithm>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace {
// Bytes offered before they are made: made once, by whoever asks first.
class LaterBytes {
public:
    explicit LaterBytes(std::function<std::string()> render) : render_(std::move(render)) {}
    const std::string& get() {
        std::call_once(made_, [this] {
            bytes_ = render_();
            render_ = nullptr;
        });
        return bytes_;
    }

private:
    std::function<std::string()> render_;
    std::once_flag made_;
    std::string bytes_;
};

struct ClipboardState {
    std::map<UINT, std::string> data;
    std::map<UINT, std::shared_ptr<LaterBytes>> later;  // offered, made when first asked for
    std::string selection;                              // the primary selection's text, this program's own
    bool open = false;
    bool failOpen = false;
    bool failEmpty = false;
    int client = 0;
    // Each client's counters: its own process memory.
    std::map<int, std::map<std::string, long>> counters;
};
using ClipboardStore = platform::Guarded<ClipboardState>;
ClipboardStore& clipboardStore() { return platform::processState<ClipboardStore>(); }

// With a display open, this program's text is the desktop's clipboard text:
// the display that offers it and asks other programs for theirs. Only the
// program itself (client 0) reaches the desktop; the suite's own formats stay
// in its store.
std::shared_ptr<win32impl::DisplayBackEnd> desktop() {
    {
        ClipboardStore& s = clipboardStore();
        std::lock_guard<std::mutex> g(s.m);
        if (s.client != 0) return nullptr;
    }
    auto shown = win32impl::display();
    return shown && !shown->isBroken() ? shown : nullptr;
}

// The desktop clipboard's text when another program holds it: 1 and its
// text, 0 when it holds no text; -1 when the store holds the truth.
int desktopText(std::string& text) {
    auto shown = desktop();
    return shown ? shown->desktopClipboardText(text) : -1;
}

// The name other programs know the format by on the desktop: the metafile's
// MIME type, or the name a format was registered under (a MIME type such as
// "image/png", or one of this program's own formats, which another running
// instance asks for by that name); empty for a format the desktop does not
// carry.
std::string desktopName(UINT format) {
    if (format == CF_ENHMETAFILE) return "image/x-emf";
    return format >= 0xC000 ? win32impl::registeredName(format) : std::string();
}
}  // namespace

BOOL OpenClipboard(HWND owner) {
    (void)owner;
    ClipboardStore& s = clipboardStore();
    std::lock_guard<std::mutex> g(s.m);
    if (s.failOpen) {
        s.failOpen = false;
        return FALSE;
    }
    if (s.open) return FALSE;
    s.open = true;
    return TRUE;
}

BOOL CloseClipboard() {
    ClipboardStore& s = clipboardStore();
    std::lock_guard<std::mutex> g(s.m);
    const bool was = s.open;
    s.open = false;
    return was ? TRUE : FALSE;
}

BOOL EmptyClipboard() {
    ClipboardStore& s = clipboardStore();
    {
        std::lock_guard<std::mutex> g(s.m);
        if (!s.open) return FALSE;
        if (s.failEmpty) {
            s.failEmpty = false;
            return FALSE;
        }
        s.data.clear();
        s.later.clear();
    }
    if (auto shown = desktop()) shown->offerClipboardText(nullptr);
    return TRUE;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    std::string text;
    if (format == CF_TEXT) {
        if (const int got = desktopText(text); got >= 0) return got ? TRUE : FALSE;
    } else if (auto shown = desktop()) {
        // While another program holds the desktop clipboard, only what it
        // offers is there: this program's own data from before is stale.
        std::vector<std::string> targets;
        if (shown->desktopClipboardTargets(targets) >= 0) {
            const std::string name = desktopName(format);
            return !name.empty() && std::find(targets.begin(), targets.end(), name) != targets.end() ? TRUE : FALSE;
        }
    }
    ClipboardStore& s = clipboardStore();
    std::lock_guard<std::mutex> g(s.m);
    return s.data.count(format) || s.later.count(format) ? TRUE : FALSE;
}

namespace platform::clipboard {

bool setData(UINT format, const void* data, size_t length) {
    if (!data && length) return false;
    return setData(format, length ? std::string(static_cast<const char*>(data), length) : std::string());
}

bool setData(UINT format, std::string&& bytes) {
    ClipboardStore& s = clipboardStore();
    // The desktop is offered a copy of its own; without one the store keeps
    // the bytes as they came.
    auto shown = desktop();
    std::string kept;
    {
        std::lock_guard<std::mutex> g(s.m);
        if (!s.open || format == 0) return false;
        if (shown) kept = bytes;
        s.data[format] = std::move(bytes);
        s.later.erase(format);
    }
    if (shown) {
        if (format == CF_TEXT)
            shown->offerClipboardText(&kept);
        else if (const std::string name = desktopName(format); !name.empty())
            shown->offerClipboardData(name, kept);
    }
    return true;
}

bool setDataLater(UINT format, std::function<std::string()> render) {
    if (!render) return false;
    ClipboardStore& s = clipboardStore();
    auto later = std::make_shared<LaterBytes>(std::move(render));
    {
        std::lock_guard<std::mutex> g(s.m);
        if (!s.open || format == 0) return false;
        s.data.erase(format);
        s.later[format] = later;
    }
    if (auto shown = desktop())
        if (const std::string name = desktopName(format); !name.empty() && format != CF_TEXT)
            shown->offerClipboardDataLater(name, [later] { return later->get(); });
    return true;
}

bool getData(UINT format, std::string& out) {
    out.clear();
    if (!isOpen()) return false;
    if (format == CF_TEXT) {
        if (const int got = desktopText(out); got >= 0) return got == 1;
    } else if (auto shown = desktop()) {
        const std::string name = desktopName(format);
        const int got = name.empty() ? -2 : shown->desktopClipboardData(name, out);
        if (got >= 0) return got == 1;
        // A format the desktop does not carry: only while this program
        // holds the desktop clipboard (or nobody ever took it from this
        // program) is its own data current.
        std::vector<std::string> targets;
        if (got == -2 && shown->desktopClipboardTargets(targets) >= 0) return false;
    }
    std::shared_ptr<LaterBytes> later;
    {
        ClipboardStore& s = clipboardStore();
        std::lock_guard<std::mutex> g(s.m);
        if (!s.open) return false;
        if (auto it = s.data.find(format); it != s.data.end()) {
            out = it->second;
            return true;
        }
        auto it = s.later.find(format);
        if (it == s.later.end()) return false;
        later = it->second;
    }
    // Made outside the lock: the making may take a while.
    out = later->get();
    return true;
}

void offerSelection(const std::string& text) {
    {
        ClipboardStore& s = clipboardStore();
        std::lock_guard<std::mutex> g(s.m);
        s.selection = text;
    }
    if (auto shown = desktop()) shown->offerSelectionText(text);
}

bool selectionText(std::string& out) {
    out.clear();
    if (auto shown = desktop()) {
        if (const int got = shown->desktopSelectionText(out); got >= 0) return got == 1 && !out.empty();
    }
    ClipboardStore& s = clipboardStore();
    std::lock_guard<std::mutex> g(s.m);
    out = s.selection;
    return !out.empty();
}

bool isOpen() {
    ClipboardStore& s = clipboardStore();
    std::lock_guard<std::mutex> g(s.m);
    return s.open;
}

long getCounter(const std::string& name) {
    ClipboardStore& s = clipboardStore();
    std::lock_guard<std::mutex> g(s.m);
    auto& mine = s.counters[s.client];
    auto it = mine.find(name);
    return it != mine.end() ? it->second : 0;
}

void setCounter(const std::string& name, long value) {
    ClipboardStore& s = clipboardStore();
    std::lock_guard<std::mutex> g(s.m);
    s.counters[s.client][name] = value;
}

void setClient(int client) {
    ClipboardStore& s = clipboardStore();
    std::lock_guard<std::mutex> g(s.m);
    s.client = client;
}

int getClient() {
    ClipboardStore& s = clipboardStore();
    std::lock_guard<std::mutex> g(s.m);
    return s.client;
}

std::string contents(UINT format) {
    std::shared_ptr<LaterBytes> later;
    {
        ClipboardStore& s = clipboardStore();
        std::lock_guard<std::mutex> g(s.m);
        if (auto it = s.data.find(format); it != s.data.end()) return it->second;
        auto it = s.later.find(format);
        if (it == s.later.end()) return {};
        later = it->second;
    }
    return later->get();
}

void failNextOpen() {
    ClipboardStore& s = clipboardStore();
    std::lock_guard<std::mutex> g(s.m);
    s.failOpen = true;
}

void failNextEmpty() {
    ClipboardStore& s = clipboardStore();
    std::lock_guard<std::mutex> g(s.m);
    s.failEmpty = true;
}

}  // namespace platform::clipboard
