/*
 * Connects to a Visual FoxPro catalog through ODBC, binds table columns to record set members, and
 * turns a design row into a CDesignItem. The field exchange methods fill the raw members for the
 * current row; SetFromRecord then trims, clamps and scales them, so the rest of the program works
 * with tidied values. The trimming helpers are also what the picture paths and the favourites'
 * keys are built on.
 */
#include "pellory/CDesignDatabase.h"
#include "pellory/CDesignItem.h"
#include "pellory/CRegSettings.h"
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

BOOL CDesignDatabase::Connect() {
    std::string path = GetRegSetting("DesignDB\\DatabasePath").GetString();
    std::string connect = "ODBC;SourceDB=" + path + ";SourceType=DBC";
    // Cleared before each attempt, so a message from an earlier failure does not survive a later
    // success.
    m_connectError.clear();
    try {
        // Opened shared and read-only, without the ODBC cursor library.
        return Open("Visual FoxPro Database", FALSE, TRUE, connect.c_str(), FALSE);
    } catch (CDBException* e) {
        // No catalog named is no catalog to report: the viewer shows empty.
        if (!path.empty()) {
            // The text has to be copied out before Delete frees the exception.
            m_connectError = e->m_strError.GetString();
            if (m_connectError.empty()) m_connectError = "The catalog " + path + " cannot be reached.";
        }
        e->Delete();
        return FALSE;
    }
}

void CABCGroupRecSet::DoFieldExchange(CFieldExchange* fx) {
    RFX_Long(fx, "group_id", m_group_id);
    RFX_Text(fx, "level", m_level);
    RFX_Text(fx, "group_name", m_group_name);
}

void CABCTreeRecSet::DoFieldExchange(CFieldExchange* fx) {
    RFX_Long(fx, "a_group", m_a_group);
    RFX_Long(fx, "b_group", m_b_group);
    RFX_Long(fx, "c_group", m_c_group);
}

CDesignRecSet::CDesignRecSet(CDatabase* database) : CRecordset(database) {
    // Must equal the number of RFX calls in DoFieldExchange; a column added or dropped there
    // changes this count too.
    m_nFields = 23;
    // Becomes the ORDER BY of the query, so rows arrive in order of design_id, the column that
    // SetFromRecord stores as the item's name.
    m_strSort = "design_id";
}

void CDesignRecSet::DoFieldExchange(CFieldExchange* fx) {
    RFX_Text(fx, "design_id", m_design_id);
    RFX_Text(fx, "descript", m_descript);
    RFX_Long(fx, "stitch_nr", m_stitch_nr);
    RFX_Long(fx, "colour_nr", m_colour_nr);
    RFX_Long(fx, "trims_nr", m_trims_nr);
    RFX_Long(fx, "stops_nr", m_stops_nr);
    RFX_Long(fx, "height", m_height);
    RFX_Long(fx, "width", m_width);
    RFX_Long(fx, "chenille", m_chenille);
    RFX_Long(fx, "applique", m_applique);
    RFX_Long(fx, "status", m_status);
    RFX_Text(fx, "designer", m_designer);
    RFX_Long(fx, "group_id1", m_group_id1);
    RFX_Long(fx, "group_id2", m_group_id2);
    RFX_Long(fx, "group_id3", m_group_id3);
    RFX_Long(fx, "group_id4", m_group_id4);
    RFX_Long(fx, "group_id5", m_group_id5);
    RFX_Text(fx, "general", m_general);
    RFX_Text(fx, "user1strg", m_user1strg);
    RFX_Text(fx, "user2strg", m_user2strg);
    RFX_Text(fx, "user3strg", m_user3strg);
    RFX_Text(fx, "user4strg", m_user4strg);
    RFX_Text(fx, "user5strg", m_user5strg);
}

void CKeywordSet::DoFieldExchange(CFieldExchange* fx) { RFX_Text(fx, "keyw_name", m_keyw_name); }

namespace {
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
int32_t clamp32(long v) {
    // Where long has 64 bits, a plain cast would wrap; here 3000000000 becomes 2147483647.
    return static_cast<int32_t>(
        std::clamp<long>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
}  // namespace

CString TrimRight(const CString& text) {
    std::string s = text.GetString();
    while (!s.empty() && isSpace(s.back())) s.pop_back();
    return CString(s);
}

CString Trim(const CString& text) {
    // With the right end trimmed first, a text of blanks is already empty and the loop below has
    // nothing to scan.
    std::string s = TrimRight(text).GetString();
    size_t b = 0;
    while (b < s.size() && isSpace(s[b])) ++b;
    return CString(s.substr(b));
}

void CDesignItem::SetFromRecord(const CDesignRecSet& set) {
    m_strName = TrimRight(set.m_design_id);
    m_strDescription = set.m_descript;
    m_nStitches = clamp32(set.m_stitch_nr);
    m_nColors = clamp32(set.m_colour_nr);
    // The columns hold tenths, so 1234 becomes 123.4.
    m_fHeight = static_cast<float>(static_cast<double>(clamp32(set.m_height)) / 10.0);
    m_fWidth = static_cast<float>(static_cast<double>(clamp32(set.m_width)) / 10.0);
    m_strDesigner = TrimRight(set.m_designer);
    const long groups[5] = {set.m_group_id1, set.m_group_id2, set.m_group_id3, set.m_group_id4, set.m_group_id5};
    for (int i = 0; i < 5; ++i) m_nGroupIds[i] = clamp32(groups[i]);
    // Keeps only the upper 16 of the low 32 bits: 0x00030005 becomes 0x00030000.
    m_nStatus = static_cast<uint32_t>(static_cast<uint64_t>(set.m_status)) & 0xFFFF0000u;
    const CString* users[5] = {&set.m_user1strg, &set.m_user2strg, &set.m_user3strg, &set.m_user4strg,
                               &set.m_user5strg};
    for (int i = 0; i < 5; ++i) m_strUser[i] = TrimRight(*users[i]);
}
