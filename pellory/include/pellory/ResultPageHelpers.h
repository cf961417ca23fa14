// What the result pages share: the document of the view that holds their
// sheet, the list column widths of "Quorvex.ini", the aspect fit of a
// picture frame, and moving a dialog control.
#pragma once
#include "mfc/CComboBoxEx.h"
#include "mfc/CImageList.h"
#include "mfc/CListCtrl.h"
#include "mfc/CWnd.h"
#include "pellory/WaitCursor.h"
#include <string>

class CDesignDBInterface;
class CDesignItem;
class CPelloryDoc;

namespace pellory::pages {

// The side of one colour swatch in the colour lists' pictures.
constexpr int kColourCell = 20;

// The document of the view that owns the page's sheet (page, sheet, view);
// null when there is none.
CPelloryDoc* DocumentOfPage(HWND page);
// The viewer's data folder: [Paths] "Data" of "Config.ini" beside the
// program (relative to the program's folder), else the program's folder;
// ends in "/".
std::string DataFolder();
// The width the user set for list column index in "Quorvex.ini" section
// "QRVXDBColumnSize" ("Column" and the index); 0 when none above 0 is set.
int ColumnWidthSetting(int index);
// A column's width: its heading's pixel width + 8; else (characters + 1)
// times the font's average character width; else fallback; replaced by the
// user's setting when there is one.
int ColumnWidth(CListCtrl& list, const CString& heading, int index, int fallback);
// The largest rectangle of the frame's aspect ratio centred in the area.
RECT AspectFit(const RECT& area, const RECT& frame);
// A control's rectangle in its parent's client coordinates.
RECT ControlRect(HWND parent, int id);
void PlaceControl(HWND parent, int id, int x, int y, int w, int h);
// Gives the static the bitmap (owned by the caller from then on: the static
// shows it) and deletes the one it showed.
void ReplacePicture(HWND parent, int id, HBITMAP bitmap);
// Shows the background stretched over the view (w x h) in the view's picture
// control, which then covers that size; *scaled holds the stretched copy
// (the view's, replaced and deleted here). Nothing without a background.
void ShowStretchedBackground(HWND view, int pictureId, HBITMAP background, int w, int h, HBITMAP& scaled);
// The wait cursor while a picture is read from the catalog (it may take a
// moment): the viewer's one guard.
using ::WaitCursor;

// The string resource of the viewer.
CString LoadText(unsigned id);
// The thumbnail pages' counters: "%d of %d" with the page counted from 1
// (0 of 0 without pages), and "%d to %d of %d" with the first and last
// design on the page and the count (0 to 0 of 0 without designs).
CString PageCounterText(int pageIndex, int pages);
CString DesignCounterText(int pageIndex, int cellsPerPage, int count);

// The colour list of a design: its image list made anew with the palette
// strip's 20 x 20 cells, and entries "Color 1" onwards, each with its cell,
// the first selected. A count past the strip's cells stops at the last cell
// (a catalog row's count may be anything). 1 when filled; 0, leaving both
// as they were, without a strip or with a count below 1.
int FillColourCombo(CComboBoxEx& combo, CImageList& images, HBITMAP strip, int count);
// The same with the count read from the front of a text (a list cell).
int FillColourComboFromText(CComboBoxEx& combo, CImageList& images, HBITMAP strip, const char* text);
// The colour list's empty image list, attached to the list.
void CreateColourImages(CComboBoxEx& combo, CImageList& images);
// The design's colours from its palette strip in the catalog's pictures and
// its colour count; the list stays as it was when the design has no strip.
int FillDesignColours(CComboBoxEx& combo, CImageList& images, CDesignDBInterface* db, const CDesignItem& item);

}  // namespace pellory::pages
