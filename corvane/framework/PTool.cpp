/*
 * Holds the default behaviour of a tool, the order in which tools follow each other, and the menu
 * that applies effect presets to a tool's settings. A sequence has a first tool that keeps the
 * member list; members ask it for their successor. In the effects part, a menu command carries an
 * effect's position in the design's list, and handleAssignEffectCommand turns it back into a name.
 * It keeps the overwritten values in saved_ and savedNeedle_, from which revertPreviousEffect
 * restores them before another effect is applied.
 */
#include "corvane/PTool.h"
#include "corvane/PHotTable.h"
#include "corvane/PToolBar.h"
#include "corvane/PToolEffects.h"
#include "corvane/PToolWin.h"
#include "fosmere/PDesign.h"
#include "jorlane/jorlane.h"
#include "kestrow/PHotKey.h"
#include "kestrow/PMenu.h"
#include "kestrow/PStringResManager.h"

namespace {
// Effect menu commands carry 0xBB in the high byte and the entry's number
// (from 1) in the low byte.
constexpr unsigned kEffectCommandBase = 0xBB00;
// The effects, "No Preset" and "Add a New Preset..." all need a number of
// their own in the low byte: at most 253 effects are listed.
constexpr int kMaxListedEffects = 253;
// Generic strings of the menu.
constexpr int kNoPresetText = 214;
constexpr int kAddPresetText = 215;

// Bead kinds a stitch tool edits.
constexpr int kStitchToolBeads[] = {6, 12, 13};

// Settings match by label text, not by address; one without a label matches nothing.
bool sameLabel(const PSetting* a, const PSetting* b) {
    return a->getLabel() && b->getLabel() && *a->getLabel() == *b->getLabel();
}

bool isSegmentColor(const PSetting* s) { return s->getLabel() && *s->getLabel() == gSegmentColor; }

PWindowObject* mainWindow() {
    IToolApp* app = getToolApp();
    return app ? app->getMainWindow() : nullptr;
}

// The active design window when it is a unified one with a unified design;
// null otherwise.
IDesignWin* activeUnifiedWindow(UnifiedDesign** design) {
    auto* frame = dynamic_cast<PFrame*>(mainWindow());
    if (!frame) return nullptr;
    auto* win = dynamic_cast<IDesignWin*>(frame->getActiveChild());
    if (!win || !win->isUnified()) return nullptr;
    auto* d = dynamic_cast<UnifiedDesign*>(win->getDesign());
    if (!d) return nullptr;
    // Written only on success, so after a null result the caller's pointer still has its former
    // value.
    if (design) *design = d;
    return win;
}

// The names the menu lists and the commands number.
PList<PString> listedEffects(UnifiedDesign* design) {
    // The menu and the command handler must both get their names here: a command holds only a
    // position, so a different order or cut would select another effect.
    PList<PString> names = design->getAssignedEffects();
    while (names.length() > kMaxListedEffects) names.remove(names.length() - 1);
    return names;
}
}  // namespace

// ---- construction ----
PTool::PTool() = default;

// Takes over only the links and the busy flag; the member list and saved settings are not copied,
// unlike in the assignment below.
PTool::PTool(const PTool& o) : next_(o.next_ == &o ? this : o.next_), busy_(o.busy_), first_(o.first_) {}

PTool& PTool::operator=(const PTool& o) {
    if (this == &o) return *this;
    // A tool that follows itself: the copy follows itself, not the original.
    next_ = o.next_ == &o ? this : o.next_;
    busy_ = o.busy_;
    members_ = o.members_;
    extraTools_ = o.extraTools_;
    extraInt_ = o.extraInt_;
    first_ = o.first_;
    modeExempt_ = o.modeExempt_;
    saved_ = o.saved_;
    savedNeedle_ = o.savedNeedle_;
    return *this;
}

PTool::~PTool() {
    next_ = nullptr;
    first_ = nullptr;
    saved_.empty();
    members_.clear();
    extraTools_.clear();
}

