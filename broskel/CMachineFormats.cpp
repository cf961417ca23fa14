/*
 * Property sheet for choosing, editing, saving and deleting named sets of stitch options kept by
 * the component manager. A caller may also supply, through a callback, a set that belongs to one
 * design; it appears as its own entry when it differs from the stored set of that name.
 * currentName and currentOptions are the working selection that the load, save and delete methods
 * change. OnInitDialog fetches the caller's data and then calls initialize, and OK hands the
 * selection back through the callback.
 */
#include "broskel/CMachineFormats.h"
#include "broskel/ComponentManager.h"
#include "broskel/Resources.h"
#include <cstring>

IMPLEMENT_DYNAMIC(CMachineFormats, CPropertySheet)

namespace {
constexpr size_t kMachineFormatsBuffer = 256;

// Trims white space from both ends.
CString machineFormatsTrimmed(const char* text) {
    std::string s = text;
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return CString();
    return CString(s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1));
}
}  // namespace

CMachineFormats::CMachineFormats(CWnd* parent, void* ctx, MachineFormatsCallback cb)
    : CPropertySheet(broskelString(IDS_MACHINE_FORMATS).c_str(), parent, 0), context(ctx), callback(cb) {
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    designSuffix = broskelString(IDS_DESIGN_SUFFIX).c_str();
    AddPage(&formatPage);
    AddPage(&settingsPage);
    AddPage(&advancedPage);
}

