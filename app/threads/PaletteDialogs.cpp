/*
 * Connects the needle bar's dialog hooks to the MFC dialogs. Each hook answers 1 after OK, with
 * its results copied to the caller's references, and 2 otherwise, with those left untouched.
 */
#include "threads/PaletteDialogs.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/NeedleBarSeams.h"
#include "outlinewin/OutlineSeams.h"
#include "threads/CEditPaletteDlg.h"
#include "threads/CRenamePaletteDlg.h"

namespace {
// A null parent gives the dialog no explicit owner.
CWnd* dialogParent(PWindowObject* parent) { return parent ? CWnd::FromHandle(parent->getHWND()) : nullptr; }
}  // namespace

void installPaletteDialogs() {
    NeedleBarSeams& bar = needleBarSeams();
    bar.runRenamePalette = [](PWindowObject* parent, PString& name) {
        CRenamePaletteDlg dialog(dialogParent(parent));
        dialog.m_name = CString(name.c_str());
        if (dialog.DoModal() != IDOK) return 2;
        name = PString(dialog.m_name.GetString());
        return 1;
    };
    bar.runEditPalette = [](PWindowObject* parent, ThreadPalette& edited, std::vector<int>& mapping) {
        INeedleBar* needles = outlineSeams().needleBar;
        // The editor needs a design window as its parent, because the used needles come from that
        // window's design.
        auto* window = dynamic_cast<DozWin*>(parent);
        UnifiedDesign* design = window ? window->getUnifiedDesign() : nullptr;
        if (!needles || !design) return 2;
        PList<int> used;
        // A negative count means the needles could not be listed, so the editor does not open.
        if (design->getUsedNeedles(used) < 0) return 2;
        CEditPaletteDlg dialog(dialogParent(parent), needles->getPalette(), used);
        if (dialog.DoModal() != IDOK) return 2;
        edited = dialog.getPalette();
        // The mapping belongs to the edited palette, so both are taken from the same dialog run.
        mapping = dialog.getNeedleMap();
        return 1;
    };
}

void removePaletteDialogs() {
    NeedleBarSeams& bar = needleBarSeams();
    bar.runRenamePalette = nullptr;
    bar.runEditPalette = nullptr;
}
