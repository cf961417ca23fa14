// The registration form program: started with a product title and an
// edition word, it runs the form and ends when it closes.
#pragma once
#include "mfc/mfc.h"
#include <string>
#include <vector>

class CRegisterApp : public CWinApp {
public:
    // args: the command line's arguments after the program.
    explicit CRegisterApp(std::vector<std::string> args);
    // Runs the form; FALSE, so that the program ends when it closes. Fewer
    // than two arguments end at once.
    BOOL InitInstance() override;
    int ExitInstance() override { return 0; }
    void SetProgramFilePath(const std::string& path) { m_programFile = path; }
    // The edition word: "Vanth" in any letter case.
    static bool isEdition(const std::string& word);

private:
    std::vector<std::string> m_args;
    std::string m_programFile;
};
