// The mouse side of the film strip: clicks on each part of a row, the
// selection told to the design window, lock and visibility marks, drag
// reordering, the command menus and the settings button.
#include "corvane/IOutlineWin.h"
#include "corvane/PCommandLog.h"
#include "corvane/PToolWin.h"
#include "corvane/UpdateMsg.h"
#include "designwin/DesignWin.h"
#include "editcmds/PSetCmd.h"
#include "editcmds/ResequenceCmds.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/OutlineSeams.h"
#include "tamsic/tamsic.h"
#include "threads/CFilmStripCtrl.h"
#include "threads/FilmStripDraw.h"
#include "threads/FilmStripSegData.h"
#include "win32/framestyles.h"
#include "win32/menu.h"
#include <memory>

using namespace filmstrip;

namespace {
// Null for a null row and for layer and client rows. The static_cast holds only because isSeg() is
// tested first, and callers use the null as their test for a segment row.
GenericSegment* clickedSegment(CFilmStripData* row) {
    return row && row->isSeg() ? static_cast<CFilmStripSegData*>(row)->getSegment() : nullptr;
}

// Null when the window is not a DesignWin. Callers then give up without making a command, so the
// design stays as it is.
PCommandLog* stripLog(IDesignWin* window) {
    auto* w = dynamic_cast<DesignWin*>(window);
    return w ? w->getCommandLog() : nullptr;
}

// The ids of a command menu's choices: 1000 to 1025, then 40000 to 40002.
UINT menuIdOf(int choice) { return choice < 26 ? 1000 + choice : 40000 + (choice - 26); }
// The inverse of menuIdOf: 1003 gives 3 and 40001 gives 27. The -1 for other ids is also how
// OnWndMsg knows that a WM_COMMAND is not from a command menu and belongs to the base class.
int choiceOfMenuId(UINT id) {
    if (id >= 1000 && id <= 1025) return static_cast<int>(id - 1000);
    if (id >= 40000 && id <= 40002) return static_cast<int>(id - 40000 + 26);
    return -1;
}
}  // namespace

// A window that is not a DesignWin counts as writable.
int CFilmStripCtrl::restricted() const {
    auto* w = dynamic_cast<DesignWin*>(window_);
    return w && w->isReadOnly() ? 1 : 0;
}

void CFilmStripCtrl::tell(int code, const PList<GenericSegment*>& segments, int flag, bool withFlag) {
    if (!design_ || !host_) return;
    // The message is built on a local copy, not on the caller's list. The flag goes into it only
    // when withFlag is set.
    PList<GenericSegment*> copy = segments;
    PObserver* origin = host_->getHostObserver();
    if (withFlag)
        design_->notify(origin, UnifiedUpdateMsg(code, copy, flag));
    else
        design_->notify(origin, UnifiedUpdateMsg(code, copy));
}

// ---- selection ----

void CFilmStripCtrl::applyClickSelection(int flags, CFilmStripData* previousFocus) {
    // The focus is already the clicked row here, so callers must read the old focus before
    // setFocusItem and pass it in as previousFocus.
    CFilmStripData* f = focus_;
    if (flags & kFilmStripShift) {
        // The first Shift click fixes the anchor at the row that had the focus before. Later Shift
        // clicks keep it, so the range pivots on one row until a click without Shift clears it.
        if (!anchor_) anchor_ = previousFocus;
        // selectRange walks forward only, so this walk from the root finds which end comes first.
        // With the anchor on row 7 and a click on row 3, the clicked row is met first and the
        // range runs 3 to 7.
        for (CFilmStripData* i = root_; i; i = nextItem(i)) {
            if (i == anchor_) {
                selectRange(anchor_, f, flags & kFilmStripControl ? 1 : 0, 0);
                break;
            }
            if (i == f) {
                selectRange(f, anchor_, flags & kFilmStripControl ? 1 : 0, 0);
                break;
            }
        }
    } else {
        anchor_ = nullptr;
        // Without Shift the range is the one clicked row: Ctrl toggles it within the selection,
        // and a plain click replaces the selection.
        selectRange(f, f, 0, flags & kFilmStripControl ? 1 : 0);
    }
    repaint();
}

