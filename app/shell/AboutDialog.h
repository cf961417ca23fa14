// The About box: the product picture, the application name, the version line
// and the notice lines, stacked and centred from the system's dialog base
// units, with an OK button.
#pragma once
#include "kestrow/PDialog.h"

class AboutDialog : public PDialog {
public:
    // The control ids of the template "ABOUT".
    enum : int { kPicture = 2567, kName = 2568, kVersion = 2569, kOk = 1 };
    // The ten notice lines, top to bottom.
    static const int kNoticeIds[10];

    AboutDialog(PWindowObject* parent, PAppInterface* app);
    const char* getClassName() const override { return "AboutDialog"; }
    // Fills the texts, sizes the box to its contents and centres it on the
    // screen (its bottom on the screen's bottom when the screen is short).
    int setupWindow() override;
    // A click first shows the wait cursor, then closes as any dialog does.
    int processNotificationEvent(PEvent& e) override;

    // The version line: "Version", the version and the converter's build.
    static PString versionLine(PAppInterface* app);
};
