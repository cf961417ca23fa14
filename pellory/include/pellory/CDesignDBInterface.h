// The viewer's one door to the catalog: the connection, five query slots,
// the category model, the keywords, and the designs' pictures.
#pragma once
#include "imaging/Image.h"
#include "mfc/CStringList.h"
#include "pellory/CBABCGroups.h"
#include "pellory/CDesignDatabase.h"
#include "pellory/CriteriaFilter.h"
#include "pellory/DesignResultCursor.h"
#include "win32/gdi.h"
#include <array>
#include <memory>
#include <string>

class CFavoritesStore;

class CDesignDBInterface {
public:
    // Reads the picture folder ("DesignDB\IconsDir"); connects to nothing yet.
    CDesignDBInterface();
    virtual ~CDesignDBInterface();
    CDesignDBInterface(const CDesignDBInterface&) = delete;
    CDesignDBInterface& operator=(const CDesignDBInterface&) = delete;

    static constexpr int kSlots = 5;
    // Connects to the catalog the settings name; TRUE when connected.
    BOOL OpenDatabase();
    // Runs the filter in a slot (0 to 4): 1 with count = its rows when it
    // found any, else 0 with count = 0. Another slot number finds nothing.
    int Query(int slot, const DesignFilter& filter, int& count);
    // Row n of the slot's result: 1, or 0 when it is not there.
    int GetItem(int slot, CDesignItem& item, int n);
    int GetCount(int slot) const;
    // The category model, read from the catalog at the first call.
    CBABCGroups* GetGroups();
    // The keywords in table order appended to list: 0, or -1 when the table
    // could not be read (what was read stays).
    int GetKeywords(CStringList& list);
    // The design's picture (or the placeholder "no_image.bmp" of the program
    // folder) fitted into size, letterboxed on white; at its own size when a
    // side of size is 0. Null when neither can be read. The caller deletes it.
    HBITMAP GetDesignPicture(const CString& name, SIZE size, HDC dc);
    // The design's thread palette picture with its rows laid side by side in
    // one strip; a width of size of 0 or less becomes 20 x 20. Null when
    // there is none. The caller deletes it.
    HBITMAP GetPalettePicture(const CString& name, SIZE& size, HDC dc);
    // Re-reads the stored designs of the favourites from the catalog.
    int RefreshFavorites(CFavoritesStore& store);

    // The picture paths of a design (its name without trailing white space).
    std::string DesignPicturePath(const CString& name) const;
    std::string PalettePicturePath(const CString& name) const;
    CDesignDatabase* Database() { return m_pDatabase.get(); }
    // The folder the program's own pictures ("no_image.bmp", the print-out's
    // "lmheader.bmp") are read from: the program's, unless set.
    void SetProgramFolder(const std::string& folder) { m_strProgramFolder = folder; }
    const std::string& GetProgramFolder() const { return m_strProgramFolder; }

private:
    std::unique_ptr<CBABCGroups> m_pGroups;
    std::unique_ptr<CDesignDatabase> m_pDatabase;
    std::array<std::unique_ptr<DesignResultCursor>, kSlots> m_cursors;
    std::string m_strIconsDir;
    std::string m_strProgramFolder;
};

// The picture placed in a w x h box keeping its proportions, centred on
// white; the picture itself when a side of the box is 0 or less.
imaging::Image FitPicture(const imaging::Image& picture, int w, int h);
// Where FitPicture draws a pw x ph picture in a w x h box.
RECT FitRectangle(int pw, int ph, int w, int h);
// A palette picture (swatches eight to a row) with its rows side by side:
// W / 8 high, W times the rows wide; the picture itself when it has fewer
// than two rows of swatches.
imaging::Image PaletteStrip(const imaging::Image& palette);
// The picture as a bitmap for the device context (null on failure).
HBITMAP PictureBitmap(const imaging::Image& picture, HDC dc);
// The program's folder (where "no_image.bmp", "lmheader.bmp" and
// "QRBack.jpg" are read from), with a trailing "/".
std::string ProgramFolder();