// `from` must not come after `to` in tree order, or the walk runs on to the last row. `list`
// starts as what stays selected and ends as the segments told to the design's observers; a null
// end changes nothing.
void CFilmStripCtrl::selectRange(CFilmStripData* from, CFilmStripData* to, int keepExisting, int toggle) {
    if (!from || !to) return;
    PList<GenericSegment*> list;
    if (keepExisting || toggle)
        list = collectSelectedRowSegments();
    else
        clearSelection();
    // Keeping the existing selection wins over toggling: with both set, rows in the range are only
    // ever switched on.
    if (keepExisting) toggle = 0;
    CFilmStripData* i = root_;
    while (i && i != from) i = nextItem(i);
    if (!i) return;
    // Brings `list` into line with a row's new flag. A locked or filtered-out segment is taken out
    // even when its row is switched on, so the row can look selected while the message leaves its
    // segment out. The contains() test matters because a segment row and its client rows all lead
    // to the same segment.
    auto keep = [&](GenericSegment* s, int on) {
        if (!s) return;
        if (on && !s->isLocked() && isSegmentVisible(s)) {
            if (!list.contains(s)) list.add(s);
        } else {
            list.removeValue(s);
        }
    };
    for (;; i = nextItem(i)) {
        if (!i) break;
        if (i->isSeg()) {
            // selectItem returns the new flag, so a toggled row that goes off also leaves `list`.
            // The rows directly beneath it take the same flag.
            keep(clickedSegment(i), selectItem(i, 1, toggle));
        } else if (i->isClient() && i->getParent() && i->getParent()->isSeg()) {
            // A client row is never selected alone: it stands for its segment row. A range
            // crossing a segment row and its two client rows sets that row three times, which is
            // harmless because applyClickSelection toggles only single rows.
            keep(clickedSegment(i->getParent()), selectItem(i->getParent(), 1, toggle));
        } else if (i->isLayer()) {
            // Only the layer's own flag is asked for (withChildren is 0), yet the segments
            // directly beneath it follow that flag in `list`.
            const int on = selectItem(i, 0, toggle);
            for (CFilmStripData* c = i->getFirstChild(); c; c = c->getNext()) keep(clickedSegment(c), on);
        }
        // Tested after the row is handled, so `to` is part of the range and from == to handles
        // exactly one row.
        if (i == to) break;
    }
    if (host_) {
        host_->updateToolBar();
        tell(UUM_SelectionChanged, list, 0, false);
    }
}

PList<GenericSegment*> CFilmStripCtrl::collectSelectedRowSegments() {
    PList<GenericSegment*> out;
    // A selected layer stands for the segment rows directly beneath it, whether or not they are
    // flagged. Client rows add nothing, since selectRange selects the segment row above them and
    // that row brings the segment.
    for (CFilmStripData* i = firstSelectedItem(); i; i = nextSelectedItem(i)) {
        if (i->isSeg()) {
            if (GenericSegment* s = clickedSegment(i)) out.add(s);
        } else if (i->isLayer()) {
            for (CFilmStripData* c = i->getFirstChild(); c; c = c->getNext())
                if (GenericSegment* s = clickedSegment(c); s && !out.contains(s)) out.add(s);
        }
    }
    return out;
}

// ---- lock and visibility marks ----

namespace {
// Takes the segments directly beneath the layer whatever their selection, lock or visibility.
PList<GenericSegment*> underLayer(CFilmStripData* layer) {
    PList<GenericSegment*> out;
    for (CFilmStripData* c = layer->getFirstChild(); c; c = c->getNext())
        if (GenericSegment* s = clickedSegment(c)) out.add(s);
    return out;
}

// The flag sent with the lock and hide messages for a single row: it is set when the row is
// selected itself or through the layer directly above it.
int rowOrLayerSelected(CFilmStripData* row) {
    return row->isSelected() || (row->getParent() && row->getParent()->isLayer() && row->getParent()->isSelected());
}
}  // namespace

void CFilmStripCtrl::lockRow(CFilmStripData* row) {
    GenericSegment* own = clickedSegment(row);
    if (!own) return;
    PList<GenericSegment*> changed;
    // A mark clicked on a selected row acts on the whole selection; on an unselected row it acts
    // on that row's segment alone. The unlock, hide and show operations follow the same rule.
    if (row->isSelected())
        changed = collectSelectedRowSegments();
    else
        changed.add(own);
    for (GenericSegment* s : changed) s->setLocked(1);
    repaint();
    tell(UUM_SegmentsLocked, changed, rowOrLayerSelected(row), true);
}

