// The META names and contents of a page, and reading one attribute of an
// element's outer HTML.
#pragma once
#include "besko/PString.h"
#include <map>

class CHTMLMetaTags {
public:
    // A later pair of the same name replaces the earlier content.
    void SetTag(const PString& name, const PString& content) { m_tags[name.str()] = content; }
    // 1 found (content set), 0 not found. Names compare exactly.
    int Lookup(const PString& name, PString& content) const;
    void RemoveAll() { m_tags.clear(); }

private:
    std::map<std::string, PString> m_tags;
};

// The value of the attribute 'name' (letter case ignored) of the element whose
// outer HTML is given: 1 found, 0 not. Attributes are read as HTML writes
// them: a name, optional blanks, '=', optional blanks and a value in double
// or single quotes or bare up to a blank or '>'; an attribute without '='
// has an empty value. Names inside values are not attributes.
int getMetaAttribute(const PString& outerHtml, const PString& name, PString& value);
