// A cooperative drawing task, run in time slices on the main thread.
#pragma once

class PTask {
public:
    PTask() = default;
    virtual ~PTask() = default;
    // Runs for about 'budget' units of work; nonzero once finished (a
    // finished task answers nonzero at once).
    virtual int process(int budget) = 0;
    bool operator<(const PTask& o) const { return priority < o.priority; }

    int priority = 1;
};
