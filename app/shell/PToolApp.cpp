#include "shell/PToolApp.h"
#include "core/platform.h"
#include "corvane/PCommandLog.h"
#include "corvane/PTool.h"
#include "kestrow/GContext.h"

namespace {
constexpr int kMaxFallbacks = 16;
// Set by a left-button press in any tool window; a release whose press went
// elsewhere never reaches the tool.
struct LeftButton {
    bool down = false;
};
bool& gLeftButtonDown = platform::processState<LeftButton>().down;
}  // namespace

int PToolApp::logCommand(PToolWin* window, PCommand* command) {
    if (window && window->getCommandLog() && command) {
        window->getCommandLog()->add(command);
    } else {
        // A command that no log can take would otherwise be lost.
        delete command;
    }
    return 1;
}

int PToolApp::interceptsEvent(PEvent& e) { return e.getMessage() == WM_PAINT && current_ ? 1 : 0; }

PWindowObject* PToolApp::getActiveChild() {
    auto* frame = dynamic_cast<PFrame*>(getMainWindow());
    return frame ? frame->getActiveChild() : nullptr;
}

int PToolApp::dispatchToolEvent(PEvent& e) {
    PTool* tool = getCurrentTool();
    if (!tool) return 0;
    PWindowObject* win = e.getWindow();
    UINT msg = e.getMessage();
    int vk = static_cast<int>(e.getWParam());
    if ((msg == WM_KEYUP && vk == VK_MENU) || (msg == WM_SYSKEYUP && vk >= VK_LEFT && vk <= VK_DOWN)) stopNudgeTimer();
    if (msg == WM_LBUTTONDOWN) {
        gLeftButtonDown = true;
    } else if (msg == WM_LBUTTONUP) {
        if (!gLeftButtonDown) return 0;
        gLeftButtonDown = false;
    } else if (msg == 0xA2) {  // WM_NCLBUTTONUP
        gLeftButtonDown = false;
    }
    if (msg == WM_DESTROY) {
        tool->cleanup(0);
        return 1;
    }
    PWindowObject* active = getActiveChild();
    if (msg == WM_PAINT) {
        if (!win || !win->getHWND()) return 0;
        RECT r;
        if (!GetUpdateRect(win->getHWND(), &r, TRUE) || r.right - r.left < 2 || r.bottom - r.top < 2) return 0;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(win->getHWND(), &ps);
        GContext gc(dc, win);
        PEvent pe(win, WM_PAINT, 0, 0);
        pe.setContext(&gc);
        win->paintEvent(pe);
        if (active && win->getParent() == active) tool->paintEvent(gc);
        EndPaint(win->getHWND(), &ps);
        return 1;
    }
    if (!win || !active || win->getParent() != active) return 0;
    PCommand* command = nullptr;
    int done = 0;
    if (!tool->generateCommand(e, &command, done)) return 0;
    if (command) {
        auto* tw = dynamic_cast<PToolWin*>(win);
        if (tw && tw->getCommandLog())
            tw->getCommandLog()->add(command);
        else
            delete command;
    }
    if (done == 0) return 1;
    PTool* next = done == 1 ? tool->getNextTool(this, command == nullptr ? 1 : 0) : tool->getNextSequenceTool(this);
    if (next == tool) {
        tool->cleanup(1);
        tool->onSameToolSequence();
    } else {
        setCurrentTool(next);
    }
    return 1;
}

void PToolApp::setCurrentTool(PTool*& tool) { activateTool(tool); }

void PToolApp::forgetTool(PTool* tool) {
    if (!tool) return;
    // A tool that goes back to the one before it then finds the default.
    if (previous_ == tool) previous_ = default_ != tool ? default_ : nullptr;
    if (previousHead_ == tool) previousHead_ = nullptr;
    if (head_ == tool) head_ = nullptr;
}

void PToolApp::activateTool(PTool*& t, int depth) {
    if (t == current_) {
        if (t) {
            t->cleanup(1);
            t->onSameToolSequence();
        }
        return;
    }
    if (t && t == head_) t->onSameToolSequence();
    clearRibbon();
    PTool* const currentBefore = current_;
    PTool* const previousBefore = previous_;
    previous_ = current_;
    PTool* savedPrevious = previous_;
    PTool* headBefore = head_;
    PTool* previousHeadBefore = previousHead_;
    if (t && t->isFirstTool() && t != head_) {
        previousHead_ = head_;
        head_ = t;
    }
    PTool* savedPreviousHead = previousHead_;
    PTool* savedHead = head_;
    if (current_) {
        current_->afterActivation();
        current_->cleanup(1);
    }
    current_ = t;
    if (t && !t->beforeActivation()) {
        PTool* fallback = nullptr;
        if (t->isSoftFailureBeforeActivation())
            fallback = t->getNextTool(this, 0);
        else if (getActiveChild())
            fallback = previousHead_;
        // Tools that refuse and name each other as fallback would never end:
        // past a bound nothing is current.
        if (depth >= kMaxFallbacks) fallback = nullptr;
        // A tool that refused to start heads no sequence: otherwise the next
        // tool to refuse would fall back to it and start it again (a command
        // button would repeat its command), and repeating "the sequence"
        // would start the refusing tool once more.
        if (head_ == t) {
            head_ = savedHead = headBefore;
            previousHead_ = savedPreviousHead = previousHeadBefore;
        }
        // The refusing tool is already current; activating the fallback
        // moves on from it.
        activateTool(fallback, depth + 1);
        t = fallback;
        if (t && t == currentBefore) {
            // The refusal left the tool that was current: nothing changed,
            // and its way back stays the tool before it. Were it its own
            // previous tool, it could never hand over (a duplicate would
            // stay busy and refuse undo).
            previous_ = previousBefore;
            head_ = headBefore;
            previousHead_ = previousHeadBefore;
            return;
        }
    }
    if (t && t->isFirstTool() && t != savedHead) {
        previous_ = savedPrevious;
        return;
    }
    previousHead_ = savedPreviousHead;
    head_ = savedHead;
    previous_ = savedPrevious;
}
