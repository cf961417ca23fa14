// Paths of the application's folders and files. The program's own texts use
// the backslash; on this system paths are built with '/', and every helper
// here accepts both separators.
#pragma once
#include "besko/PString.h"

namespace shellpaths {

bool isSeparator(char c);
// The drive and folder of a path, ending in its separator; "" for a bare
// file name.
PString folderOf(const PString& path);
// The folder joined with a name: a separator is inserted only when the folder
// does not end in one. The inserted separator is the backslash when the
// folder is written with backslashes only, else '/'. An empty folder gives
// the bare name.
PString join(const PString& folder, const PString& name);
// True for a path that names its place by itself: from the root ("/",
// "\\") or from a drive ("C:").
bool isAbsolute(const PString& path);
// The path with every backslash turned into '/', for opening files here.
PString toHostPath(const PString& path);

// The full path of the program file.
PString programFilePath();

// The system's common program files folder: answers false when the system
// cannot give one. Here it is whatever was configured (nothing at first).
bool getCommonFilesFolder(PString& folder);
void setCommonFilesFolder(const PString& folder);

}  // namespace shellpaths
