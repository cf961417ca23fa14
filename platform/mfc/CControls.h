// The framework's control classes: thin wrappers over the system's controls
// (the window keeps the state, so other kits on the same control agree).
#pragma once
#include "mfc/CWnd.h"
#include "win32/listbox.h"
#include <algorithm>
#include <vector>

// A push button, check box or radio button, depending on the style given to Create. To paint one
// itself, a derived class overrides DrawItem and the button is created with BS_OWNERDRAW.
class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
public:
    BOOL Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CWnd::Create(WC_BUTTON, caption, style, rect, parent, id);
    }
    // 0 clear, 1 checked, 2 indeterminate.
    int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
    void SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }
    // A set of bits, to be tested with masks: the check state is in the low two, pressed is 4 and
    // focus 8, so a checked button held down gives at least 5.
    UINT GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
    // Gives back the bitmap shown before, or null. The button does not take ownership, so the
    // caller still deletes both when they are no longer shown.
    HBITMAP SetBitmap(HBITMAP b) {
        return reinterpret_cast<HBITMAP>(SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(b)));
    }
    // Paints an owner-drawn button (its parent's WM_DRAWITEM for it).
    virtual void DrawItem(DRAWITEMSTRUCT* di) { (void)di; }
    // WM_DRAWITEM reflected from the parent goes to DrawItem.
    BOOL OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;
};

class CEdit : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CWnd::Create(WC_EDIT, "", style, rect, parent, id);
    }
    // Positions count characters, with the end not included: 2, 5 selects three. 0, -1 selects the
    // whole text, and a start of -1 removes the selection.
    void SetSel(int start, int end) { SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end); }
    // Limits what the user can type or paste; text already there, or set by the program, is not
    // cut.
    void LimitText(int n) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(n)); }
    // Blocks the user's changes only: the program can still set the text. The result is zero on
    // failure.
    BOOL SetReadOnly(BOOL on = TRUE) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, on ? 1 : 0)); }
    // At least 1, even when the edit is empty; in a multiline edit, wrapped lines count too.
    int GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }
};

// A label or picture. SetBitmap needs the SS_BITMAP style to show anything.
class CStatic : public CWnd {
public:
    BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF) {
        return CWnd::Create(WC_STATIC, text, style, rect, parent, id);
    }
    // As with the button, the previous bitmap comes back and the caller remains responsible for
    // deleting it.
    HBITMAP SetBitmap(HBITMAP b) {
        return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(b)));
    }
    HBITMAP GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, IMAGE_BITMAP)); }
};

// A combo box. Indexes count from 0, and a negative result from the control means an error or
// nothing found, so check the sign before using one as an index.
class CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CWnd::Create(WC_COMBOBOX, "", style, rect, parent, id);
    }
    // The result is where the entry landed, which with CBS_SORT need not be the end; -1 or -2
    // means it was not added.
    int AddString(LPCTSTR text) {
        return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
    }
    // Puts the entry exactly at the index, without sorting even under CBS_SORT; -1 appends.
    int InsertString(int index, LPCTSTR text) {
        return static_cast<int>(
            SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
    }
    // Gives the number of entries left, not the index removed. Entries after it move down by one.
    int DeleteString(UINT index) { return static_cast<int>(SendMessage(CB_DELETESTRING, index)); }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
    // -1 when nothing is selected, as when the user has typed a text of their own into the edit.
    int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
    // -1 clears the selection and also returns -1, so that result is not a failure then. The
    // parent gets no CBN_SELCHANGE for a change made here.
    int SetCurSel(int index) { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index))); }
    // The buffer must have room for GetLBTextLen plus one for the null, as the control is not told
    // its size; the CString overload takes care of that.
    int GetLBText(int index, LPSTR buf) const {
        return static_cast<int>(SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buf)));
    }
    void GetLBText(int index, CString& text) const;
    int GetLBTextLen(int index) const {
        return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index)));
    }
    // Matches the beginning of an entry, ignoring case. The search begins after start and wraps
    // round to the top, so -1 searches from the first entry: "re" finds "Red".
    int FindString(int start, LPCTSTR text) const {
        return static_cast<int>(SendMessage(CB_FINDSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
    }
    // Searches in the same order, but the whole text must match, still ignoring case: "re" does
    // not find "Red".
    int FindStringExact(int start, LPCTSTR text) const {
        return static_cast<int>(
            SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
    }
    // Selects what FindString would find; with no match the selection stays as it was and the
    // result is -1.
    int SelectString(int start, LPCTSTR text) {
        return static_cast<int>(
            SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
    }
    // An index outside the list gives -1 as an unsigned value, which cannot be told from stored
    // data of -1.
    DWORD_PTR GetItemData(int index) const {
        return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)));
    }
    int SetItemData(int index, DWORD_PTR data) {
        return static_cast<int>(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
    }
    BOOL GetDroppedState() const { return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE)); }
    // The rectangle of the box with its list dropped down, in screen coordinates, whether or not
    // the list is open now.
    void GetDroppedControlRect(RECT* r) const { SendMessage(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(r)); }
    void ShowDropDown(BOOL show = TRUE) { SendMessage(CB_SHOWDROPDOWN, show ? 1 : 0); }
    // An index of -1 asks for the height of the selection field; 0 or more asks for a list entry.
    int GetItemHeight(int index) const {
        return static_cast<int>(SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(index)));
    }
    // Uses the same indexes as GetItemHeight: the field (-1) and the list entries are set
    // separately.
    int SetItemHeight(int index, UINT height) {
        return static_cast<int>(SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(index), static_cast<LPARAM>(height)));
    }
    int GetTopIndex() const { return static_cast<int>(SendMessage(CB_GETTOPINDEX)); }
    int SetTopIndex(int index) { return static_cast<int>(SendMessage(CB_SETTOPINDEX, static_cast<WPARAM>(index))); }

    // Owner-drawn combo boxes draw and measure their entries here.
    virtual void DrawItem(DRAWITEMSTRUCT* di) { (void)di; }
    // Left alone, the entry keeps the size the structure came with; an override changes itemHeight
    // in place.
    virtual void MeasureItem(MEASUREITEMSTRUCT* mi) { (void)mi; }
    virtual int CompareItem(void* ci) {
        (void)ci;
        return 0;
    }
    virtual void DeleteItem(void* di) { (void)di; }
    BOOL OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;
};

