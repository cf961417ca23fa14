/*
 * Runs a filter on the design database and hands out the rows by number from one open snapshot.
 * Query comes first and sets the count and position that GetRow works from. Database exceptions
 * end here: a query that fails to open counts as no rows, and a row that cannot be reached returns
 * 0.
 */
#include "pellory/DesignResultCursor.h"
#include <algorithm>
#include <cstdint>

DesignResultCursor::DesignResultCursor(CDesignDatabase* database) : m_pDatabase(database) {}
DesignResultCursor::~DesignResultCursor() { Release(); }

void DesignResultCursor::Release() { m_pRecSet.reset(); }

int DesignResultCursor::Query(const std::string& filter, const std::vector<CDBVariant>& values) {
    if (!m_pDatabase) return 0;
    if (!m_pRecSet) m_pRecSet = std::make_unique<CDesignRecSet>(m_pDatabase);
    m_pRecSet->Close();
    m_nCount = 0;
    // -3 marks an unknown position. No row number equals it, so the next GetRow has to jump.
    m_nPosition = -3;
    try {
        m_pRecSet->m_strFilter = filter.c_str();
        m_pRecSet->m_filterValues = values;
        m_pRecSet->Open(CRecordset::snapshot, nullptr, CRecordset::readOnly);
        // The record set holds the whole result: its rows are counted
        // without reading each one into the fields.
        m_nCount = static_cast<int>(std::min<long>(m_pRecSet->GetRecordCount(), INT32_MAX));
        if (m_nCount > 0) {
            m_pRecSet->MoveFirst();
            m_nPosition = 0;
        }
    } catch (CDBException* e) {
        e->Delete();
    }
    return m_nCount;
}

int DesignResultCursor::GetRow(CDesignItem& item, int n) {
    if (n < 0 || !m_pRecSet || !m_pRecSet->IsOpen() || n >= m_nCount) return 0;
    try {
        // The next row is a single step and the current row needs no move. Other rows are reached
        // by a jump, counted from 1 there, so row 4 is position 5.
        if (m_nPosition >= 0 && n == m_nPosition + 1)
            m_pRecSet->MoveNext();
        else if (n != m_nPosition)
            m_pRecSet->SetAbsolutePosition(n + 1);
        m_nPosition = n;
    } catch (CDBException* e) {
        e->Delete();
        m_nPosition = -3;
        return 0;
    }
    if (m_pRecSet->IsEOF() || m_pRecSet->IsBOF()) {
        m_nPosition = -3;
        return 0;
    }
    item.SetFromRecord(*m_pRecSet);
    return 1;
}
