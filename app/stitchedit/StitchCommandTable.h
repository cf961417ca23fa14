// The machine commands a stitch can be given from the menus and the command
// dialog: one table from command id to the stitch's flag code, read by the
// commands that set a stitch's command and that insert a stitch carrying
// one.
#pragma once

struct StitchCommandEntry {
    int setId;     // gives an existing stitch the command
    int insertId;  // inserts a stitch carrying the command
    int flags;     // the stitch's flag code
    int head;      // the sequin head of a dropped sequin
    int carries;   // the command carries a data word (and colour for some)
};

// The first id of the thread commands: 901 + n is a colour change to
// thread n.
constexpr int kThreadCommandBase = 901;

// The entry whose set id is id, or null.
const StitchCommandEntry* stitchCommandBySetId(int id);
// The entry whose insert id is id, or null.
const StitchCommandEntry* stitchCommandByInsertId(int id);
// Whether a stitch of these flags keeps the command's colour parameter.
bool flagsCarryColour(int flags);