void CFilmStripCtrl::unlockRow(CFilmStripData* row) {
    GenericSegment* own = clickedSegment(row);
    if (!own) return;
    const int selected = row->isSelected();
    PList<GenericSegment*> changed;
    if (selected)
        changed = collectSelectedRowSegments();
    else
        changed.add(own);
    for (GenericSegment* s : changed) s->setLocked(0);
    repaint();
    // An unselected row was no part of the selection, so unlocking it changes nothing the
    // observers need to hear about.
    if (!selected) return;
    // selectRange leaves locked segments out of what it tells, so unlocked ones must be told again
    // to rejoin the selection. Hidden ones stay out: with three selected rows and one of them
    // hidden, two segments are told.
    PList<GenericSegment*> shown;
    for (GenericSegment* s : changed)
        if (isSegmentVisible(s)) shown.add(s);
    tell(UUM_SelectionChanged, shown, 0, false);
}

void CFilmStripCtrl::hideRow(CFilmStripData* row) {
    GenericSegment* own = clickedSegment(row);
    if (!own) return;
    PList<GenericSegment*> hidden;
    if (row->isSelected())
        hidden = collectSelectedRowSegments();
    else
        hidden.add(own);
    repaint();
    // Nothing is set on the segments here. Hiding rests on this message, so without a host or a
    // design the click only repaints.
    tell(UUM_SegmentsHidden, hidden, rowOrLayerSelected(row), true);
}

void CFilmStripCtrl::showRow(CFilmStripData* row) {
    GenericSegment* own = clickedSegment(row);
    if (!own) return;
    PList<GenericSegment*> shown;
    if (row->isSelected()) {
        // Locked segments are passed over when a whole selection is shown. A single unselected row
        // takes the other branch and is told even when it is locked.
        for (GenericSegment* s : collectSelectedRowSegments())
            if (!s->isLocked()) shown.add(s);
    } else {
        shown.add(own);
    }
    repaint();
    tell(UUM_SegmentsShown, shown, row->isSelected(), true);
}

void CFilmStripCtrl::lockLayerRows(CFilmStripData* layer) {
    // A selected layer acts on everything selected in the strip, which may reach beyond its own
    // rows; an unselected one acts only on the segments beneath it.
    PList<GenericSegment*> changed = layer->isSelected() ? collectSelectedRowSegments() : underLayer(layer);
    for (GenericSegment* s : changed) s->setLocked(1);
    repaint();
    tell(UUM_SegmentsLocked, changed, 1, true);
}

void CFilmStripCtrl::unlockLayerRows(CFilmStripData* layer) {
    PList<GenericSegment*> changed = layer->isSelected() ? collectSelectedRowSegments() : underLayer(layer);
    for (GenericSegment* s : changed) s->setLocked(0);
    repaint();
    PList<GenericSegment*> shown;
    // The selection is collected afresh instead of reusing `changed`: when the layer was not
    // selected, `changed` holds its segments, which need not be selected. The message must carry
    // the strip's real selection.
    for (GenericSegment* s : collectSelectedRowSegments())
        if (isSegmentVisible(s)) shown.add(s);
    tell(UUM_SelectionChanged, shown, 0, false);
}

void CFilmStripCtrl::hideLayerRows(CFilmStripData* layer) {
    repaint();
    tell(UUM_SegmentsHidden, layer->isSelected() ? collectSelectedRowSegments() : underLayer(layer), 1, true);
}

void CFilmStripCtrl::showLayerRows(CFilmStripData* layer) {
    PList<GenericSegment*> shown;
    if (layer->isSelected()) {
        for (GenericSegment* s : collectSelectedRowSegments())
            if (!s->isLocked()) shown.add(s);
    } else {
        shown = underLayer(layer);
    }
    repaint();
    tell(UUM_SegmentsShown, shown, 0, true);
    // Two messages in this order: the segments are shown first, then the selection is told again.
    tell(UUM_SelectionChanged, collectSelectedRowSegments(), 0, false);
}

// ---- clicks ----

void CFilmStripCtrl::clickSelect(CFilmStripData* row, UINT flags) {
    // A press on a selected row may begin a drag of the whole selection, so the selection is left
    // alone for now. onLButtonUp applies the click later if no drag came of it.
    if (row->isSelected()) {
        pending_ = row;
        return;
    }
    // Must be read before setFocusItem overwrites it: a Shift click takes it as the anchor.
    CFilmStripData* previous = focus_;
    setFocusItem(row);
    applyClickSelection(static_cast<int>(flags) & (kFilmStripShift | kFilmStripControl), previous);
}

