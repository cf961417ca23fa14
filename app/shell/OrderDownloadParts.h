// What the order download's reading and its run in the online services
// window share.
#pragma once
#include "corrith/corrith.h"
#include <string>

namespace orderdownload {
// The running application's name, "Error" without one.
PString applicationName();
// An error box with the application's name as its caption.
void showError(const PString& text);
// The string resource id with its arguments put in.
PString formatted(int id, const PString& a1, const PString& a2 = PString());
// Lexically normalised '/' path: "." and ".." resolved; false when ".."
// climbs above the start.
bool normalise(const std::string& path, std::string& out);
}  // namespace orderdownload
