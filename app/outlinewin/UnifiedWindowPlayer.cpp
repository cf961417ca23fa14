// The unified window's stitch player: the drawing task it starts, queues,
// stops and forgets, and the player strip's operations on it.
#include "corrith/corrith.h"
#include "designwin/DrawRibbon.h"
#include "designwin/PlayerTexts.h"
#include "outlinewin/OutlineSeams.h"
#include "outlinewin/UnifiedDrawTask.h"
#include "outlinewin/UnifiedWindow.h"

// Runs stitch playback for the window through a single current task, which the strip operations
// create on demand and then steer. drawTask_ is the non-owning pointer they all consult, and null
// means no playback. Ownership is separate: a queue that accepts the task takes it over, otherwise
// ownTask_ keeps it. A new task copies drawRate_, so the speed has to be set before the start.
// Stopping or finishing clears drawTask_, which lets the next operation start afresh.
void UnifiedWindow::startDrawTask(int flags) {
    if (drawTask_) return;
    auto task = std::make_unique<UnifiedDrawTask>(this, flags | (is3DViewOn() ? 4 : 0));
    task->setSpeed(drawRate_);
    drawTask_ = task.get();
    repaint(1);
    auto& queue = outlineSeams().queueTask;
    if (queue && queue(task.get()))
        task.release();
    else
        ownTask_ = std::move(task);
}

int UnifiedWindow::isDrawDone() { return drawTask_ ? drawTask_->isDone() : 1; }

void UnifiedWindow::stopDrawTask() {
    if (!drawTask_) return;
    drawTask_->stop();
    drawTask_ = nullptr;
}

// A task that was already stopped or replaced no longer matches drawTask_, so its late report
// leaves the current playback alone.
void UnifiedWindow::onDrawTaskFinished(UnifiedDrawTask* task) {
    if (task != drawTask_) return;
    drawTask_ = nullptr;
    if (ownTask_.get() == task) ownTask_.release();  // being deleted by its owner
}

// The rate is kept in drawRate_ for the next task and also passed to a running one. Without user
// settings the limits fall back to 2000 and 200.
void UnifiedWindow::setDrawSpeed(int level) {
    IConsoleApp* app = getConsoleApp();
    PProfileUserContext* user = app ? app->getUserContext() : nullptr;
    PDrawingSpeedSettings* speed = user ? user->getDrawingSpeedSettings() : nullptr;
    int top = speed ? speed->getMediumSpeed() : 2000, bottom = speed ? speed->getSlowSpeed() : 200;
    drawRate_ = drawingRatePerMinute(level, top, bottom);
    if (drawTask_) drawTask_->setSpeed(drawRate_);
}

// Returns the current task, or starts one at level 0; the flags matter only in that second case.
UnifiedDrawTask* UnifiedWindow::playerTask(int flags) {
    if (!drawTask_) {
        setDrawSpeed(0);
        startDrawTask(flags);
    }
    return drawTask_;
}

void UnifiedWindow::playForward(int level) { play(1, level); }

void UnifiedWindow::playBackward(int level) { play(0, level); }

void UnifiedWindow::play(int forward, int level) {
    if (drawTask_) {
        forward ? drawTask_->startForward() : drawTask_->startBackward();
        // Clears the done state so that a task which had reached its end can run again in the
        // chosen direction.
        drawTask_->setDone(0);
        return;
    }
    setDrawSpeed(level);
    // Bit 0 is set for forward only; with the 3D view on, startDrawTask turns 9 into 13 and 8 into
    // 12.
    startDrawTask(forward ? 9 : 8);
}

void UnifiedWindow::playToFraction(double fraction) {
    if (UnifiedDrawTask* task = playerTask(3)) task->jumpToFraction(fraction);
}

void UnifiedWindow::pausePlayer() {
    if (drawTask_) drawTask_->pause();
}

int UnifiedWindow::stopPlayer() {
    if (!drawTask_) return 0;
    stopDrawTask();
    if (DrawRibbon* ribbon = getDrawRibbon()) {
        // -1 is also what getPlayerStitch reports when there is no task.
        ribbon->setPosition(-1);
        ribbon->refreshControls();
    }
    repaint(1);
    return 1;
}

void UnifiedWindow::resetPlayer() {
    if (drawTask_) return;
    // A task made only to show the end position: stopped at once, so it never
    // joins the application's queue.
    UnifiedDrawTask shown(this, 10 | (is3DViewOn() ? 4 : 0));
    shown.stop();
    if (DrawRibbon* ribbon = getDrawRibbon()) ribbon->setPosition(getStcDesign().getStcNumber());
}

void UnifiedWindow::refreshDrawRange() {
    if (!drawTask_) resetPlayer();
}

void UnifiedWindow::stepForward() {
    if (UnifiedDrawTask* task = playerTask(3)) task->stepStitch(1);
}

void UnifiedWindow::stepBackward() {
    if (UnifiedDrawTask* task = playerTask(2)) task->stepStitch(-1);
}

void UnifiedWindow::colourForward() {
    if (UnifiedDrawTask* task = playerTask(3)) task->stepColour(1);
}

void UnifiedWindow::colourBackward() {
    if (UnifiedDrawTask* task = playerTask(2)) task->stepColour(-1);
}

int UnifiedWindow::getPlayerStitch() { return drawTask_ ? drawTask_->getPlayerStitch() : -1; }

void UnifiedWindow::fillColourBar(std::span<const PStitch> stitches) {
    DrawRibbon* ribbon = getDrawRibbon();
    if (!ribbon) return;
    std::vector<int> counts;
    std::vector<COLORREF> colours;
    playerColourBands(stitches, design_.getPalette(), counts, colours);
    ribbon->setStitchRange(static_cast<int>(stitches.size()), counts, colours);
}

void UnifiedWindow::setGrayAfterActive(int on) {
    // Reduced to 0 or 1 so the comparison below holds for any nonzero argument: 5 becomes 1 and
    // matches a mode already on.
    on = on ? 1 : 0;
    if (on == isGrayAfterActive()) return;
    DesignWin::setGrayAfterActive(on);
    if (drawTask_) drawTask_->setGrayMode(on);
    repaint(1);
}
