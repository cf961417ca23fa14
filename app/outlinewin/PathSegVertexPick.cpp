/*
 * Clears the pick and toggles single vertices in it.
 */
#include "outlinewin/PathSegVertexPick.h"

void PathSegVertexPick::clear() {
    seg_ = nullptr;
    client_ = PHashablePointer<StitchClientBase>();
    clearVertices();
    clearCurrentPath();
}

void PathSegVertexPick::toggleVertex(const PathSegVertex& v) {
    // erase answers 0 when v was not selected, and only then is it inserted.
    if (!vertices_.erase(v)) vertices_.insert(v);
    if (vertices_.empty()) {
        client_ = PHashablePointer<StitchClientBase>();
        seg_ = nullptr;
    }
}
