// Arbitrary dragged data over a design canvas: what OLE says the data can
// make, how the object made of it behaves, the formats it carries (the
// object descriptor among them, whole, short or wild) and where the drag
// enters, rests and drops, with or without Ctrl. The drop target answers
// S_OK with an effect of none, move or copy (scroll added only while
// dragging); a drop adds one object exactly when its effect is not none, with
// a finite rectangle; and when the window goes, every object, storage and
// data object is gone with it.
#include "designwin/PDropTarget.h"
#include "designwin/POleWin.h"
#include "testing/app/StartedApp.h"
#include "win32/automation.h"
#include "win32/clipboard.h"
#include "win32/clock.h"
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
namespace ole = platform::ole;

// The input read front to back; past its end every read is 0.
struct DropFuzzInput {
    const uint8_t* data;
    size_t size, at = 0;
    uint8_t byte() { return at < size ? data[at++] : 0; }
    int16_t coordinate() { return static_cast<int16_t>(byte() | (byte() << 8)); }
    std::string bytes(size_t n) {
        n = std::min(n, size - std::min(at, size));
        std::string s(reinterpret_cast<const char*>(data + at), n);
        at += n;
        return s;
    }
};

constexpr HRESULT kDropAnswers[] = {S_OK, OLE_S_STATIC, S_FALSE, E_FAIL};

bool dropEffectOk(DWORD effect, bool dragging) {
    DWORD base = dragging ? (effect & ~static_cast<DWORD>(DROPEFFECT_SCROLL)) : effect;
    return base == DROPEFFECT_NONE || base == DROPEFFECT_MOVE || base == DROPEFFECT_COPY;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    // The canvas's messages (a refused link) take their default answer, as
    // in the running program.
    platform::automation::setStrictModals(false);
    DropFuzzInput in{bytes, size};
    ole::DataSpec spec;
    spec.createAnswer = kDropAnswers[in.byte() % 4];
    uint8_t traits = in.byte();
    spec.object.miscStatus = (traits & 1 ? DWORD{OLEMISC_ISLINKOBJECT} : DWORD{0}) |
                             (traits & 2 ? DWORD{OLEMISC_RECOMPOSEONRESIZE} : DWORD{0});
    spec.object.viewObject2 = !(traits & 4);
    spec.object.viewAndPersist = !(traits & 8);
    spec.object.saveSameAsLoadAnswer = traits & 16 ? STG_E_ACCESSDENIED : S_OK;
    spec.object.miscAnswer = traits & 32 ? E_FAIL : S_OK;
    spec.object.extent.cx = static_cast<LONG>(in.coordinate()) * 1000;
    spec.object.extent.cy = static_cast<LONG>(in.coordinate()) * 1000;
    const DWORD keys = in.byte() & 1 ? DWORD{MK_CONTROL} : DWORD{0};
    POINT enter{in.coordinate(), in.coordinate()}, rest{in.coordinate(), in.coordinate()};
    POINT drop{in.coordinate(), in.coordinate()};
    const int rests = in.byte() % 8;
    const CLIPFORMAT descriptor = static_cast<CLIPFORMAT>(RegisterClipboardFormatA("Object Descriptor"));
    for (int i = 0; i < 4 && in.at < in.size; ++i) {
        uint8_t pick = in.byte();
        CLIPFORMAT format = pick & 1 ? static_cast<CLIPFORMAT>(in.byte() | (in.byte() << 8)) : descriptor;
        spec.formats.emplace_back(format, in.bytes(in.byte()));
    }

    {
        apptest::StartedApp app;
        auto* win = app.openWindow<apptest::TestDesignWin>(false, 1.0, 1);
        auto* canvas = dynamic_cast<POleWin*>(win->getCanvas());
        if (!canvas) abort();
        IDropTarget* target = ole::dropTargetFor(canvas->getHWND());
        if (!target) abort();
        IDataObject* data = ole::makeDataObject(spec);
        ClientToScreen(canvas->getHWND(), &enter);
        ClientToScreen(canvas->getHWND(), &rest);
        ClientToScreen(canvas->getHWND(), &drop);
        DWORD effect = 0;
        if (target->DragEnter(data, keys, enter, &effect) != S_OK || !dropEffectOk(effect, true)) abort();
        for (int i = 0; i < rests; ++i) {
            platform::clock::advance(60);
            if (target->DragOver(keys, rest, &effect) != S_OK || !dropEffectOk(effect, true)) abort();
        }
        const int before = canvas->getSiteCount();
        if (target->Drop(data, keys, drop, &effect) != S_OK || !dropEffectOk(effect, false)) abort();
        if (canvas->getSiteCount() != before + (effect != DROPEFFECT_NONE ? 1 : 0)) abort();
        if (PSite* site = canvas->siteAt(0)) {
            canvas->repaint(0);
            UpdateWindow(canvas->getHWND());
            const GRect& r = site->getRect();
            if (!std::isfinite(r.left) || !std::isfinite(r.top) || !std::isfinite(r.right) || !std::isfinite(r.bottom))
                abort();
        }
        data->Release();
    }
    platform::resetForTests();
    if (ole::liveObjects() != 0) abort();
    return 0;
}
