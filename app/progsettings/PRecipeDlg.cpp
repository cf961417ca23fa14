/*
 * Carries a new design's choices from the stored defaults to the caller's variables. setupWindow
 * loads the styles, picks a starting one and fills the lists; notifications then write the recipe
 * and preset straight to the caller, while the format and the start/stop choice wait for
 * transfer(1). A default is shown by a mark at the end of its entry's text, so that text has to be
 * tested or stripped before it serves as a name. makeDefault stores the selected entries in the
 * profiles and moves the marks. The target setters belong before setupWindow, which reads what
 * they set.
 */
#include "progsettings/PRecipeDlg.h"
#include "corrith/corrith.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "kestrow/PEvent.h"
#include "kestrow/PStringResManager.h"
#include "kestrow/PWindowObject.h"
#include "mfc/CString.h"
#include "tamsic/PFEffectSet.h"
#include "tamsic/PFStyle.h"
#include "win32/controls.h"
#include "win32/windows.h"
#include <string>

namespace {
constexpr int kRecipeCenterText = 86;
constexpr int kRecipeFirstLastText = 90;
constexpr int kRecipeNoneText = 66;
constexpr int kRecipeSelChange = 1;  // CBN_SELCHANGE
// Both are compared as they stand with effect set names and style ids, so they are not looked up
// in the string resources.
const char* const kRecipeBasics = "Basics";
const char* const kRecipeNormal = "Normal";

// A missing string manager or an id without text gives the fallback, so a list entry or mark built
// from it is not blank.
PString recipeString(int id, const char* fallback) {
    PStringResManager* strings = getStringResManager();
    PString text = strings ? strings->get(id) : PString();
    return text.isEmpty() ? PString(fallback) : text;
}
}  // namespace

PRecipeDlg::PRecipeDlg(PString* recipe, PString* preset, PProfileUserContext* user, PProfileMachineContext* machine,
                       PWindowObject* parent, PAppInterface* app)
    : RecipeDlgBase(parent, app),
      formatEdit_(0),
      recipe_(recipe),
      preset_(preset),
      app_(app),
      user_(user),
      machine_(machine) {
    // Both controls are tied together as objects here; they get their windows only in setupWindow.
    formatEdit_.AttachToComboBox(&formats_);
}

PRecipeDlg::~PRecipeDlg() {
    styles_.clear();
    formatEdit_.AttachToComboBox(nullptr);
    // The dialog's window took its controls with it: the objects only let go.
    if (formatEdit_.m_hWnd) formatEdit_.Detach();
    if (formats_.m_hWnd) formats_.Detach();
}

void PRecipeDlg::setFormatTarget(PString* name, StitchOptions* options) {
    // The two pointers are set and cleared together, so a format name never stands without its
    // options.
    if (name && !options) return;
    if (!name) {
        formatName_ = nullptr;
        formatOptions_ = nullptr;
        return;
    }
    formatName_ = name;
    formatOptions_ = options;
}

void PRecipeDlg::setRecipe(const PString& text) {
    if (recipe_) *recipe_ = text;
}

PString PRecipeDlg::markText() const { return recipeString(kDefaultMark, " <default>"); }

bool PRecipeDlg::hasMark(const PString& text) const { return text.str().find(markText().str()) != std::string::npos; }

// Cuts at the mark's first occurrence: with the fallback mark, "Normal <default>" becomes
// "Normal". Text without a mark comes back unchanged.
PString PRecipeDlg::withoutMark(const PString& text) const {
    const size_t at = text.str().find(markText().str());
    return at == std::string::npos ? text : PString(text.str().substr(0, at));
}

PProfileWorkstationContext* PRecipeDlg::workstation() const {
    auto* console = dynamic_cast<IConsoleApp*>(app_);
    // Null when the application is not a console one: fillPresets then works as if no preset were
    // stored, and makeDefault leaves out the workstation's settings.
    return console ? console->getWorkstationContext() : nullptr;
}

PFStyle* PRecipeDlg::findLoadedStyleByName(const PString& name) const {
    // The name must match exactly, so a marked list entry has to be stripped first. Of two styles
    // with one name the earlier wins, and the result still belongs to styles_.
    for (const PHandle<PFStyle>& s : styles_)
        if (s && s->getName() == name) return s.get();
    return nullptr;
}

