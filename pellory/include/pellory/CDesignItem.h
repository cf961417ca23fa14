// One catalog design as the viewer's pages, print-out and open command use
// it, independent of the record set it was read from.
#pragma once
#include "mfc/CString.h"
#include <cstdint>

class CDesignRecSet;

class CDesignItem {
public:
    CDesignItem() = default;
    // Fills every field from the record set's current row: names without
    // trailing white space, sizes in millimetres (stored tenths / 10), the
    // status with its low 16 bits cleared; counts beyond 32 bits are held
    // at the nearest 32-bit value.
    void SetFromRecord(const CDesignRecSet& set);

    CString m_strName;         // design_id
    CString m_strDescription;  // descript, as stored
    int32_t m_nStitches = 0;   // stitch_nr
    int32_t m_nColors = 0;     // colour_nr
    float m_fHeight = 0;       // millimetres
    float m_fWidth = 0;        // millimetres
    CString m_strDesigner;
    int32_t m_nGroupIds[5] = {};
    uint32_t m_nStatus = 0;
    CString m_strUser[5];
};

// The text without trailing (or, for Trim, leading and trailing) white space.
CString TrimRight(const CString& text);
CString Trim(const CString& text);
