/*
 * Fills the machine format choice with only the formats compatible with one disk file format. With
 * the filter off, the base class does all the work. Otherwise the current format comes from the
 * first that fits: the initial name, the design's own format, the default format, or the preferred
 * one reported with the compatible names.
 */
#include "broskel/CFilteredMachineFormats.h"
#include "firrow/MachineFormats.h"

CFilteredMachineFormats::CFilteredMachineFormats(int active, PDiskFileFormat format, CWnd* parent, void* ctx,
                                                 MachineFormatsCallback cb)
    : CMachineFormats(parent, ctx, cb), filterActive(active), filterFormat(format) {}

int CFilteredMachineFormats::initialize() {
    if (!filterActive) return CMachineFormats::initialize();
    formatNames.RemoveAll();
    defaultName.Empty();
    currentName.Empty();
    designIsCurrent = 0;
    currentOptions = StitchOptions();

    PList<PString> names;
    PString preferred;
    int last = GetCompatibleMachineFormats(filterFormat, names, preferred);
    StitchOptions defaultOptions;
    if (last == 0) {
        for (const PString& n : names) formatNames.AddTail(CString(n.c_str()));
        // Only a provisional choice; each of the cases below may replace it.
        currentName = preferred.c_str();
        last = GetDefaultMachineFormat(defaultName, defaultOptions);
        if (last != 0) {
            // A default that can't be read is treated as none, so its options can't be used
            // further down.
            defaultName.Empty();
            defaultOptions = StitchOptions();
        }
    }
    auto finish = [&](int r) {
        modified = 0;
        return r;
    };
    if (!initialName.IsEmpty()) {
        StitchOptions chosen;
        last = GetMachineFormatOptions(initialName, chosen);
        // An initial name that is unknown or doesn't fit the filter is passed over, and the search
        // goes on with the design's format.
        if (last == 0 && chosen.isCompatible(filterFormat)) {
            currentOptions = chosen;
            currentName = initialName;
            return finish(last);
        }
    }
    if (!designEntry.IsEmpty() && designOptions.isCompatible(filterFormat)) {
        currentName = filterString(designEntry);
        StitchOptions stored;
        last = GetMachineFormatOptions(currentName, stored);
        if (last == 0) currentOptions = stored;
        takeDesignFormat(last, stored);
        return finish(last);
    }
    hasDesignFormat = 0;
    if (!defaultName.IsEmpty() && defaultOptions.isCompatible(filterFormat)) {
        currentName = defaultName;
        currentOptions = defaultOptions;
    } else if (!currentName.IsEmpty()) {
        // The preferred format came as a name only, so its options are read here; if that fails,
        // name and options are both cleared to keep them matching.
        last = GetMachineFormatOptions(currentName, currentOptions);
        if (last != 0) {
            currentName.Empty();
            currentOptions = StitchOptions();
        }
    }
    return finish(last);
}
