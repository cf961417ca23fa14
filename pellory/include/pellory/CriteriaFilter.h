// The design searches' conditions as SQL: a condition text whose "?" markers
// take the values beside it, so that nothing typed ever becomes SQL. Text
// patterns compare ignoring ASCII case; in them "*" and "?" are the
// wildcards and everything else, "%" and "_" too, stands for itself.
#pragma once
#include "odbc/CRecordset.h"
#include <string>
#include <vector>

// A condition on the design table (without the word WHERE; empty: every
// design) and the values of its markers in order.
struct DesignFilter {
    std::string condition;
    std::vector<CDBVariant> values;
    bool operator==(const DesignFilter&) const = default;
};

// The free-design flag of the status column.
constexpr long kFreeDesignStatus = 1073741824;  // bit 30

// The criteria page's fields, texts as the user typed them.
struct CriteriaFields {
    bool byName = false;
    std::string name;
    bool byStitches = false;
    std::string stitchesFrom = "1", stitchesTo = "1";
    bool byWidth = false;
    std::string widthFrom = "0", widthTo = "0";
    bool byHeight = false;
    std::string heightFrom = "0", heightTo = "0";
    bool freeOnly = false;
    bool byKeyword = false;
    std::string keyword;
    // The category chosen in the shown tree; 0 for none (the tree hidden or
    // its root chosen).
    int category = 0;
    // Millimetres per the unit the sizes are typed in (25.4 for inches);
    // sizes become millimetres rounded to four decimals.
    double millimetresPerUnit = 1.0;
};

// The filter of the criteria page: name, stitch range, width range, height
// range, free designs, keyword (the first three keyword columns), category,
// each only when chosen, joined with AND.
DesignFilter BuildCriteriaFilter(const CriteriaFields& fields);
// The filter of the category page: the designs filed under the category in
// any of their five group columns, optionally free designs only.
DesignFilter BuildCategoryFilter(int category, bool freeOnly);
// The filter of the favourites: the designs of these names.
DesignFilter BuildNamesFilter(const std::vector<std::string>& names);

// A typed pattern as a LIKE value: "*" becomes "%", "?" becomes "_", and
// "%", "_" and "\" are escaped with "\".
std::string LikeValue(const std::string& typed);
// A typed number as the criteria page reads it: leading blanks skipped, the
// longest decimal number at the start, 0 when there is none.
double ReadNumber(const std::string& typed);

// The checks the criteria page's fields pass before a search, whether their
// condition is chosen or not: stitch counts are whole numbers from 1 to
// 4294967295, sizes numbers from 0 to 1000000000. The control id of the
// first field that fails (1007, 1008, 1040, 1041, 1042, 1043), or 0.
int FirstInvalidCriteriaField(const CriteriaFields& fields);
