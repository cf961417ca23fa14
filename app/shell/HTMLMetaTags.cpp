/*
 * Keeps a page's META pairs in a map and reads single attributes out of an element's HTML text.
 * The reader starts at the first '<', skips the tag name, then takes one attribute at a time until
 * the name matches or the tag ends.
 */
#include "shell/HTMLMetaTags.h"
#include <cctype>

int CHTMLMetaTags::Lookup(const PString& name, PString& content) const {
    auto it = m_tags.find(name.str());
    if (it == m_tags.end()) return 0;
    content = it->second;
    return 1;
}

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }
bool sameNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

// The first match wins when an attribute is repeated; value is left unchanged when 0 is returned.
int getMetaAttribute(const PString& outerHtml, const PString& name, PString& value) {
    const std::string& h = outerHtml.str();
    size_t i = h.find('<');
    if (i == std::string::npos) return 0;
    ++i;
    // The tag name.
    while (i < h.size() && !isBlank(h[i]) && h[i] != '>' && h[i] != '/') ++i;
    while (i < h.size()) {
        while (i < h.size() && (isBlank(h[i]) || h[i] == '/')) ++i;
        if (i >= h.size() || h[i] == '>') return 0;
        size_t start = i;
        while (i < h.size() && !isBlank(h[i]) && h[i] != '=' && h[i] != '>' && h[i] != '/') ++i;
        std::string attr = h.substr(start, i - start);
        // Happens when the scan stands on a '=' with no name before it; without the step forward
        // the loop would stay there forever.
        if (attr.empty()) {
            ++i;  // a stray character: go on after it
            continue;
        }
        // Looks ahead with j so that i stays behind the name when no '=' follows: in "<meta a
        // b=1>", a gets an empty value and b is still read.
        size_t j = i;
        while (j < h.size() && isBlank(h[j])) ++j;
        std::string v;
        if (j < h.size() && h[j] == '=') {
            ++j;
            while (j < h.size() && isBlank(h[j])) ++j;
            if (j < h.size() && (h[j] == '"' || h[j] == '\'')) {
                char quote = h[j++];
                size_t close = h.find(quote, j);
                // An unclosed quote takes the rest of the text as its value, which also ends the
                // outer loop.
                if (close == std::string::npos) close = h.size();
                v = h.substr(j, close - j);
                i = close < h.size() ? close + 1 : close;
            } else {
                // A '/' belongs to a bare value, so content=a/b gives "a/b".
                size_t s = j;
                while (j < h.size() && !isBlank(h[j]) && h[j] != '>') ++j;
                v = h.substr(s, j - s);
                i = j;
            }
        }
        if (sameNoCase(attr, name.str())) {
            value = PString(v);
            return 1;
        }
    }
    return 0;
}
