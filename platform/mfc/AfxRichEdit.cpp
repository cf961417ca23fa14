#include "mfc/AfxRichEdit.h"
#include "win32/windows.h"

BOOL AfxInitRichEdit() {
    WNDCLASS wc{};
    if (GetClassInfo(nullptr, "RICHEDIT", &wc)) return TRUE;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "RICHEDIT";
    return RegisterClass(&wc) ? TRUE : FALSE;
}
