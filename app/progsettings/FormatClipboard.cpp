#include "progsettings/FormatClipboard.h"
#include "core/platform.h"
#include <map>
#include <vector>

namespace {
// Frees the clipboard's settings when a test ends.
struct Clipboard {
    PList<PSetting*> settings;
    Clipboard() = default;
    Clipboard(const Clipboard&) = delete;
    Clipboard& operator=(const Clipboard&) = delete;
    ~Clipboard() { resetState(); }
    void resetState() {
        for (PSetting* s : settings) delete s;
        settings = PList<PSetting*>();
    }
};
}  // namespace

PList<PSetting*>& formatClipboard() { return platform::processState<Clipboard>().settings; }

void clearFormatClipboard() {
    PList<PSetting*>& list = formatClipboard();
    for (PSetting* s : list) delete s;
    list = PList<PSetting*>();
}

void reduceFormatClipboard() {
    PList<PSetting*>& list = formatClipboard();
    // One group per label, by the label's id: its first setting and whether
    // every later one equals it. Walking the list once keeps this n log n.
    struct Group {
        PSetting* first = nullptr;
        bool keep = true;
    };
    std::map<int, Group> groups;
    std::vector<PSetting*> order;  // each label's first setting
    std::vector<PSetting*> freed;
    for (PSetting* s : list) {
        const PLabel* label = s ? s->getLabel() : nullptr;
        if (!label) {
            freed.push_back(s);
            continue;
        }
        auto [it, added] = groups.try_emplace(label->getId());
        Group& g = it->second;
        if (added) {
            g.first = s;
            g.keep = *label != gTextLabel && *label != gSegmentColor;
            order.push_back(s);
            continue;
        }
        if (g.keep) g.keep = g.first->isEqual(*s) != 0;
        freed.push_back(s);
    }
    PList<PSetting*> kept;
    for (PSetting* s : order) {
        if (groups[s->getLabel()->getId()].keep)
            kept.add(s);
        else
            freed.push_back(s);
    }
    for (PSetting* s : freed) delete s;
    list = kept;
}

PSetBag getFormatClipboardBag() { return PSetBag(formatClipboard()); }
