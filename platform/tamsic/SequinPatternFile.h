// The sequin-pattern file (".tvq"): one pattern, its name, identifier and
// rows of sections, in a text of our own, versioned and read back bounded.
#pragma once
#include "besko/PString.h"
#include "tamsic/Sequins.h"
#include <string>

// Files larger than this, or with more rows, sections or repeats, are refused.
constexpr size_t kMaxSequinPatternFileBytes = 4u << 20;
constexpr int kMaxSequinPatternRows = 10000, kMaxSequinPatternSections = 1000, kMaxSequinPatternRepeats = 100000;

// The file's bytes.
std::string sequinPatternBytes(const PSequinPattern& pattern);
// Writes the file at path whole or not at all (an old file kept): 0 written,
// else non-zero.
int writeSequinPattern(const PSequinPattern& pattern, const PString& path);
// Reads a file the above made: 0 read (the pattern replaced); non-zero for a
// missing, oversized or malformed file (the pattern as it was).
int readSequinPattern(PSequinPattern& pattern, const PString& path);
int readSequinPatternBytes(PSequinPattern& pattern, const std::string& bytes);

// The identifier of a sequin shape or connection end that carries none of
// its own in its file (written before the files kept one), and the one a
// shape or end made from a selection is given (init): made from the name,
// the same at every start. Shape and end files keep their identifier.
PGUIDWrapper sequinShapeIdOfName(const PString& name);
PGUIDWrapper connectionEndIdOfName(const PString& name);
