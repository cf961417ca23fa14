// The diagnostics report "Diagnostics.txt" in the data folder: the program,
// the computer, copies of the profiles and the network interfaces, for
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
// the desktop's text viewer; a message on the window when none can start.
void showDiagnostics(PWindow* window);
// The report's path: the data folder and "Diagnostics.txt".
PString diagnosticsPath();

// The report's blocks, with '\n' line ends.
void writeSystemInfo(std::ostream& out);
void appendProfileFiles(std::ostream& out);
// "NETWORK INTERFACES" and what `ip address` lists.
void appendLspCatalog(std::ostream& out);
// Runs the system tool (found in the system's program folders, started
// without a shell) with its parameters and appends what it writes to its
// output and error streams, at most 1 MiB; "Could not find <command>" when
// it cannot start.
void runAndCapture(const PString& command, const PString& parameters, std::ostream& out);
// Copies the input to the output until it ends.
void copyStream(std::istream& in, std::ostream& out);
