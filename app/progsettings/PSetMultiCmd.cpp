#include "progsettings/PSetMultiCmd.h"
#include "fosmere/PSelection.h"

PSetMultiCmd::PSetMultiCmd(IDesignWin* window, const PList<PSetting*>& newSettings, const PList<PSetting*>& targets,
                           PSelection* selection)
    : PBaseCmd(window), targets_(targets), selection_(selection) {
    for (int i = 0; i < newSettings.length(); ++i)
        if (newSettings[i]) newSettings_.add(newSettings[i]->copy());
}

PSetMultiCmd::~PSetMultiCmd() = default;

int PSetMultiCmd::execute() {
    mementos_.clear();
    int changed = 0;
    for (int i = 0; i < targets_.length(); ++i) {
        PSetting* target = targets_[i];
        PSetting* value = target ? newSettings_.findFirst(target->getLabel()) : nullptr;
        PSettingMemento* memento = nullptr;
        if (value) changed |= target->setValue(*value, &memento);
        mementos_.emplace_back(memento);
    }
    return changed;
}

int PSetMultiCmd::undo() {
    int changed = 0;
    for (int i = static_cast<int>(mementos_.size()) - 1; i >= 0; --i)
        if (mementos_[static_cast<size_t>(i)] && targets_[i])
            changed |= targets_[i]->restoreValue(mementos_[static_cast<size_t>(i)].get());
    mementos_.clear();
    return changed;
}

int PSetMultiCmd::canPreserveStcEdits() { return !selection_ || selection_->getNumSegments() == 0 ? 1 : 0; }
