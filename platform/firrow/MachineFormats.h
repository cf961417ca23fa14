// The stored machine formats: one format file (StitchOptionsProfile) per
// name in the formats folder; the default's name is kept in the
// application's machine context.
#pragma once
#include "besko/PList.h"
#include "besko/PString.h"
#include "firrow/StitchOptions.h"

// The formats folder: the workstation context's machine formats path when it
// is set and holds a file matching "*.ini" (in any letter case), else the
// folder "Formats" beside the program. No trailing separator.
PString getMachineFormatsFolder();
// The folder the program runs from: the application's home folder, else the
// folder of the running executable.
PString getProgramFolder();

// A format name that can only name a file inside the formats folder: not
// empty, at most kMaxMachineFormatName bytes, no separator, ':', "..",
// wildcard or control character.
constexpr int kMaxMachineFormatName = 200;
bool isValidMachineFormatName(const PString& name);

// The stored formats' names, sorted ignoring case, and the default's name
// (empty for none): 0; 3 when the folder does not exist.
int GetMachineFormats(PList<PString>& names, PString& defaultName);
// The default format's name and options (default options when the name is
// empty or its file is missing or unreadable): 0; 6 without an application
// or its machine context.
int GetDefaultMachineFormat(PString& name, StitchOptions& options);
// The stored formats a design of that disk file format can carry, and the
// preferred one among them (the default when compatible, else the first):
// 0; 3 when the folder does not exist.
int GetCompatibleMachineFormats(int diskFileFormat, PList<PString>& names, PString& preferred);
// The best stored format for that disk file format: the preferred compatible
// one, 0. With none the name is emptied, the options become default options
// writing that format (when it is a machine format), and the answer is 2.
int GetBestCompatibleMachineFormat(int diskFileFormat, PString& name, StitchOptions& options);
