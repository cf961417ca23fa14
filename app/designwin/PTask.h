// A long drawing job cut into slices that the application runs one at a time
// from its idle processing, so that the program stays responsive and the job
// can be abandoned at any moment. The application's queue owns a task from
// the moment it is handed over; the starter keeps only a pointer it must
// forget once it stopped the task.
#pragma once

class PTask {
public:
    PTask() = default;
    PTask(const PTask&) = delete;
    PTask& operator=(const PTask&) = delete;
    virtual ~PTask() = default;
    // Runs one slice of about 'budget' units of work; nonzero once the task
    // is finished (a finished or stopped task answers nonzero at once).
    virtual int step(int budget) = 0;
    // Nonzero once the task finished or was stopped.
    virtual int isDone() { return done_; }
    // Marks the task done or, with 0, running again.
    virtual void setDone(int done) { done_ = done; }
    // Finishes the task as cancelled: it does no further work, draws
    // nothing more and calls nobody back.
    virtual void stop() = 0;
    // 1 while the task runs; once done, whether it was stopped.
    virtual int isIncomplete() = 0;
    bool operator<(const PTask& o) const { return priority < o.priority; }

    // The queue serves the highest priority first.
    int priority = 1;

protected:
    int done_ = 0;
};
