// Dialog data exchange: moving values between a dialog's controls and its
// members, checking them on the way out. A failed check tells the user, puts
// the focus on the field and throws CUserException, which UpdateData catches
// (the dialog stays open).
#pragma once
#include "mfc/CString.h"
#include "mfc/CWnd.h"

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    // The control of the dialog with the id, made the field a later failure
    // names; null when there is none.
    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id);
    // Focuses the last prepared field (selecting an edit's text) and throws.
    [[noreturn]] void Fail();

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    int m_idLastControl = 0;
    BOOL m_bEditLastControl = FALSE;
};

// An edit's text as an integer ("Please enter an integer." on save failure).
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, CString& value);
// An edit's text as a number ("Please enter a number." on save failure), and
// as an unsigned integer ("Please enter a positive integer.").
void DDX_Text(CDataExchange* dx, int id, float& value);
void DDX_Text(CDataExchange* dx, int id, UINT& value);
// On save: value within min..max, else the user is told and the exchange fails.
void DDV_MinMaxFloat(CDataExchange* dx, float value, float min, float max);
void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT min, UINT max);
// A check box's state (0, 1, 2).
void DDX_Check(CDataExchange* dx, int id, int& value);
// A radio group's chosen button, counted from the group's first button (id)
// through the buttons after it up to the next group: loading checks the
// button at the index and clears the others (-1 clears them all); saving
// gives the checked button's index, -1 when none is checked.
void DDX_Radio(CDataExchange* dx, int id, int& index);
// A combo box's selected index.
void DDX_CBIndex(CDataExchange* dx, int id, int& index);
// Subclasses the control into the object, once.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
// On save: value within min..max, else the user is told and the exchange fails.
void DDV_MinMaxInt(CDataExchange* dx, int value, int min, int max);
void DDV_MaxChars(CDataExchange* dx, const CString& value, int max);
