// What the User Settings pages share: the state of their check boxes and
// buttons by id, their own message boxes (captioned with the application's
// title), string texts, and the repaint of the active design window.
#pragma once
#include "besko/PString.h"
#include "mfc/CDataExchange.h"
#include "mfc/CPropertySheet.h"

class UserSettingsPage : public CPropertyPage {
public:
    explicit UserSettingsPage(UINT templateId);

    // 1 when the control is a checked box, else 0.
    int isChecked(int id) const;
    void setChecked(int id, int on);
    void enableItem(int id, bool on);
    void hideItem(int id);
    bool isItemEnabled(int id) const;

    // The application's title, "Error" without a console application.
    static PString appTitle();
    static CString text(int stringId);
    // The user's density unit, 1 without an application, user context or
    // unit preferences.
    static int densityUnit();
    // The application's main window's active child repaints (nothing without one).
    static void repaintActiveDesignWindow();

protected:
    // Shows a message box of the page, captioned with the application's title.
    int showMessage(const PString& message, UINT type);
};