// A list box: entries with data, one selected.
class CListBox : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CWnd::Create(WC_LISTBOX, "", style, rect, parent, id);
    }
    // The result is the entry's place, which under LBS_SORT depends on its text; negative means it
    // was not added.
    int AddString(LPCTSTR text) {
        return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
    }
    int InsertString(int index, LPCTSTR text) {
        return static_cast<int>(
            SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
    }
    int DeleteString(UINT index) { return static_cast<int>(SendMessage(LB_DELETESTRING, index)); }
    void ResetContent() { SendMessage(LB_RESETCONTENT); }
    int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
    // Meant for single-selection lists, where -1 says that nothing is selected.
    int GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
    int SetCurSel(int index) { return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index))); }
    void GetText(int index, CString& text) const;
    // Matches by beginning, ignoring case and wrapping round, like the combo box's search; -1
    // starts at the first entry.
    int FindString(int start, LPCTSTR text) const {
        return static_cast<int>(SendMessage(LB_FINDSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
    }
    int FindStringExact(int start, LPCTSTR text) const {
        return static_cast<int>(
            SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
    }
    int SelectString(int start, LPCTSTR text) {
        return static_cast<int>(
            SendMessage(LB_SELECTSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
    }
    DWORD_PTR GetItemData(int index) const {
        return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index)));
    }
    int SetItemData(int index, DWORD_PTR data) {
        return static_cast<int>(SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
    }
};

// A list box whose items carry a check box each (0 clear, 1 checked, 2
// indeterminate), drawn at their left and turned by a click on it; the
// checks live in the list window and move with their items.
class CCheckListBox : public CListBox {
public:
    int AddString(LPCTSTR text) {
        SendMessage(LBX_SETCHECK, static_cast<WPARAM>(-1), 0);
        return CListBox::AddString(text);
    }
    // Negative indexes are dropped here, because AddString sends this message with -1 for a
    // purpose of its own.
    void SetCheck(int index, int check) {
        if (index >= 0) SendMessage(LBX_SETCHECK, static_cast<WPARAM>(index), check);
    }
    // 0 for an index outside the list.
    int GetCheck(int index) const {
        return index >= 0 ? static_cast<int>(SendMessage(LBX_GETCHECK, static_cast<WPARAM>(index), 0)) : 0;
    }
};

// An IP address control: four fields, each blank or 0 to 255.
class CIPAddressCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CWnd::Create(WC_IPADDRESS, "", style, rect, parent, id);
    }
    // The four fields (blank ones as 0): how many are not blank.
    int GetAddress(BYTE& b1, BYTE& b2, BYTE& b3, BYTE& b4) const {
        DWORD a = 0;
        int n = static_cast<int>(SendMessage(IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&a)));
        b1 = static_cast<BYTE>(FIRST_IPADDRESS(a));
        b2 = static_cast<BYTE>(SECOND_IPADDRESS(a));
        b3 = static_cast<BYTE>(THIRD_IPADDRESS(a));
        b4 = static_cast<BYTE>(FOURTH_IPADDRESS(a));
        return n;
    }
    void SetAddress(BYTE b1, BYTE b2, BYTE b3, BYTE b4) {
        SendMessage(IPM_SETADDRESS, 0, MAKEIPADDRESS(b1, b2, b3, b4));
    }
    BOOL IsBlank() const { return static_cast<BOOL>(SendMessage(IPM_ISBLANK)); }
    void ClearAddress() { SendMessage(IPM_CLEARADDRESS); }
};

