// What a sequin style allows, asked by the style's choice index: whether its
// legs follow the spacing (dynamic legs), whether sequins may be dropped one
// after another, whether its backtrack stitch may be averaged and whether it
// may run back to its start. Every answer is 0 or 1; an index the library
// does not know allows nothing.
#pragma once

class SequinContext {
public:
    static int isDynamicLegs(int style);
    static int isConsecutiveDropAllowed(int style);
    static int isAverageStitchAllowed(int style);
    static int isReturnRunAllowed(int style);
    // How many sequin styles the library knows (choice indexes 0 to count - 1).
    static int styleCount();
};
