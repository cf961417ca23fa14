// A currency amount in units of 1/10000, read and written in a locale's
// conventions (its decimal and grouping separators).
#pragma once
#include "mfc/CString.h"
#include "mfc/mfc.h"
#include "win32/locale.h"
#include <cstdint>

class COleCurrency {
public:
    enum CurrencyStatus { valid = 0, invalid = 1, null = 2 };
    COleCurrency() = default;
    // Units and ten-thousandths.
    COleCurrency(long units, long fractionalUnits);

    // Reads text such as "12,50" in the locale: blanks, grouping separators
    // and a leading sign are allowed, one decimal separator, at most four
    // decimals. FALSE (and the status invalid) for anything else.
    BOOL ParseCurrency(LPCTSTR text, DWORD flags = 0, LCID lcid = LOCALE_USER_DEFAULT);
    // The amount in the locale: its decimal separator, no grouping, no
    // trailing zeros ("12,5").
    CString Format(DWORD flags = 0, LCID lcid = LOCALE_USER_DEFAULT) const;
    CurrencyStatus GetStatus() const { return status_; }
    void SetStatus(CurrencyStatus s) { status_ = s; }

    int64_t m_cur = 0;

private:
    CurrencyStatus status_ = valid;
};
