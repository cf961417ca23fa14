// One design's one-page print-out: the viewer's header picture, the design's
// picture and five lines of its figures (name, stitches, colours, width and
// height in the viewer's unit).
#pragma once
#include "mfc/CWnd.h"
#include "pellory/CDesignItem.h"
#include "win32/gdi.h"
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CPelloryDoc;
class CDesignPrint;

// The print preview of a print-out: the page as it will print, scaled into
// the window, with "&Print..." (the print dialog, then the page) and
// "Close".
class CDesignPrintPreview : public CDialog {
public:
    CDesignPrintPreview(CDesignPrint* print, CWnd* parent);
    ~CDesignPrintPreview() override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    // The page the preview shows is a sheet of this many printer pixels.
    static constexpr SIZE kPageSize{4961, 7016};

private:
    CDesignPrint* m_pPrint;     // not owned
    HBITMAP m_hPage = nullptr;  // owned
};

class CDesignPrint {
public:
    CDesignPrint(const CDesignItem& item, CPelloryDoc* doc);
    explicit CDesignPrint(CPelloryDoc* doc);
    ~CDesignPrint();
    CDesignPrint(const CDesignPrint&) = delete;
    CDesignPrint& operator=(const CDesignPrint&) = delete;

    // The print-out has exactly one page.
    void PreparePrinting(int& maxPage) const { maxPage = 1; }
    // Draws the page into the drawing rectangle of the printer context; a
    // device size, when given, is what the rectangle's size is shown at (a
    // preview's picture of the page).
    void PrintPage(HDC dc, const RECT& drawRect, SIZE device = SIZE{0, 0});
    // The print dialog for one page, then the page on the chosen printer;
    // FALSE when the user cancelled or the printer failed.
    BOOL PrintWithDialog(HWND owner);
    // The five lines as printed: label and value.
    std::vector<std::pair<std::string, std::string>> Lines() const;
    const CDesignItem* Design() const { return m_pDesign.get(); }

private:
    CPelloryDoc* m_pDoc = nullptr;  // not owned
    std::unique_ptr<CDesignItem> m_pDesign;
    HFONT m_hBodyFont = nullptr, m_hSecondFont = nullptr;
};