int PRecipeDlg::setupWindow() {
    const int ok = RecipeDlgBase::setupWindow();
    if (isError()) return ok;
    // The caller's caption ("New Design") in place of the template's.
    if (!getTitle().isEmpty()) SetWindowText(getHWND(), getTitle().c_str());
    // The template's own control is taken over rather than a new one created. If it is missing,
    // m_hWnd stays null, which transfer, makeDefault and the destructor test for.
    if (HWND combo = GetDlgItem(getHWND(), kMachineFormat)) formats_.SubclassWindow(combo);
    if (formatName_ && formatOptions_ && !formatName_->isEmpty())
        formats_.SetDesignFormat(CString(formatName_->c_str()), formatOptions_);
    formats_.Initialize();
    if (HWND button = GetDlgItem(getHWND(), kEditFormat)) formatEdit_.SubclassWindow(button);

    // The styles, and the one to start from: the recipe as an identifier,
    // else as a style's name, else "Normal", else the first.
    PFStyle::List list;
    PFStyle::getStyles(list);
    const PList<PString>& ids = list.getIds();
    for (const PString& id : ids) {
        auto* style = new PFStyle;
        // The handle holds the style before loading starts, so one that fails to load is released
        // by the continue.
        PHandle<PFStyle> handle(style);
        if (PFStyle::loadStyle(id, *style) < 0) continue;
        style->setId(id);
        styles_.add(handle);
    }
    const PString wanted = recipe_ ? *recipe_ : PString();
    PString start;
    // Case is ignored in the match, but start takes the library's spelling, because fillRecipeList
    // looks the id up with ==.
    for (const PString& id : ids)
        if (start.isEmpty() && !wanted.isEmpty() && id.equalsNoCase(wanted.str())) start = id;
    if (start.isEmpty())
        for (const PHandle<PFStyle>& s : styles_)
            if (start.isEmpty() && !wanted.isEmpty() && s->matchName(strToWide(wanted))) start = s->getId();
    if (start.isEmpty())
        for (const PString& id : ids)
            if (start.isEmpty() && id == PString(kRecipeNormal)) start = id;
    if (start.isEmpty() && ids.length() > 0) start = ids[0];
    fillRecipeList(start, 1);
    fillStartStop();
    fillPresets();
    updateMakeDefault();
    return ok;
}

void PRecipeDlg::fillRecipeList(const PString& id, int mark) {
    PComboBox* list = getRecipeList();
    if (!list) return;
    list->clearList();
    int chosen = -1;
    PString chosenName;
    for (const PHandle<PFStyle>& s : styles_) {
        list->addString(s->getName());
        // The index taken is that of the entry just added, which relies on the list appending
        // rather than sorting. Only the first style with the id counts.
        if (chosen < 0 && s->getId() == id) {
            chosen = list->getCount() - 1;
            chosenName = s->getName();
            if (PEdit* description = getDescription()) description->setText(s->getDescription());
        }
    }
    // The recipe takes the id even when no loaded style has it; in that case nothing is selected
    // or marked.
    if (recipe_) *recipe_ = id;
    if (chosen < 0) return;
    list->setSelIndex(chosen);
    list->setFocus();
    if (!mark) return;
    // A combo box entry's text cannot be changed in place, so the entry is deleted and added again
    // at its index. Deleting the selected entry drops the selection, hence the second setSelIndex.
    list->deleteString(chosen);
    list->addString(chosenName + markText(), chosen);
    list->setSelIndex(chosen);
}

void PRecipeDlg::fillStartStop() {
    PComboBox* combo = getStartStopLocation();
    if (!combo || !startStop_) return;
    // Only 0 and 1 name an entry, so any other value is set to 0 in the caller's variable too.
    // With 1 the entries read "Center" and "First/Last stitch" plus the mark, and the second is
    // selected.
    if (*startStop_ != 0 && *startStop_ != 1) *startStop_ = 0;
    const PString texts[2] = {recipeString(kRecipeCenterText, "Center"),
                              recipeString(kRecipeFirstLastText, "First/Last stitch")};
    for (int i = 0; i < 2; ++i) combo->addString(i == *startStop_ ? texts[i] + markText() : texts[i]);
    combo->setSelIndex(*startStop_);
}