void CFilmStripCtrl::onLButtonDown(UINT flags, CPoint p) {
    const int readOnly = restricted();
    // Leftovers of an earlier press are dropped even when this press hits no row, so the release
    // cannot act on them.
    commandMenuItem_ = settingsPressed_ = pending_ = nullptr;
    int part = 0;
    CFilmStripData* row = hitTestPoint(p.x, p.y, nullptr, &part);
    if (!row) return;
    // onMouseMove compares against this point to tell a real movement from a move message at the
    // same place.
    press_ = p;
    switch (part) {
    case kHitExpand: setExpanded(row, !row->isExpanded()); return;
    case kHitLock:
        if (readOnly) return;
        if (row->isSeg()) {
            if (GenericSegment* s = clickedSegment(row)) s->isLocked() ? unlockRow(row) : lockRow(row);
        } else if (row->isLayer()) {
            // A layer is unlocked only when each segment row directly beneath it is locked; a
            // mixed layer is locked throughout. With two of three rows locked, a click locks the
            // third, and the next click unlocks all three.
            int all = 1;
            for (CFilmStripData* c = row->getFirstChild(); c; c = c->getNext())
                if (c->isSeg() && !c->isLocked()) all = 0;
            all ? unlockLayerRows(row) : lockLayerRows(row);
        }
        return;
    case kHitEye:
        if (readOnly) return;
        if (row->isSeg()) {
            if (GenericSegment* s = clickedSegment(row)) isSegmentVisible(s) ? hideRow(row) : showRow(row);
        } else if (row->isLayer()) {
            // The same rule as for locking: one visible segment row is enough to make the click
            // hide the layer's rows, and they are shown only when none is visible.
            int allHidden = 1;
            for (CFilmStripData* c = row->getFirstChild(); c; c = c->getNext())
                if (c->isSeg() && c->isVisible()) allHidden = 0;
            allHidden ? showLayerRows(row) : hideLayerRows(row);
        }
        return;
    case kHitMenu:
        if (!row->isLocked()) {
            // The press is only remembered. The settings open on release over the same button, and
            // the fall-through lets the press select the row as well.
            settingsPressed_ = row;
            row->setMenuPressed(1);
        }
        [[fallthrough]];
    case kHitRow:
        // Arms the drag without starting it; onMouseMove starts it once the pointer has moved. A
        // read-only window still allows selecting but never dragging.
        dragArmed_ = readOnly ? 0 : canDragItems();
        if (row->isLayer()) {
            // A layer's selection waits for the double-click time, because the click may be the
            // first half of a double click that only expands or collapses. onTimer applies it, and
            // onLButtonDblClk cancels it.
            pending_ = row;
            if (GetSafeHwnd()) SetTimer(GetSafeHwnd(), kLayerClickTimer, GetDoubleClickTime(), nullptr);
        } else {
            clickSelect(row, flags);
        }
        repaint();
        return;
    case kHitStart:
    case kHitStop:
    case kHitPlaceStop:
        // The row is selected even when it is locked or the window is read-only; only the menu is
        // withheld then.
        clickSelect(row, flags);
        if (!row->isLocked() && !readOnly) armCommandMenu(row, part, p);
        repaint();
        return;
    default: return;
    }
}

