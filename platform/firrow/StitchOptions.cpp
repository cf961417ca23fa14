/*
 * Compares machine formats field by field, through the rows of StitchOptions.def, and by machine
 * family, where a design format of PDFF_None always fits.
 */
#include "firrow/StitchOptions.h"

int StitchOptions::isCompatible(int diskFileFormat) const {
    if (diskFileFormat == PDFF_None || holdsMachineFormat(diskFileFormat)) return 1;
    return machineFamily(diskFileFormat) == machineFamily(m_FileFormat) ? 1 : 0;
}

bool StitchOptions::operator==(const StitchOptions& o) const {
#define X(kind, Name, key, dflt) \
    if (!(m_##Name == o.m_##Name)) return false;
#include "firrow/StitchOptions.def"
#undef X
    return true;
}