// An up-down control ("spin") that steps the number of its buddy edit.
class CSpinButtonCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CWnd::Create(UPDOWN_CLASS, "", style, rect, parent, id);
    }
    // Gives the previous buddy; passing null detaches the present one.
    CWnd* SetBuddy(CWnd* buddy) {
        return FromHandle(reinterpret_cast<HWND>(
            SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy ? buddy->m_hWnd : nullptr))));
    }
    CWnd* GetBuddy() const { return FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY))); }
    // The upper end goes in the low word: 0 to 100 is sent as 0x00000064. An upper end below the
    // lower one is allowed and makes the up arrow count down.
    void SetRange(short lower, short upper) { SendMessage(UDM_SETRANGE, 0, MAKELPARAM(upper, lower)); }
    void SetRange32(int lower, int upper) { SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(lower), upper); }
    void GetRange32(int& lower, int& upper) const {
        SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
    }
    // Gives the previous position. One outside the range is moved to the nearest end.
    int SetPos(int pos) { return static_cast<int>(SendMessage(UDM_SETPOS32, 0, pos)); }
    int GetPos() const { return static_cast<int>(SendMessage(UDM_GETPOS32)); }
};

// A track bar: a thumb on a range of positions.
class CSliderCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CWnd::Create(TRACKBAR_CLASS, "", style, rect, parent, id);
    }
    // The range only when min is below max; nothing otherwise.
    void SetRange(int min, int max, BOOL redraw = FALSE) {
        if (min >= max) return;
        // The ends one at a time: positions go past 16 bits.
        SendMessage(TBM_SETRANGEMIN, FALSE, min);
        // Only the second message carries the redraw flag, so the bar is not repainted with one
        // old end and one new.
        SendMessage(TBM_SETRANGEMAX, static_cast<WPARAM>(redraw), max);
    }
    void GetRange(int& min, int& max) const {
        min = GetRangeMin();
        max = GetRangeMax();
    }
    int GetRangeMin() const { return static_cast<int>(SendMessage(TBM_GETRANGEMIN)); }
    int GetRangeMax() const { return static_cast<int>(SendMessage(TBM_GETRANGEMAX)); }
    // Kept within the range by the control.
    void SetPos(int pos) { SendMessage(TBM_SETPOS, TRUE, pos); }
    int GetPos() const { return static_cast<int>(SendMessage(TBM_GETPOS)); }
    // Takes effect with the TBS_AUTOTICKS style: on a range of 0 to 100, 10 puts a mark at every
    // tenth position.
    void SetTicFreq(int freq) { SendMessage(TBM_SETTICFREQ, static_cast<WPARAM>(freq)); }
};

class CProgressCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CWnd::Create(PROGRESS_CLASS, "", style, rect, parent, id);
    }
    // The low end goes in the low word, the reverse of the spin control's order: 0 to 100 is sent
    // as 0x00640000.
    void SetRange(short low, short high) { SendMessage(PBM_SETRANGE, 0, MAKELPARAM(low, high)); }
    void SetRange32(int low, int high) { SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(low), high); }
    // Gives the previous position, as OffsetPos and StepIt do, not the new one.
    int SetPos(int pos) { return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(pos))); }
    int GetPos() const { return static_cast<int>(SendMessage(PBM_GETPOS)); }
    int OffsetPos(int delta) { return static_cast<int>(SendMessage(PBM_DELTAPOS, static_cast<WPARAM>(delta))); }
    // Sets how far StepIt moves and gives the previous step, which is 10 until it is set.
    int SetStep(int step) { return static_cast<int>(SendMessage(PBM_SETSTEP, static_cast<WPARAM>(step))); }
    // A step past the upper end starts the bar over from the lower one instead of stopping there.
    int StepIt() { return static_cast<int>(SendMessage(PBM_STEPIT)); }
};
