/*
 * Does all the splitting in the constructor, so that getToken only looks up a stored token.
 */
#include "dialogs/PTokenizer.h"
#include <string_view>

PTokenizer::PTokenizer(const PString& text, const PString& delimiters) {
    const std::string& s = text.str();
    const std::string_view delims(delimiters.str());
    const int n = text.length();
    int start = 0;
    for (;;) {
        int end = text.findOneOf(delims, start);
        if (end < 0) end = n;
        tokens_.emplace_back(s.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)).c_str());
        // The next token begins after the delimiters that follow.
        int next = end;
        while (next < n && delims.find(s[static_cast<size_t>(next)]) != std::string_view::npos) ++next;
        // Delimiters at the end add no empty token: "a,b,," split at commas gives "a" and "b", and
        // ",," gives one empty token.
        if (end >= n || next >= n) break;
        start = next;
    }
    count_ = static_cast<int>(tokens_.size());
}

PTokenizer::~PTokenizer() = default;

const PString& PTokenizer::getToken(int n) const {
    // Static, so that the returned reference stays valid after the call.
    static const PString empty;
    return n >= 0 && n < count_ ? tokens_[static_cast<size_t>(n)] : empty;
}
