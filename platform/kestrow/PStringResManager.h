// The string-resource manager: texts by number. The library names its own and
// the other libraries' texts by generic numbers; an application maps each to
// one of its own strings (its message table) and supplies its string table.
#pragma once
#include "besko/PString.h"
#include <functional>
#include <map>

class PStringResManager {
public:
    // The text of a string number; "" (and a recorded miss) when there is none.
    PString get(int id) const;
    // The text with %1, %2 ... filled from the arguments.
    PString getFormatMsg(int id, const PString& a1 = PString(), const PString& a2 = PString(),
                         const PString& a3 = PString()) const;
    // The text of a generic number: through the application's message table
    // when one is set, else the library's own English text.
    PString getGeneric(int genericId) const;

    // The application's string table (a source by number) and message table.
    void setStringSource(std::function<bool(int, PString&)> source) { source_ = std::move(source); }
    void setMessageTable(std::function<int(int)> genericToString) { table_ = std::move(genericToString); }
    void setString(int id, const PString& text) { own_[id] = text; }
    void clear();

private:
    std::function<bool(int, PString&)> source_;
    std::function<int(int)> table_;
    std::map<int, PString> own_;
};

PStringResManager* getStringResManager();

// Fills %1, %2, %3 in a template; a format suffix such as "%2!x!" is
// dropped, the argument being formatted by the caller.
PString formatMessage(const PString& templ, const PString& a1, const PString& a2, const PString& a3);
