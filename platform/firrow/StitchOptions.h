// A machine format: how a design's stitches are written for one kind of
// embroidery machine. Options are values; two are equal when every field is.
// The fields are the rows of StitchOptions.def.
#pragma once
#include "besko/PString.h"
#include "firrow/PDiskFileFormat.h"

class StitchOptions {
public:
    // How blank (0,0) stitches are kept.
    enum PreserveBlanksType : int {
        PreserveNever = 0,
        PreserveAlways = 1,
        PreserveBeforeCommands = 2,
        PreserveAfterCommands = 3,
        PreserveBeforeAndAfterCommands = 4
    };
    // What a changeover code is read as.
    enum ReadChangeoverType : int {
        ChangeoverSequin = 0,
        ChangeoverBorer = 1,
        ChangeoverLaserBorer = 2,
        Changeover = 3
    };
    // How the machine penetrates the fabric per stitch.
    enum PenetrationStyle : int { PenetrateAtEnd = 0, PenetrateAtBothEnds = 1, PenetrateEither = 2 };

    StitchOptions() = default;

#define FIRROW_KIND_INT int
#define FIRROW_KIND_SHORT short
#define FIRROW_KIND_TEXT PString
#define X(kind, Name, key, dflt)                              \
    FIRROW_KIND_##kind get##Name() const { return m_##Name; } \
    void set##Name(const FIRROW_KIND_##kind& v) { m_##Name = v; }
#include "firrow/StitchOptions.def"
#undef X

    // Whether a design of that disk file format can carry this machine
    // format: its own format, one of the same machine family, or a design
    // file that stores its machine format inside.
    int isCompatible(int diskFileFormat) const;

    bool operator==(const StitchOptions& o) const;
    bool operator!=(const StitchOptions& o) const { return !(*this == o); }

private:
#define X(kind, Name, key, dflt) FIRROW_KIND_##kind m_##Name = dflt;
#include "firrow/StitchOptions.def"
#undef X
};
