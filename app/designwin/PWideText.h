// The program's own wide-character text: the characters and a terminating
// zero, always, so that the text can be handed to any interface that wants a
// zero-terminated wide string (the names of embedded objects and of the
// storage elements that hold them). Copies are deep.
#pragma once
#include "besko/PString.h"
#include <vector>

class PWideText {
public:
    PWideText();
    // The characters before the source's terminator.
    PWideText(const wchar_t* text);
    // The first n characters of the source, which must hold them.
    PWideText(const wchar_t* text, int n);
    // An empty text (the two numbers size the storage).
    PWideText(int initialSize, int growBy);
    // The 8-bit text converted from the program's code page.
    PWideText(const PString& text);

    // Empties the text; answers its writable characters.
    wchar_t* clear();
    // printf-style: the output replaces the text, cut after 1023 characters.
    void format(const wchar_t* fmt, ...);
    PWideText& operator+=(const PWideText& o);

    operator wchar_t*() { return chars_.data(); }
    operator const wchar_t*() const { return chars_.data(); }
    wchar_t& operator[](int i);
    wchar_t operator[](int i) const;
    // The characters before the first zero.
    int length() const;
    bool isEmpty() const { return chars_[0] == 0; }

    // Ignoring case; texts of different lengths are never equal.
    bool operator==(const PWideText& o) const;
    bool operator!=(const PWideText& o) const { return !(*this == o); }
    bool operator<(const PWideText& o) const;
    bool operator>(const PWideText& o) const;
    // The same characters, case included, up to the terminator.
    bool isIdentical(const PWideText& o) const;

private:
    std::vector<wchar_t> chars_;  // never empty: the terminator at least
};