// ---- defaults ----
int PTool::processEvent(PEvent&, int& done) {
    done = 0;
    return 0;
}
int PTool::paintEvent(GContext&) { return 0; }
void PTool::cleanup(int) {}
int PTool::beforeActivation() { return 1; }
int PTool::isSoftFailureBeforeActivation() { return 0; }
void PTool::afterActivation() {}
void PTool::setNextTool(PTool* tool) { next_ = tool; }
void PTool::setFirstTool(PTool* tool) { first_ = tool; }
void PTool::onSameToolSequence() {}
// A tool that was never put into a sequence has no first tool and counts as its own.
int PTool::isFirstTool() { return first_ == nullptr || first_ == this ? 1 : 0; }
PTool* PTool::getFirstTool() { return first_; }
int PTool::isToolBusy() { return busy_; }
void PTool::setToolBusy(int busy) { busy_ = busy; }
int PTool::isOutlineTool() { return 1; }
int PTool::isStitchTool() { return 0; }
int PTool::needsVisibleHandles() { return 0; }
int PTool::zoomsAndReturns() { return 0; }
void PTool::removeStitchSelection() {}
void PTool::setActiveWindow(PWindowObject*) {}
// These defaults keep a tool out of the effects code: 0 here stops the menu, and -1 from
// getCurrentEffect or getToolType makes revertPreviousEffect or listEffectMenuItems give up.
int PTool::hasCurrentEffect() { return 0; }
void PTool::setCurrentEffect(PHandle<PFEffect>&) {}
int PTool::getCurrentEffect(PHandle<PFEffect>&) { return -1; }
void PTool::setToolType(toolType) {}
int PTool::getToolType(toolType&) { return -1; }
void PTool::getSettingList(PList<PSetting*>&) {}
void PTool::getAllSettingList(PList<PSetting*>&) {}
int PTool::shouldDrawVertices() { return 1; }
void PTool::setRightClickMode(int) {}
void PTool::notifyScaleChanged() {}
int PTool::getGenerateOnBeadEdit() { return 0; }
void PTool::setGenerateOnBeadEdit(int) {}
int PTool::cancelDeselect() { return 0; }

BeadArray PTool::getBeadTypes(DozWin*) {
    if (!isStitchTool()) return BeadArray::all(1);
    BeadArray beads;
    for (int i : kStitchToolBeads) beads.set(i, 1);
    return beads;
}

// ---- events ----
int PTool::generateCommand(PEvent& e, PCommand** command, int& done) {
    // Cleared before anything else, so the caller gets null whenever no command is made. A return
    // of 1 means only that the event was handled; a command is made only if done is set too.
    if (command) *command = nullptr;
    done = 0;
    if (!processEvent(e, done)) return 0;
    if (done && command) *command = makeCommand(e);
    return 1;
}

// ---- tool sequences ----
void PTool::setToolSequence(PList<PTool*> members) {
    members_ = members;
    for (PTool* t : members_)
        if (t) t->setFirstTool(this);
}

// With first tool A and members B and C, A leads to B, B to C, and C out of the sequence. A
// nonzero noCommand makes A skip its members; for B and C it has no effect.
PTool* PTool::getNextTool(IToolApp* app, int noCommand) {
    if (!isFirstTool()) return first_ ? first_->getInternalNextTool(app, this) : nullptr;
    if (!members_.isEmpty() && noCommand == 0) return members_[0];
    return getInternalNextSequenceTool(app);
}

PTool* PTool::getInternalNextTool(IToolApp* app, PTool* member) {
    int next = members_.find(member) + 1;
    // Not a member (0), or the last one: the sequence is over.
    if (next == 0 || next >= members_.length()) return getInternalNextSequenceTool(app);
    return members_[next];
}

// Ignores the application's next-tool mode, unlike getInternalNextSequenceTool, and falls back to
// the sequence head when no next tool is set.
PTool* PTool::getNextSequenceTool(IToolApp* app) {
    if (!app) return nullptr;
    if (!isFirstTool()) return first_ ? first_->getNextSequenceTool(app) : nullptr;
    return next_ ? next_ : app->getSequenceHead();
}

PTool* PTool::getInternalNextSequenceTool(IToolApp* app) {
    if (!app) return nullptr;
    // An exempt tool is treated as mode 0 and goes to next_. Modes 1 and 2 return to the previous
    // or the current sequence head, unless next_ is the default tool. Without a next_, the mode
    // plays no part.
    int mode = modeExempt_ ? 0 : app->getNextToolMode();
    PTool* head = app->getSequenceHead();
    if (!next_) return head;
    PTool* dflt = app->getDefaultTool();
    switch (mode) {
    case 0: return next_;
    case 1: return next_ == dflt ? next_ : app->getPreviousSequenceHead();
    case 2: return next_ == dflt ? next_ : head;
    default: return dflt;
    }
}

// ---- effects ----
void PTool::doEffectsMenu(PToolBar* bar, GPoint& point) { showEffectsMenu(bar, point); }

int effectMenuCommand(int number) { return static_cast<int>(static_cast<unsigned>(number) | kEffectCommandBase); }

// Items are numbered by place in the full list, not in the menu. If the second of three effects
// does not suit the tool, the commands are 0xBB01 and 0xBB03, and assigned is still 3. On a return
// of 0, items and assigned are left untouched.
int listEffectMenuItems(PTool& tool, std::vector<EffectMenuItem>& items, int& assigned) {
    if (!tool.hasCurrentEffect()) return 0;
    toolType type = -1;
    if (tool.getToolType(type) == -1) return 0;
    UnifiedDesign* design = nullptr;
    if (!activeUnifiedWindow(&design)) return 0;

    PList<PString> names = listedEffects(design);
    const int n = names.length();
    IToolApp* app = getToolApp();
    PHandle<PHotTable> hotTable;
    if (app) hotTable = app->getHotTable();
    items.clear();
    for (int i = 0; i < n; ++i) {
        PHandle<PFEffect> effect(new PFEffect);
        if (effect->loadEffect(names[i]) < 0 || !effect->getStitchTypes().contains(type)) continue;
        PString text = effect->getName();
        PHotKeyHandle key;
        // The tab makes the menu set the hot key's text in a column of its own.
        if (hotTable && hotTable->getHotKey(&key, effect) == 0) text = text + "\t" + key.getHotKeyString();
        items.push_back(EffectMenuItem{effectMenuCommand(i + 1), text});
    }
    assigned = n;
    return 1;
}

