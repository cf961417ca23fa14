// The stitch-file writers the main window uses for the machine formats the
// design library does not write itself: Saurer patterns (".pat", ".t15")
// and ".10o" raw stitch files with their ".00o" header companion.
#pragma once
#include "besko/PString.h"
#include "ostrane/RawStitchFile.h"

class PStcDesign;

// Fills the summary of the design (counts and the extents from its first
// stitch). 0 when the ".00o" header can carry it; 1 when it cannot: fewer
// than 2 stitches, more than 255 colour changes, or an extent outside the
// signed 16-bit range.
int fillDesignSummary(const PStcDesign& design, PchSummary& summary);

// Writes the design's stitches as a Saurer pattern at path, and for a ".pat"
// target its needle positions beside it. 0 written, 1 failed.
int saveSaurerPattern(const PStcDesign& design, const PString& path);

// Writes the design as a raw stitch file at targetPath and then its ".00o"
// companion. 0 when both were written; 1 without writing anything when the
// design does not fit the companion's header, else the converter's answer,
// or 1 when only the companion failed (the raw file then stays).
int exportTenO(const PStcDesign& design, const PString& sourceName, const PString& targetPath,
               const PString& machineFormat);

// Writes the ".00o" companion of targetPath for the summary, whole or not at
// all. 0 written; 1 when it could not be, or when the summary does not fit
// the header (nothing is written then).
int writeTenOCompanion(const PString& targetPath, const PchSummary& summary);
