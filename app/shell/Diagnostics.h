// The diagnostics report "Diagnostics.txt" in the data folder: the program,
// the computer, copies of the profiles and the network providers, for
// support cases. Start-up rewrites it; the Help command shows it.
#pragma once
#include "besko/PString.h"
#include <iosfwd>
#include <string>

class PWindow;

// Writes the report (CR LF line ends), replacing an older one. A report that
// cannot be written is skipped silently.
void writeDiagnostics();
// The Help command: writes the report when there is none, then opens it in
// Notepad; a message on the window when Notepad cannot be started.
void showDiagnostics(PWindow* window);
// The report's path: the data folder and "Diagnostics.txt".
PString diagnosticsPath();

// The report's blocks, with '\n' line ends.
void writeSystemInfo(std::ostream& out);
void appendProfileFiles(std::ostream& out);
void appendLspCatalog(std::ostream& out);
// Runs the command with its parameters and appends what it writes to its
// output and error streams; "Could not find netsh.exe" when it cannot start.
void runAndCapture(const PString& command, const PString& parameters, std::ostream& out);
// Copies the input to the output until it ends.
void copyStream(std::istream& in, std::ostream& out);