void CFilmStripCtrl::armCommandMenu(CFilmStripData* row, int part, CPoint p) {
    commandMenuItem_ = row;
    PSetting* setting = nullptr;
    if (part == kHitStop)
        row->setStopPressed(1);
    else
        row->setStartPressed(1);
    if (part == kHitPlaceStop) {
        setting = segmentSetting(clickedSegment(row), gLaserPlaceStop);
    } else if (row->isSeg()) {
        setting = part == kHitStart ? startCommandOf(clickedSegment(row)) : stopCommandOf(clickedSegment(row));
    } else if (row->isClient() && row->getStitchClient()) {
        // A client hands out its setting as const, while the command's target list needs a pointer
        // that is not const.
        setting = const_cast<PSetting*>(row->getStitchClient()->getSetting(part == kHitStart ? gStartCmd : gStopCmd));
    }
    if (!setting) return;
    // Remembered before the window test and kept after the menu closes: the choice arrives as a
    // separate WM_COMMAND, and onCommandRange then needs both this setting and commandMenuItem_.
    menuSetting_ = setting;
    if (!GetSafeHwnd()) return;
    // The setting's choices, each with its picture's id in the menu.
    HMENU menu = CreatePopupMenu();
    const PList<PString> choices = setting->getPossibleStrings();
    // The limit of 29 matches the ids menuIdOf can give, 0 to 28. An empty choice is skipped but
    // still uses up its number: if choice 2 is empty, choice 3 keeps id 1003, so the id still
    // leads back to the right place in the setting's list.
    for (int i = 0; i < choices.length() && i < 29; ++i)
        if (!choices[i].str().empty()) AppendMenu(menu, MF_STRING, menuIdOf(i), choices[i].c_str());
    POINT screen = p;
    ClientToScreen(&screen);
    TrackPopupMenu(menu, TPM_RIGHTBUTTON, screen.x, screen.y, 0, GetSafeHwnd(), nullptr);
    DestroyMenu(menu);
    // The menu runs its own message loop and can swallow the button's release, so the pressed look
    // is taken off here and not left to onLButtonUp.
    row->setStartPressed(0);
    row->setStopPressed(0);
    repaint();
}

void CFilmStripCtrl::onCommandRange(UINT id) {
    if (!commandMenuItem_ || !menuSetting_) return;
    const int choice = choiceOfMenuId(id);
    PSetting* setting = menuSetting_;
    // Cleared before anything can fail, so one menu gives at most one command.
    menuSetting_ = nullptr;
    if (choice < 0) return;
    // The choice is made on a copy. The design's own setting is only named as the target and
    // changes through the command; a nonzero result from setSelectedInd ends the matter without
    // one.
    std::unique_ptr<PSetting> value(setting->copy());
    if (value->setSelectedInd(choice)) return;
    PCommandLog* log = stripLog(window_);
    if (!log) return;
    PList<PSetting*> targets;
    targets.add(setting);
    PCommand* command = new PSetCmd(window_, *value, targets);
    log->add(command);
}

void CFilmStripCtrl::openSettings(CFilmStripData* row) {
    GenericSegment* segment = clickedSegment(row);
    // A client row shows its client's settings, but the outline can select only a segment, so the
    // parent row's segment is used for that.
    if (!segment && row->isClient()) segment = clickedSegment(row->getParent());
    IOutlineWin* outline = window_ ? window_->getOutlineWin() : nullptr;
    if (!segment || !outline) return;
    // Done before the sheet opens, so the outline's selection stays on this segment even when the
    // sheet brings no changes.
    outline->setSelection(new PSelection(segment), 1);
    const auto& sheet = outlineSeams().showSegmentSettingsSheet;
    PCommandLog* log = stripLog(window_);
    if (!sheet || !log) return;
    PList<PSetting*> settings;
    if (row->isClient() && row->getStitchClient())
        row->getStitchClient()->getSettingList(settings);
    else
        segment->getSettingList(settings);
    PList<PSetting*> output;
    PWindow parent(nullptr, "");
    auto* d = getUnifiedDesign();
    if (sheet(&parent, settings, output, d ? d->getMasterDensity() : 1.0, restricted(), 0) != 0) return;
    // Each returned setting is matched by label to the row's own settings. It becomes a command
    // only if at least one match differs in value, so closing an untouched sheet adds nothing to
    // the command log.
    for (PSetting* changed : output) {
        PList<PSetting*> targets;
        bool differs = false;
        for (PSetting* s : settings)
            if (s && changed && s->getLabel() == changed->getLabel()) {
                targets.add(s);
                differs = differs || !s->isEqual(*changed);
            }
        if (!differs) continue;
        PCommand* command = new PSetCmd(window_, *changed, targets);
        log->add(command);
    }
    // The output settings belong to this method and are deleted only after the loop that reads
    // them.
    for (PSetting* s : output) delete s;
}

