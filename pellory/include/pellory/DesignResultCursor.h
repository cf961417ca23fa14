// One query slot: a filtered query on the design table, its row count, and
// row n handed out as a design item.
#pragma once
#include "pellory/CDesignDatabase.h"
#include "pellory/CDesignItem.h"
#include <memory>
#include <string>
#include <vector>

class DesignResultCursor {
public:
    // On the given connection (not owned; may be null): no rows, no record set.
    explicit DesignResultCursor(CDesignDatabase* database);
    ~DesignResultCursor();
    DesignResultCursor(const DesignResultCursor&) = delete;
    DesignResultCursor& operator=(const DesignResultCursor&) = delete;

    // Runs the design query with the condition (empty: every design) and
    // the values of its "?" markers, and answers its row count. A database
    // error ends the count where it was and leaves no current row.
    int Query(const std::string& filter, const std::vector<CDBVariant>& values = {});
    int GetCount() const { return m_nCount; }
    // Row n into the item: 1, or 0 for a row that is not there or cannot be read.
    int GetRow(CDesignItem& item, int n);
    // Deletes the record set.
    void Release();
    // The row the record set stands on, -3 for none.
    int GetPosition() const { return m_nPosition; }

private:
    int m_nCount = 0;
    int m_nPosition = -3;
    std::unique_ptr<CDesignRecSet> m_pRecSet;
    CDesignDatabase* m_pDatabase;
};