void PRecipeDlg::fillPresets() {
    PComboBox* combo = getPresets();
    if (!combo) return;
    combo->clearList();
    PList<PString> names;
    PFEffectSet::getEffectSets(names);
    combo->addStrings(names);
    PProfileWorkstationContext* ws = workstation();
    const PString stored = ws ? ws->getDefaultEffectSet() : PString();
    const PString none = recipeString(kRecipeNoneText, "None");
    PString chosen;
    // With no stored preset, "Basics" serves as the default if it exists. The marked text replaces
    // the plain entry, while the caller gets the name without the mark.
    if (stored.isEmpty()) {
        const int basics = combo->findStringExact(kRecipeBasics);
        if (basics >= 0) {
            combo->deleteString(basics);
            combo->addString(PString(kRecipeBasics) + markText());
            chosen = PString(kRecipeBasics) + markText();
            if (preset_) *preset_ = kRecipeBasics;
        } else if (preset_) {
            *preset_ = none;
        }
        combo->addString(none);
    } else {
        // Added before the search, so that a stored "None" is found and marked like any other
        // preset.
        combo->addString(none);
        const int at = combo->findStringExact(stored);
        if (at >= 0) {
            const PString text = combo->getString(at);
            if (preset_) *preset_ = text;
            combo->deleteString(at);
            combo->addString(text + markText());
            chosen = text + markText();
        }
    }
    // Reached when the stored preset is no longer in the list, or when nothing is stored and there
    // is no "Basics". The selected "None" stays unmarked, as it is not a stored default.
    if (chosen.isEmpty()) {
        chosen = none;
        if (preset_) *preset_ = none;
    }
    // Looked up by text, because deleting and adding entries moves them: if A, Basics, B is
    // unsorted, it becomes A, B, marked Basics, None, and the index to select is 2, not 1.
    combo->setSelIndex(combo->findStringExact(chosen));
}

void PRecipeDlg::updateMakeDefault() {
    // A format that belongs to the design itself cannot be made the default, so the button is off
    // while one is selected. This has to run again after each step that may change the format
    // selection.
    if (PButton* button = getMakeDefault()) button->enable(formats_.IsDesignFormatSelected() ? 0 : 1);
}

int PRecipeDlg::processNotificationEvent(PEvent& e) {
    if (e.getMessage() != WM_COMMAND) return RecipeDlgBase::processNotificationEvent(e);
    const int id = e.getCommandId();
    const int code = e.getNotifyCode();
    switch (id) {
    case kRecipeList: {
        if (code != kRecipeSelChange) return 0;
        PWaitCursor wait(this);
        PComboBox* list = getRecipeList();
        const int at = list ? list->getSelIndex() : -1;
        if (at < 0) return 1;
        // The default's entry shows the mark, but styles are found by their plain names.
        if (PFStyle* style = findLoadedStyleByName(withoutMark(list->getString(at)))) {
            // The drop-down list shows its selection: no text of its own to set.
            if (recipe_) *recipe_ = style->getId();
            if (PEdit* description = getDescription()) description->setText(style->getDescription());
        }
        return 1;
    }
    case kMachineFormat:
    case kEditFormat: {
        LRESULT result = 0;
        CWnd& control = id == kMachineFormat ? static_cast<CWnd&>(formats_) : static_cast<CWnd&>(formatEdit_);
        // MFC controls handle their own commands through OnChildNotify. The dialog passes the
        // message on by hand, and only to a control that has a window.
        if (control.m_hWnd) control.OnChildNotify(WM_COMMAND, e.getWParam(), e.getLParam(), &result);
        updateMakeDefault();
        return 1;
    }
    case kPresets:
        if (code == kRecipeSelChange && preset_)
            if (PComboBox* combo = getPresets(); combo && combo->getSelIndex() >= 0)
                *preset_ = withoutMark(combo->getString(combo->getSelIndex()));
        return 1;
    case kMakeDefault:
        if (code == BN_CLICKED) makeDefault();
        return 1;
    case IDOK:
    case IDCANCEL: return RecipeDlgBase::processNotificationEvent(e);
    default: return 1;
    }
}

void PRecipeDlg::markSelectedAsDefault(PComboBox& combo, const PString& text) {
    // The selected entry must be the one that text came from, as it is replaced by text plus the
    // mark at the same index.
    const int at = combo.getSelIndex();
    if (at < 0) return;
    combo.deleteString(at);
    combo.addString(text + markText(), at);
    combo.setSelIndex(at);
}

void PRecipeDlg::unmarkDefaultEntry(PComboBox& combo) {
    // Only the first marked entry is restored, since a list is meant to show one default at a
    // time.
    for (int i = 0; i < combo.getCount(); ++i) {
        const PString text = combo.getString(i);
        if (!hasMark(text)) continue;
        const int selected = combo.getSelIndex();
        combo.deleteString(i);
        combo.addString(withoutMark(text), i);
        // The entries keep their places: so does the selection.
        if (selected >= 0) combo.setSelIndex(selected);
        return;
    }
}

