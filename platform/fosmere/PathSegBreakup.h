// Breaking a path segment's outline up into the stitch types that suit its
// shape, by the automatic break-up: satin paths across its width, or an
// applique.
#pragma once
#include "besko/PList.h"

class PathSeg;
class PSetting;
class UnifiedDesign;

// The segment's closed outline (its paths as one group: an outline and its
// holes) broken up by kind: 0 a satin path over the shapes found; 1 the same, or a complex fill when
// the break-up finds no shape; 2 an applique. The segment's clients become
// the one made by its type's factory (the design keeps it alive); settings the break-up wants
// applied would be appended to settings (none today). option is kept for
// the callers (-1). Answers the number of shapes found, or -1 with the
// segment untouched: no path, an open path, an unknown kind, a type
// without a factory, or a failed break-up.
int breakupPathSeg(UnifiedDesign& design, int kind, PathSeg& segment, PList<PSetting*>& settings, int option);
