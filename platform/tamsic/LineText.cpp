/*
 * Packs text onto one line and unpacks it again. Escaping turns a newline into %0A and '%' itself
 * into %25, so a percent sign in escaped text can only start an escape.
 */
#include "tamsic/LineText.h"

namespace tamsic {

namespace {
int lineTextHexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::string escapeLineText(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Taken as unsigned char, since bytes from 0x80 up could otherwise be negative and count as
    // control characters.
    for (unsigned char c : text) {
        if (c < 0x20 || c == '%' || c == 0x7F) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

bool unescapeLineText(const std::string& text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            if (static_cast<unsigned char>(text[i]) < 0x20) return false;
            out += text[i];
            continue;
        }
        // Both digits must be there: "%4" is refused, while "%41" gives 4 * 16 + 1 = 65, 'A'.
        if (i + 2 >= text.size()) return false;
        int a = lineTextHexDigit(text[i + 1]), b = lineTextHexDigit(text[i + 2]);
        if (a < 0 || b < 0) return false;
        out += static_cast<char>(a * 16 + b);
        i += 2;
    }
    return true;
}

}  // namespace tamsic