void PTool::showEffectsMenu(PWindowObject* owner, GPoint& point) {
    std::vector<EffectMenuItem> items;
    int n = 0;
    if (!listEffectMenuItems(*this, items, n)) return;

    PMenu entries;
    if (!entries.create()) return;
    for (const EffectMenuItem& item : items) entries.addString(item.command, item.text);
    PStringResManager* strings = getStringResManager();
    // "No Preset" is left out when no effect is listed, but its number n + 1 stays reserved, so
    // the entry after it is n + 2 either way.
    if (!items.empty()) {
        entries.addSeparator();
        entries.addString(effectMenuCommand(n + 1), strings->getGeneric(kNoPresetText));
    }
    entries.addString(effectMenuCommand(n + 2), strings->getGeneric(kAddPresetText));

    PMenu popup;
    if (!popup.create()) return;
    popup.addMenu(&entries, "");
    if (owner) {
        // Changes the caller's point itself to screen coordinates; without an owner the point is
        // used as given.
        owner->clientToScreen(point);
        owner->createCoolMenu(&popup);
    }
    popup.trackMenu(point, owner);
}

int PTool::handleAssignEffectCommand(unsigned short id) {
    if (!hasCurrentEffect()) return 1;
    if ((id >> 8) != 0xBB) return 0;
    int m = id & 0xFF;
    UnifiedDesign* design = nullptr;
    IDesignWin* win = activeUnifiedWindow(&design);
    if (!win) return 0;
    PList<PString> names = listedEffects(design);
    int n = names.length();

    if (m >= 1 && m <= n) {
        // Must run while the old effect is still current and saved_ still holds its values; both
        // are replaced below.
        if (!revertPreviousEffect()) return 0;
        PHandle<PFEffect> effect(new PFEffect);
        int loaded = effect->loadEffect(names[m - 1]);
        setCurrentEffect(effect);
        if (loaded < 0) return 1;
        PList<PSetting*> settings;
        getAllSettingList(settings);
        saved_.empty();
        savedNeedle_ = -1;
        for (PSetting* s : effect->getSettings()) {
            // The effect's needle number is one higher than the window's: needle 4 there selects 3
            // here.
            if (isSegmentColor(s)) {
                // A second colour in one effect must not replace the needle
                // to go back to with the first one's.
                if (savedNeedle_ == -1) savedNeedle_ = win->getCurrentNeedle();
                win->setCurrentNeedle(s->getThreadIdentifier().needle - 1);
            }
            for (PSetting* t : settings) {
                if (!t || !sameLabel(t, s) || t->isEqual(*s)) continue;
                // The copy has to come before setValue. If a width of 2 is set to 5, 2 is saved; a
                // later revert restores 2 if the width is still 5, but leaves a 7 the user
                // entered. Settings already equal to the effect's are not saved.
                saved_.add(t->copy());
                t->setValue(*s);
            }
        }
    } else if (m == n + 1) {
        if (!revertPreviousEffect()) return 0;
        PHandle<PFEffect> none(new PFEffect);
        setCurrentEffect(none);
    } else if (m == n + 2) {
        // Adding a preset reverts nothing; the current effect stays applied.
        PWindowObject* main = mainWindow();
        auto* app = main ? dynamic_cast<IToolApp*>(main->getApp()) : nullptr;
        if (app) app->newEffectPreset(win);
    }
    // A number outside the menu's range, such as 0, also ends here with 1 and changes nothing.
    return 1;
}

// Returns 0 if the tool has no effect support or no unified design window is active, and the
// caller then leaves the current effect in place. saved_ is not emptied here; that is left to the
// caller.
int PTool::revertPreviousEffect() {
    PHandle<PFEffect> current;
    if (getCurrentEffect(current) == -1) return 0;
    IDesignWin* win = activeUnifiedWindow(nullptr);
    if (!win) return 0;
    if (!current) return 1;  // an empty effect overwrote nothing
    PList<PSetting*> settings;
    getAllSettingList(settings);
    for (PSetting* s : current->getSettings()) {
        if (isSegmentColor(s) && savedNeedle_ != -1) win->setCurrentNeedle(savedNeedle_);
        PSetting* old = saved_.findFirst(s->getLabel());
        // Nothing was saved for this label, so applying the effect overwrote no such setting.
        if (!old) continue;
        for (PSetting* t : settings) {
            // A setting the user changed since keeps the user's value.
            if (t && sameLabel(t, s) && t->isEqual(*s)) t->setValue(*old);
        }
    }
    return 1;
}
