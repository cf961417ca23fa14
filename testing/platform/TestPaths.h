// Where a test program finds the files of its build and checkout: samples,
// peers, golden pictures, the programs it starts. Each path is compiled into
// one small source the build writes for the program (brind_test_paths in
// cmake/Brind.cmake), not into every source as a definition: the other
// sources then compile alike in every checkout, and a compiler cache made in
// one serves another.
#pragma once

namespace brind_test_paths {
extern const char* const peersDir;
extern const char* const broskinFile;
extern const char* const samplesDir;
extern const char* const brindlemarExe;
extern const char* const shellTests;
extern const char* const mordrelExe;
extern const char* const registerExe;
extern const char* const registerTests;
extern const char* const sarvelBlockingCtor;
extern const char* const firrowGoldenDir;
extern const char* const pelloryLibraryDir;
extern const char* const pelloryLibrary;
extern const char* const mainwinTestData;
extern const char* const printingTestData;
extern const char* const broskelGoldenDir;
extern const char* const recordingDrosmere;
extern const char* const fennickLibrary;
extern const char* const fennickHost;
extern const char* const fontsConf;
extern const char* const goldenDir;
extern const char* const goldenOut;
}  // namespace brind_test_paths

// Only a program linking the test main has the paths; benchmarks and fuzz
// targets that name one define it themselves.
#ifdef BRIND_TEST_PATHS
#define BRIND_PEERS_DIR (::brind_test_paths::peersDir)
#define BRIND_BROSKIN_FILE (::brind_test_paths::broskinFile)
#define BRIND_SAMPLES_DIR (::brind_test_paths::samplesDir)
#define BRINDLEMAR_EXE (::brind_test_paths::brindlemarExe)
#define BRIND_SHELL_TESTS (::brind_test_paths::shellTests)
#define MORDREL_EXE (::brind_test_paths::mordrelExe)
#define REGISTER_EXE (::brind_test_paths::registerExe)
#define BRIND_REGISTER_TESTS (::brind_test_paths::registerTests)
#define SARVEL_BLOCKING_CTOR (::brind_test_paths::sarvelBlockingCtor)
#define FIRROW_GOLDEN_DIR (::brind_test_paths::firrowGoldenDir)
#define PELLORY_LIBRARY_DIR (::brind_test_paths::pelloryLibraryDir)
#define PELLORY_LIBRARY (::brind_test_paths::pelloryLibrary)
#define BRIND_MAINWIN_TEST_DATA (::brind_test_paths::mainwinTestData)
#define BRIND_PRINTING_TEST_DATA (::brind_test_paths::printingTestData)
#define BROSKEL_GOLDEN_DIR (::brind_test_paths::broskelGoldenDir)
#define RECORDING_DROSMERE (::brind_test_paths::recordingDrosmere)
#define FENNICK_LIBRARY (::brind_test_paths::fennickLibrary)
#define FENNICK_HOST (::brind_test_paths::fennickHost)
#endif
