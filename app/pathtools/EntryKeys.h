// The keys with which a person steers point entry: each set chooses a mode
// of the entry engine (curve, arc, circle, freehand, enhanced curve), ends
// or closes the path, or cycles the angle constraint.
#pragma once
#include <set>

class PEvent;
class PathUserWorkspace;
class SPEntryTool;

struct EntryKeys {
    std::set<int> bezier, arc, circle, freehand, finish, close, constraint, enhanced;

    // B, A, R, F, Enter, H, F2 and U; with curves 0 only Enter, H and F2.
    static EntryKeys standard(int curves = 1);

    // What a key did.
    enum Outcome { Unknown, Taken, FinishByKey };
    // Gives the engine the mode the key chooses. A finishing key while the
    // right button finishes (rightClick) changes nothing and answers
    // FinishByKey: the caller finishes at once. complete is set when the
    // engine completed the path.
    Outcome apply(SPEntryTool& engine, PathUserWorkspace* workspace, PEvent& e, int key, int rightClick,
                  int& complete) const;
};