void CFilmStripCtrl::onMouseMove(UINT flags, CPoint p) {
    // Windows also sends move messages when the pointer has not moved. Without the comparison with
    // press_, a plain click could turn into a drag.
    if (!(flags & MK_LBUTTON) || (p.x == press_.x && p.y == press_.y)) return;
    int part = 0;
    CFilmStripData* row = hitTestPoint(p.x, p.y, nullptr, &part);
    if (settingsPressed_) {
        // While the button is held its pressed look follows the pointer, and it repaints only on a
        // change. The return below keeps a press on the settings button from becoming a drag.
        const bool on = row == settingsPressed_ && part == kHitMenu;
        if (settingsPressed_->isMenuPressed() != (on ? 1 : 0)) {
            settingsPressed_->setMenuPressed(on);
            repaint();
        }
        return;
    }
    if (!dragArmed_) return;
    if (row) {
        // A drop is placed by a segment's index, so a client row hands the target over to its
        // segment row.
        if (row->isClient()) row = row->getParent();
        dropAfter_ = 0;
    } else {
        // Beside the rows there is no target, but below the last one the drop goes after it. With
        // a content height of 400 scrolled by 100, the rows end at client y 300: a pointer at 350
        // drops at the end, one at 200 changes nothing.
        if (p.y < contentHeight() - scrollPos_) return;
        CFilmStripData* last = nullptr;
        for (CFilmStripData* i = nextVisibleItem(root_); i; i = nextVisibleItem(i)) last = i;
        if (!last) return;
        row = last;
        dropAfter_ = 1;
    }
    dragging_ = 1;
    dragSource_ = focus_;
    dropTarget_ = row;
    repaint();
    if (GetSafeHwnd()) {
        // Setting the timer again under the same id restarts it, so each move puts the next tick
        // off by 75 ms and ticks come while the pointer rests.
        SetTimer(GetSafeHwnd(), kAutoScrollTimer, 75, nullptr);
        // The pointer may leave the strip, where the auto-scroll takes it:
        // the release must still end the drag here.
        if (::GetCapture() != GetSafeHwnd()) ::SetCapture(GetSafeHwnd());
    }
}

void CFilmStripCtrl::onLButtonUp(UINT flags, CPoint p) {
    if (commandMenuItem_) {
        commandMenuItem_->setStartPressed(0);
        commandMenuItem_->setStopPressed(0);
        repaint();
    }
    int part = 0;
    CFilmStripData* row = hitTestPoint(p.x, p.y, nullptr, &part);
    bool onSettings = false;
    if (settingsPressed_ && settingsPressed_->isMenuPressed()) {
        // The settings open only if the button still looked pressed and the release is on the same
        // row; sliding off it cancels.
        onSettings = row == settingsPressed_;
        settingsPressed_->setMenuPressed(0);
        repaint();
    }
    settingsPressed_ = nullptr;
    press_ = CPoint(0, 0);
    dragArmed_ = 0;
    const int keys = static_cast<int>(flags) & (kFilmStripShift | kFilmStripControl);
    if (GetSafeHwnd() && ::GetCapture() == GetSafeHwnd()) ::ReleaseCapture();
    if (dragging_) {
        // A layer dragged before its click timer ran out is not selected yet. The selection must
        // be applied now, because finishDrag moves the selected segments, and the timer is stopped
        // so that it does not apply it again.
        if (pending_ && pending_->isLayer() && !pending_->isSelected()) {
            CFilmStripData* previous = focus_;
            setFocusItem(pending_);
            applyClickSelection(keys, previous);
            if (GetSafeHwnd()) KillTimer(GetSafeHwnd(), kLayerClickTimer);
        }
        if (GetSafeHwnd()) KillTimer(GetSafeHwnd(), kAutoScrollTimer);
        finishDrag();
        // Reset only after finishDrag, which reads the target, the source and the side of the
        // drop.
        dragging_ = dropAfter_ = 0;
        dropTarget_ = dragSource_ = pending_ = nullptr;
        repaint();
        return;
    }
    if (!row) return;
    // No drag followed the press on a selected row, so it counts as a click after all: without
    // keys the selection shrinks to this row. A pending layer is left to its timer.
    if (pending_ && !pending_->isLayer()) {
        CFilmStripData* previous = focus_;
        setFocusItem(pending_);
        applyClickSelection(keys, previous);
        pending_ = nullptr;
    }
    if (part == kHitMenu && onSettings) openSettings(row);
}

void CFilmStripCtrl::onLButtonDblClk(UINT, CPoint p) {
    press_ = p;
    int part = 0;
    CFilmStripData* row = hitTestPoint(p.x, p.y, nullptr, &part);
    if (!row || !row->isLayer() || part != kHitRow) return;
    // The first click's selection is still waiting on the timer; dropping it below lets a double
    // click expand or collapse the layer without touching the selection.
    setExpanded(row, !row->isExpanded());
    pending_ = nullptr;
    if (GetSafeHwnd()) KillTimer(GetSafeHwnd(), kLayerClickTimer);
}

