#include "dialogs/StitchLossDlg.h"
#include "win32/automation.h"
#include "win32/windows.h"

int StitchLossDlg::DoModal() {
    // A modal run goes through the window system's seam, which answers with
    // the number of the button that closed the dialog.
    int answer = platform::automation::takeMessageBox("StitchLossDlg", caption_.str(), text_.str(), MB_YESNO);
    if (answer != IDYES && answer != IDNO && answer != kYesToAll) answer = IDNO;
    return answer;
}