CMachineFormats::~CMachineFormats() {
    // The pages go before the sheet's window; take the window down first so
    // that no page is told of it afterwards.
    if (m_hWnd && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
}

BOOL CMachineFormats::OnInitDialog() {
    designEntry.Empty();
    initialName.Empty();
    hasDesignFormat = 0;
    designIsCurrent = 0;
    if (callback && context) {
        char buffer[kMachineFormatsBuffer] = {};
        CString received;
        if (callback(context, 0, buffer, &designOptions) == 0 && buffer[0]) {
            buffer[kMachineFormatsBuffer - 1] = 0;
            received = buffer;
            CString base = filterString(machineFormatsTrimmed(buffer));
            if (!base.IsEmpty()) {
                // The suffix keeps the design's entry apart from a stored format with the same
                // base name; filterString gets the base name back where the manager needs it.
                designEntry = base;
                designEntry += designSuffix;
                // Sets the same flag that saveFormat puts on the options it stores.
                designOptions.setCanDelete(1);
            }
        }
        // Clears the first answer, so it cannot be taken for the second when the callback writes
        // nothing.
        std::memset(buffer, 0, sizeof buffer);
        if (callback(context, 3, buffer, nullptr) == 0) {
            buffer[kMachineFormatsBuffer - 1] = 0;
            initialName = buffer;
            // If the caller names the design's own format, the name is dropped. Otherwise
            // initialize would end by loading the stored format over the design's options.
            if (initialName == received) initialName.Empty();
        }
    }
    // Runs before the base class, so names and options are in place when the base sets up the
    // dialog.
    int r = initialize();
    BOOL base = CPropertySheet::OnInitDialog();
    return r != 0 ? FALSE : base;
}

void CMachineFormats::takeDesignFormat(int loadResult, const StitchOptions& stored) {
    // The design's options need their own entry only if no stored format could be loaded or its
    // options differ. When they are equal, the stored format serves for both.
    if (loadResult != 0 || stored != designOptions) {
        hasDesignFormat = 1;
        currentOptions = designOptions;
        designIsCurrent = 1;
    } else {
        hasDesignFormat = 0;
    }
}

int CMachineFormats::initialize() {
    formatNames.RemoveAll();
    defaultName.Empty();
    currentName.Empty();
    designIsCurrent = 0;
    currentOptions = StitchOptions();
    int r = withComponentManager([&](IIOComponentManager& m) {
        int last = m.ListMachineFormats(formatNames);
        if (last == 0) {
            CString def;
            last = m.QueryDefaultMachineFormat(def, nullptr);
            if (last == 0) defaultName = def;
        }
        if (designEntry.IsEmpty()) {
            hasDesignFormat = 0;
            currentName = defaultName;
            // With no default set, the first listed format is selected. An empty list leaves the
            // name empty and loads nothing.
            if (currentName.IsEmpty() && !formatNames.IsEmpty()) currentName = formatNames.GetHead();
            if (!currentName.IsEmpty()) last = m.LoadMachineFormat(currentName, currentOptions);
        } else {
            currentName = filterString(designEntry);
            StitchOptions stored;
            last = m.LoadMachineFormat(currentName, stored);
            if (last == 0) currentOptions = stored;
            takeDesignFormat(last, stored);
        }
        return last;
    });
    modified = 0;
    // Comes last because it replaces the selection made above. Its result is ignored: if the load
    // fails, currentName and currentOptions keep what was set above.
    if (!initialName.IsEmpty()) loadFormat(initialName);
    return r;
}

int CMachineFormats::loadFormat(CString name) {
    CString base = filterString(name);
    if (base.IsEmpty()) return 87;
    if (hasDesignFormat) {
        // Compares the full entry, suffix included. The bare name therefore loads the stored
        // format, and the suffixed one takes the design's options without asking the manager.
        if (name == designEntry) {
            currentOptions = designOptions;
            currentName = base;
            modified = 0;
            designIsCurrent = 1;
            return 0;
        }
        designIsCurrent = 0;
    }
    // Loads into a local, so a failure does not damage currentOptions.
    StitchOptions loaded;
    int r = withComponentManager([&](IIOComponentManager& m) { return m.LoadMachineFormat(base, loaded); });
    if (r != 0) return r;
    currentOptions = loaded;
    currentName = base;
    modified = 0;
    return 0;
}

int CMachineFormats::saveFormat(CString name) {
    CString base = filterString(name);
    if (base.IsEmpty()) return 87;
    // Works on a copy, so a failed save leaves the current options as they were. If the manager
    // gives no error code of its own, the result is 5.
    StitchOptions copy = currentOptions;
    copy.setCanDelete(1);
    int error = 0;
    int r = withComponentManager([&](IIOComponentManager& m) { return m.SaveMachineFormat(base, copy, error); });
    if (r != 0) return error ? error : 5;
    currentName = base;
    currentOptions = copy;
    // Once saved, the design's options are an ordinary stored format, so the separate entry goes.
    if (hasDesignFormat && designIsCurrent) {
        designEntry.Empty();
        hasDesignFormat = 0;
        designIsCurrent = 0;
    }
    // Saving over an existing name must not list it twice.
    if (!formatNames.Find(base)) formatNames.AddTail(base);
    modified = 0;
    return 0;
}

int CMachineFormats::deleteFormat(CString name) {
    CString base = filterString(name);
    if (base.IsEmpty()) return 87;
    if (hasDesignFormat && name == designEntry) {
        // The design entry exists only in this sheet, so the manager is not asked to delete
        // anything. designEntry must be empty before initialize runs, which would otherwise select
        // the entry again.
        hasDesignFormat = 0;
        designEntry.Empty();
        designIsCurrent = 0;
        initialize();
        return 0;
    }
    int error = 0;
    int r = withComponentManager([&](IIOComponentManager& m) { return m.DeleteMachineFormat(base, error); });
    if (r != 0) return error ? error : 5;
    initialize();
    return 0;
}

int CMachineFormats::makeDefault(CString name) {
    CString base = filterString(name);
    if (base.IsEmpty()) return 87;
    // The manager knows formats by base name only, so the design's unsaved options cannot become
    // the default; making base the default would pick the stored set instead.
    if (hasDesignFormat && name == designEntry && designIsCurrent) return 5;
    int r = withComponentManager([&](IIOComponentManager& m) { return m.MakeDefaultMachineFormat(base); });
    if (r != 0) return r;
    defaultName = base;
    return 0;
}

BOOL CMachineFormats::OnCommand(WPARAM wp, LPARAM lp) {
    if (LOWORD(wp) == IDOK && HIWORD(wp) == 0) {
        // Comes before the callback, so the active page can transfer its options before
        // currentOptions is passed on.
        if (auto* page = dynamic_cast<MFPropertyPage*>(GetActivePage())) page->transferOptions(1);
        if (callback && context) {
            char buffer[kMachineFormatsBuffer] = {};
            // Starting at 87 sends a name that is too long to the error message without calling
            // back.
            int r = 87;
            // A name the buffer cannot hold whole is refused, never cut.
            if (static_cast<size_t>(currentName.GetLength()) < kMachineFormatsBuffer) {
                // The buffer starts as zeros and at most 255 of its 256 bytes are copied, so the
                // text stays terminated.
                std::memcpy(buffer, currentName.GetString(), static_cast<size_t>(currentName.GetLength()));
                r = callback(context, 1, buffer, &currentOptions);
            }
            if (r != 0)
                MessageBox(broskelString(IDS_APPLY_FAILED).c_str(), broskelString(IDS_MACHINE_FORMATS_ERROR).c_str(),
                           MB_ICONERROR | MB_OK);
        }
    }
    return CPropertySheet::OnCommand(wp, lp);
}
