// Drive letters of the suite's paths: "C:\\DB" stands for a folder of this
// system set per letter (or named by the environment's PLATFORM_DRIVE_C);
// every path entry point of the layer maps them (files.h, hostPath).
#pragma once
#include <string>

namespace platform::files {
// Sets the folder a drive letter stands for (an empty folder removes it).
void setDriveRoot(char letter, const std::string& folder);
}  // namespace platform::files