void PRecipeDlg::makeDefault() {
    PProfileWorkstationContext* ws = workstation();
    auto selectedText = [](PComboBox* combo) {
        return combo && combo->getSelIndex() >= 0 ? combo->getString(combo->getSelIndex()) : PString();
    };
    if (PComboBox* presets = getPresets(); presets && presets->getSelIndex() >= 0) {
        const PString text = selectedText(presets);
        if (!hasMark(text)) {
            // The old mark goes before the new one is set. With "A <default>" and a selected "B"
            // at index 1, this gives "A" and "B" with index 1 still selected, and
            // markSelectedAsDefault then turns index 1 into "B <default>". A selection already
            // marked is the default, so the whole step is skipped.
            unmarkDefaultEntry(*presets);
            if (ws) ws->setDefaultEffectSet(text);
            markSelectedAsDefault(*presets, text);
        }
    }
    if (PComboBox* list = getRecipeList(); list && list->getSelIndex() >= 0) {
        const PString text = selectedText(list);
        if (!hasMark(text)) {
            unmarkDefaultEntry(*list);
            // The workstation stores the style's name, but the user profile stores its id, falling
            // back to the name if no loaded style matches.
            if (ws) ws->setDefaultStyleSet(text);
            if (user_) {
                const PFStyle* style = findLoadedStyleByName(text);
                user_->setDefaultRecipe(style ? style->getId() : text);
            }
            markSelectedAsDefault(*list, text);
        }
    }
    if (PComboBox* startStop = getStartStopLocation(); startStop && startStop->getSelIndex() >= 0) {
        const PString text = selectedText(startStop);
        // The user profile takes the index, 0 or 1, even if the entry is already marked; the
        // workstation takes the text, and only when it is new.
        if (user_) user_->setDesignStartStop(startStop->getSelIndex());
        if (!hasMark(text)) {
            unmarkDefaultEntry(*startStop);
            if (ws) ws->setDefaultStartStopSet(text);
            markSelectedAsDefault(*startStop, text);
        }
    }
    if (formats_.m_hWnd && machine_) {
        CString name;
        StitchOptions options;
        // The name and options are read before the list is rebuilt below, while the selection
        // still stands for the person's choice. An empty name stores nothing.
        if (formats_.GetSelectedFormat(name, options) == 0 && !name.IsEmpty()) {
            machine_->setDefaultMachineFormat(PString(name.GetString()));
            const std::string mark = markText().str();
            for (int i = 0; i < formats_.GetCount(); ++i) {
                CString entry;
                formats_.GetLBText(i, entry);
                const std::string text = entry.GetString();
                const size_t cut = text.find(mark);
                if (cut == std::string::npos) continue;
                // AddString may put the plain entry at another index, so a selection on the old
                // default has to follow the index it returns.
                const int selected = formats_.GetCurSel();
                formats_.DeleteString(static_cast<UINT>(i));
                const int back = formats_.AddString(text.substr(0, cut).c_str());
                if (selected == i) formats_.SetCurSel(back);
                break;
            }
            // The selected entry becomes the stored default's name, marked.
            const std::string plain = machine_->getDefaultMachineFormat().str();
            int at = formats_.FindStringExact(-1, plain.c_str());
            // If the stored name has no entry of its own, the selected entry is the one replaced.
            if (at < 0) at = formats_.GetCurSel();
            if (at >= 0) formats_.DeleteString(static_cast<UINT>(at));
            const std::string marked = plain + mark;
            formats_.SetCurSel(formats_.AddString(marked.c_str()));
        }
    }
    updateMakeDefault();
}

void PRecipeDlg::transfer(int direction) {
    // Only direction 1 takes values out of the controls; the lists were filled by setupWindow.
    if (direction != 1) return;
    if (formatName_ && formatOptions_ && formats_.m_hWnd) {
        CString name;
        StitchOptions options;
        // A non-zero answer leaves the caller's format untouched, whereas an empty name is a valid
        // choice that resets both name and options.
        if (formats_.GetSelectedFormat(name, options) == 0) {
            if (name.IsEmpty()) {
                *formatName_ = PString();
                *formatOptions_ = StitchOptions();
            } else {
                *formatName_ = PString(name.GetString());
                *formatOptions_ = options;
            }
        }
    }
    if (startStop_) {
        PComboBox* combo = getStartStopLocation();
        // No selection (-1) or a missing combo box counts as 0, so the caller always receives 0 or
        // 1.
        const int at = combo ? combo->getSelIndex() : 0;
        *startStop_ = at == 0 || at == 1 ? at : 0;
    }
}