void CFilmStripCtrl::onRButtonUp(UINT, CPoint p) {
    if (!window_) return;
    CFilmStripData* row = hitTestPoint(p.x, p.y, nullptr, nullptr);
    if (!row || row->isLocked() || !row->isVisible()) return;
    // A right click on an unselected row makes it the selection first, while one on a selected row
    // keeps the group, so the menu applies to all of it.
    if (!row->isSelected()) {
        setFocusItem(row);
        selectRange(row, row, 0, 0);
        repaint();
    }
    PList<GenericSegment*> segments = collectSelectedRowSegments();
    auto* doz = dynamic_cast<DozWin*>(window_);
    if (segments.isEmpty() || !doz) return;
    doz->showGroupMenu(segments[0]);
    POINT screen = p;
    if (GetSafeHwnd()) ClientToScreen(&screen);
    doz->trackPopupMenu(GPoint(screen.x, screen.y));
    repaint();
}

void CFilmStripCtrl::onTimer(UINT_PTR id) {
    if (id == kLayerClickTimer) {
        // A timer message carries no key state, so Shift and Ctrl are read as they are when the
        // wait ends.
        int flags = 0;
        if (GetKeyState(VK_SHIFT) < 0) flags |= kFilmStripShift;
        if (GetKeyState(VK_CONTROL) < 0) flags |= kFilmStripControl;
        if (pending_ && !pending_->isSelected()) {
            CFilmStripData* previous = focus_;
            setFocusItem(pending_);
            applyClickSelection(flags, previous);
            pending_ = nullptr;
            repaint();
        }
        // Windows timers repeat until stopped; this one must fire once for each click.
        if (GetSafeHwnd()) KillTimer(GetSafeHwnd(), kLayerClickTimer);
        return;
    }
    if (id != kAutoScrollTimer) return;
    ++autoScrollTicks_;
    POINT cursor{};
    GetCursorPos(&cursor);
    CRect client;
    if (GetSafeHwnd()) {
        GetClientRect(&client);
        ClientToScreen(&client);
    }
    CFilmStripData* top = topVisibleItem();
    // The number of ticks per scroll step, fewer the further the pointer is past the edge zone: 0
    // to 19 pixels give 6, 40 give 4, and 100 or more give 1. At 75 ms a tick, that is a step
    // every 450 ms down to every 75 ms.
    auto every = [](int d) { return std::max(1, 6 - d / 20); };
    if (cursor.y < client.top + 10) {
        if (autoScrollTicks_ % every(client.top + 10 - cursor.y) == 0) {
            clampScroll(getScrollPos() - 20);
            // The rows move under a resting pointer with no move message, so the target is set
            // here: the top row when scrolling up, the last row in view when scrolling down.
            dropTarget_ = topVisibleItem() ? topVisibleItem() : top;
            repaint();
        }
    } else if (cursor.y > client.bottom - 10) {
        if (autoScrollTicks_ % every(cursor.y - (client.bottom - 10)) == 0) {
            clampScroll(getScrollPos() + 20);
            CFilmStripData* last = top;
            for (CFilmStripData* i = nextItemInView(top); i; i = nextItemInView(i)) last = i;
            dropTarget_ = last;
            repaint();
        }
    }
}

// ---- the end of a drag ----

void CFilmStripCtrl::finishDrag() {
    if (!dropTarget_) return;
    // Dropping a row on itself moves nothing and makes no command.
    if (dropTarget_ == dragSource_) {
        repaint();
        return;
    }
    dropSelection(dropTarget_, dropAfter_);
}

void CFilmStripCtrl::dropSelection(CFilmStripData* target, int after) {
    // A layer has no segment of its own, so its first row stands in for it, or its last when
    // dropping after. A layer without rows takes no drop.
    if (target && target->isLayer()) {
        target = after ? lastChildOf(target) : target->getFirstChild();
        if (!target) return;
    }
    GenericSegment* segment = clickedSegment(target);
    if (!segment) return;
    // The place is an index in the segments' order: before a segment with index 7 is 7, after it
    // is 8.
    const int position = segment->getIndex() + (after ? 1 : 0);
    // Flags 0 leaves nothing out, so locked and hidden segments in the selection move too.
    PList<GenericSegment*> moved = collectSelectedSegments(0);
    if (moved.isEmpty()) return;
    PCommandLog* log = stripLog(window_);
    if (!log) return;
    auto selection = std::make_unique<PSelection>(moved);
    PCommand* command = new ResequenceSegCmd(window_, selection.get(), -5, position);
    log->add(command);
}

