#include "testing/stubs/StitchEditing.h"
#include "core/platform.h"
#include "designwin/PchWin.h"
#include "designwin/StitchSeams.h"
#include "fosmere/PStcSelection.h"
#include <algorithm>
#include <string>

namespace {
struct StubClipboard {
    std::vector<PStitch> stitches;
};
}  // namespace

std::vector<PStitch>& stubStitchClipboard() { return platform::processState<StubClipboard>().stitches; }

PDeleteStcGroupCmd::PDeleteStcGroupCmd(PchWin* window, const PStcSelection& selection)
    : PBaseCmd(window), window_(window) {
    for (PStcNode* node : selection.getSelectionStitchList()) indices_.push_back(window->getStcDesign().find(node));
    std::sort(indices_.begin(), indices_.end());
    platform::record("stubs", "PDeleteStcGroupCmd", [&] { return std::to_string(indices_.size()); });
}

int PDeleteStcGroupCmd::execute() {
    removed_.clear();
    // From the end, so that the earlier indices stay where they are.
    for (auto i = indices_.rbegin(); i != indices_.rend(); ++i) {
        PStcNode* node = window_->getStcDesign().getStitchNode(*i);
        if (!node) continue;
        removed_.insert(removed_.begin(), node->getStitch());
        window_->getStcDesign().remove(*i);
    }
    window_->setStcSelection(nullptr);
    window_->notifyStitchesChanged();
    return 1;
}

int PDeleteStcGroupCmd::undo() {
    for (size_t k = 0; k < removed_.size() && k < indices_.size(); ++k)
        window_->getStcDesign().insert(removed_[k], indices_[k]);
    window_->notifyStitchesChanged();
    return 1;
}

PAddStitchesCmd::PAddStitchesCmd(PchWin* window, int index, const std::vector<PStitch>& stitches)
    : PBaseCmd(window), window_(window), index_(index), stitches_(stitches) {
    platform::record("stubs", "PAddStitchesCmd",
                     [&] { return std::to_string(index) + " " + std::to_string(stitches.size()); });
}

int PAddStitchesCmd::execute() {
    for (size_t k = 0; k < stitches_.size(); ++k)
        window_->getStcDesign().insert(stitches_[k], index_ + static_cast<int>(k));
    window_->notifyStitchesChanged();
    return 1;
}

int PAddStitchesCmd::undo() {
    for (size_t k = 0; k < stitches_.size(); ++k) window_->getStcDesign().remove(index_);
    window_->notifyStitchesChanged();
    return 1;
}

void installStitchEditingStubs() {
    StitchSeams& s = stitchSeams();
    s.copyToClipboard = [](PchWin* w) {
        platform::record("stubs", "PStcClipboardEdit.copy");
        stubStitchClipboard().clear();
        if (PStcSelection* sel = w->getStitchSelection())
            for (const auto& n : sel->getIndexedSortedStitches()) stubStitchClipboard().push_back(n.node->getStitch());
    };
    s.clipboardStitches = [](PchWin*) { return stubStitchClipboard(); };
    s.deleteStitches = [](PchWin* w, PStcSelection* sel) -> PCommand* { return new PDeleteStcGroupCmd(w, *sel); };
    s.addStitches = [](PchWin* w, PStcNode* node, const std::vector<PStitch>& stitches) -> PCommand* {
        return new PAddStitchesCmd(w, w->getStcDesign().find(node), stitches);
    };
}
