// Listing the hoop files of a folder tree for the automatic hoop choice.
#pragma once
#include <string>
#include <vector>

// Appends the files of the folder whose names end in the extension (any
// case), then those of each sub-folder, depth first, each folder's entries
// in name order. Symbolic links to folders are not followed and the walk
// stops 32 levels down, so a folder that links back into the tree ends.
// 1 when the folder could be opened, else 0.
int listFilesRecursively(std::vector<std::string>& files, const std::string& folder, const std::string& extension);
