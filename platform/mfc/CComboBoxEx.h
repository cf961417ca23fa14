// The framework's extended combo box: entries with a picture from an image
// list before their text. It draws its entries itself, so the combo box it
// wraps must be owner-drawn with strings (CBS_OWNERDRAWFIXED |
// CBS_HASSTRINGS, which Create adds); each entry's pictures and data are kept
// with it and move with it.
#pragma once
#include "mfc/CControls.h"
#include "win32/imagelist.h"
#include <vector>

enum : UINT {
    CBEIF_TEXT = 0x1,
    CBEIF_IMAGE = 0x2,
    CBEIF_SELECTEDIMAGE = 0x4,
    CBEIF_OVERLAY = 0x8,
    CBEIF_INDENT = 0x10,
    CBEIF_LPARAM = 0x20
};

struct COMBOBOXEXITEM {
    UINT mask = 0;
    INT_PTR iItem = -1;  // -1: after the last
    LPSTR pszText = nullptr;
    int cchTextMax = 0;
    int iImage = -1;
    int iSelectedImage = -1;
    int iOverlay = 0;
    int iIndent = 0;
    LPARAM lParam = 0;
};

class CComboBoxEx : public CComboBox {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CComboBox::Create(style | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, rect, parent, id);
    }
    // The new entry's index, -1 when none was made.
    int InsertItem(const COMBOBOXEXITEM* item);
    // The entries left, -1 for an index outside the list.
    int DeleteItem(int index);
    using CComboBox::DeleteItem;
    BOOL GetItem(COMBOBOXEXITEM* item) const;
    BOOL SetItem(const COMBOBOXEXITEM* item);
    void ResetContent();
    // The pictures the entries draw from (not owned); the previous ones.
    HIMAGELIST SetImageList(HIMAGELIST list);
    HIMAGELIST GetImageList() const { return m_hImageList; }

    void DrawItem(DRAWITEMSTRUCT* di) override;
    void MeasureItem(MEASUREITEMSTRUCT* mi) override;

private:
    struct Extra {
        int image = -1, selectedImage = -1, indent = 0;
        LPARAM data = 0;
    };
    std::vector<Extra> m_extras;  // one per entry, in order
    HIMAGELIST m_hImageList = nullptr;
};
