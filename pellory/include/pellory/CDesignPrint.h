// One design's one-page print-out: the viewer's header picture, the design's
// picture and five lines of its figures (name, stitches, colours, width and
// height in the viewer's unit).
#pragma once
#include "pellory/CDesignItem.h"
#include "win32/gdi.h"
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CPelloryDoc;

class CDesignPrint {
public:
    CDesignPrint(const CDesignItem& item, CPelloryDoc* doc);
    explicit CDesignPrint(CPelloryDoc* doc);
    ~CDesignPrint();
    CDesignPrint(const CDesignPrint&) = delete;
    CDesignPrint& operator=(const CDesignPrint&) = delete;

    // The print-out has exactly one page.
    void PreparePrinting(int& maxPage) const { maxPage = 1; }
    // Draws the page into the drawing rectangle of the printer context.
    void PrintPage(HDC dc, const RECT& drawRect);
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