// ---- window messages ----

BOOL CFilmStripCtrl::OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    // The halves are signed: while the strip holds the capture, the pointer can be above or left
    // of it, and 0xFFF6 must read as -10, not 65526.
    const CPoint p(static_cast<int16_t>(LOWORD(lp)), static_cast<int16_t>(HIWORD(lp)));
    const UINT keys = static_cast<UINT>(wp);
    switch (msg) {
    case WM_PAINT: {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        CDC mem;
        mem.CreateCompatibleDC(&dc);
        CBitmap bitmap;
        // At least one pixel each way, so a strip of zero width or height still gets a bitmap.
        bitmap.CreateCompatibleBitmap(&dc, std::max<int>(client.Width(), 1), std::max<int>(client.Height(), 1));
        CBitmap* old = mem.SelectObject(&bitmap);
        paint(&mem);
        dc.BitBlt(0, 0, client.Width(), client.Height(), &mem, 0, 0, SRCCOPY);
        // The old bitmap goes back before `bitmap` and `mem` are destroyed, since a bitmap must
        // not be deleted while a device context has it selected.
        mem.SelectObject(old);
        break;
    }
    case WM_ERASEBKGND:
        // Nothing is erased because WM_PAINT covers the whole client area; erasing first would
        // flicker.
        if (result) *result = 0;
        return TRUE;
    case WM_LBUTTONDOWN:
        ::SetFocus(GetSafeHwnd());
        onLButtonDown(keys, p);
        break;
    case WM_KEYDOWN:
        // Page Up, Page Down, Up and Down move the focus row unless Ctrl or
        // Alt is held; other keys are not the strip's.
        if ((wp == VK_PRIOR || wp == VK_NEXT || wp == VK_UP || wp == VK_DOWN) && GetKeyState(VK_CONTROL) >= 0 &&
            GetKeyState(VK_MENU) >= 0) {
            handleNavigationKey(static_cast<int>(wp));
            break;
        }
        return CWnd::OnWndMsg(msg, wp, lp, result);
    case WM_MOUSEWHEEL: scrollByWheel(static_cast<int16_t>(HIWORD(wp))); break;
    case WM_LBUTTONUP: onLButtonUp(keys, p); break;
    case WM_LBUTTONDBLCLK: onLButtonDblClk(keys, p); break;
    case WM_RBUTTONUP: onRButtonUp(keys, p); break;
    case WM_MOUSEMOVE:
        onMouseMove(keys, p);
        // Tool tips stay where they are during a drag.
        if (!dragging_) placeToolTip(msg, wp, lp);
        break;
    case WM_TIMER:
        if (wp != kAutoScrollTimer && wp != kLayerClickTimer) return CWnd::OnWndMsg(msg, wp, lp, result);
        onTimer(wp);
        break;
    // The scroll page is the client height, so the range is worked out again before the base class
    // sees the new size.
    case WM_SIZE: updateScrollRange(); return CWnd::OnWndMsg(msg, wp, lp, result);
    case WM_VSCROLL: {
        const int page = [this] {
            CRect c;
            GetClientRect(&c);
            return c.Height();
        }();
        int pos = getScrollPos();
        switch (LOWORD(wp)) {
        case SB_LINEUP: pos -= 20; break;
        case SB_LINEDOWN: pos += 20; break;
        case SB_PAGEUP: pos -= page; break;
        case SB_PAGEDOWN: pos += page; break;
        case SB_TOP: pos = 0; break;
        case SB_BOTTOM: pos = contentHeight() + 3; break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: pos = static_cast<int16_t>(HIWORD(wp)); break;
        default: return TRUE;
        }
        clampScroll(pos);
        repaint();
        break;
    }
    case WM_COMMAND:
        // Only ids a command menu can give are taken; other commands go on to the base class.
        if (choiceOfMenuId(LOWORD(wp)) >= 0) {
            onCommandRange(LOWORD(wp));
            break;
        }
        return CWnd::OnWndMsg(msg, wp, lp, result);
    default: return CWnd::OnWndMsg(msg, wp, lp, result);
    }
    // Reached by messages the strip has dealt with itself, which answer 0.
    if (result) *result = 0;
    return TRUE;
}
