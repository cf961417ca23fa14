// The narrow string used for every text, path and key. Comparison of two
// PStrings is exact; comparison against a C string ignores letter case (ASCII
// and the CP1252 letters), which the file-type tests rely on.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

class PString {
public:
    PString() = default;
    PString(const char* s) : s_(s ? s : "") {}
    PString(const char* s, size_t n) : s_(s ? std::string(s, n) : std::string()) {}
    PString(std::string s) : s_(std::move(s)) {}
    PString(std::string_view s) : s_(s) {}
    explicit PString(char c) : s_(1, c) {}

    const char* c_str() const { return s_.c_str(); }
    operator const char*() const { return s_.c_str(); }
    const std::string& str() const { return s_; }
    std::string& str() { return s_; }
    int length() const { return static_cast<int>(s_.size()); }
    bool isEmpty() const { return s_.empty(); }
    void empty() { s_.clear(); }

    char operator[](int i) const { return (i >= 0 && i < length()) ? s_[static_cast<size_t>(i)] : '\0'; }

    PString& operator+=(const PString& o) {
        s_ += o.s_;
        return *this;
    }
    PString& operator+=(const char* o) {
        if (o) s_ += o;
        return *this;
    }
    PString& operator+=(char c) {
        s_ += c;
        return *this;
    }
    friend PString operator+(PString a, const PString& b) {
        a += b;
        return a;
    }
    friend PString operator+(PString a, const char* b) {
        a += b;
        return a;
    }
    friend PString operator+(const char* a, const PString& b) {
        PString r(a);
        r += b;
        return r;
    }
    friend PString operator+(PString a, char c) {
        a += c;
        return a;
    }

    bool operator==(const PString& o) const { return s_ == o.s_; }
    bool operator!=(const PString& o) const { return s_ != o.s_; }
    bool operator<(const PString& o) const { return s_ < o.s_; }
    bool operator>(const PString& o) const { return s_ > o.s_; }
    // Against a C string letter case is ignored.
    // A null C string compares like an empty one.
    bool operator==(const char* o) const { return equalsNoCase(o ? std::string_view(o) : std::string_view()); }
    bool operator!=(const char* o) const { return !(*this == o); }

    bool equalsNoCase(std::string_view o) const;
    int compareNoCase(std::string_view o) const;

    // Position of the first occurrence from 'from', -1 when absent.
    int find(std::string_view what, int from = 0) const;
    int findChar(char c, int from = 0) const;
    int reverseFindChar(char c) const;
    int findOneOf(std::string_view chars, int from = 0) const;
    PString subString(int start, int count = -1) const;
    PString left(int count) const { return count <= 0 ? PString() : subString(0, count); }
    PString right(int count) const;
    bool startsWith(std::string_view p) const { return s_.rfind(p, 0) == 0; }
    bool endsWith(std::string_view p) const {
        return s_.size() >= p.size() && s_.compare(s_.size() - p.size(), p.size(), p) == 0;
    }

    PString& trim();
    PString& toUpper();
    PString& toLower();
    PString& replaceAll(std::string_view what, std::string_view with);

    int toInt(int dflt = 0) const;  // leading integer, else dflt
    // Leading number in the C locale (whatever the process locale), else dflt.
    double toDouble(double dflt = 0) const;
    // The shortest text that reads back as exactly v, in the C locale.
    static PString fromDouble(double v);
    static PString fromInt(long long v);
    static PString format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

private:
    std::string s_;
};

// A case-insensitive, CP1252-aware letter fold.
char pstringFoldCase(char c);
// The path as the host's file system takes it: backslashes become slashes.
std::string hostPath(const PString& path);
