/*
 * Flips one index in the set; erase answers how many it removed, so nonzero means it was selected.
 */
#include "outlinewin/SequinSelection.h"

int SequinSelection::toggle(int index) {
    if (index < 0) return 0;
    if (indices_.erase(index)) return 0;
    indices_.insert(index);
    return 1;
}
