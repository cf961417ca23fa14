// What the workspace bar keeps: its folders of command buttons, the store of
// buttons taken out while their commands were not offered, and the file
// "QRDOutBar.CFG" in the data folder that holds them between runs, in the
// framework's archive format (mfc/CArchive.h), byte for byte:
//   version 8 (16-bit), display flags, open folder, the folders (a count,
//   then CBarFolder records), the removed store (a count, then
//   CRemovedFolder records).
// A file that cannot be read whole is refused and nothing of it is kept.
#pragma once
#include "mfc/CArchive.h"
#include "mfc/CObArray.h"
#include "mfc/CString.h"
#include <cstdint>
#include <string>

class CWnd;
class PImageList;

// One button of a folder: its picture in the bar's image lists (-1 none), the
// command it runs (0 unset) and its label.
class CBarItem : public CObject {
    DECLARE_SERIAL(CBarItem)
public:
    CBarItem() = default;
    CBarItem(const CString& itemName, int itemImage, int itemData) : image(itemImage), data(itemData), name(itemName) {}
    // image, data, name.
    void Serialize(CArchive& ar) override;

    int image = -1;
    int data = 0;
    CString name;
};

// A button taken out of a folder, with the place it had there.
class CRemovedItem : public CBarItem {
    DECLARE_SERIAL(CRemovedItem)
public:
    CRemovedItem() = default;
    CRemovedItem(const CString& itemName, int former, int itemImage, int itemData)
        : CBarItem(itemName, itemImage, itemData), formerIndex(former) {}
    // The button's fields, then formerIndex.
    void Serialize(CArchive& ar) override;

    int formerIndex = -1;
};

// A folder: caption, key (bits 16-31 the tool category it was made from,
// bits 0-15 the kind: 0 made from a category, 1 added by the user) and its
// buttons, which it owns.
class CFolder : public CObject {
    DECLARE_SERIAL(CFolder)
public:
    static constexpr int kCategoryFolder = 0;
    static constexpr int kUserFolder = 1;

    CFolder() = default;
    CFolder(const CString& folderName, int folderData) : name(folderName), data(folderData) {}
    // Deletes every button.
    ~CFolder() override;
    // name, data, the buttons (CBarItem records).
    void Serialize(CArchive& ar) override;
    // A new button at the index (an index below 0 or past the end appends):
    // the index, or -1 when it could not be made.
    virtual int AddEntry(int index, const CString& itemName, int itemImage, int itemData);

    int itemCount() const { return static_cast<int>(items.GetSize()); }
    CBarItem* itemAt(int i) const { return static_cast<CBarItem*>(items.GetAt(i)); }
    void deleteAllItems();
    int kind() const { return data & 0xFFFF; }
    int category() const { return static_cast<int>(static_cast<uint32_t>(data) >> 16); }

    CString name;
    int data = 0;
    CObArray items;

protected:
    // The buttons' count and records, each of the class (or one derived).
    void serializeItems(CArchive& ar, const CRuntimeClass* itemClass);
};

// A folder shown in the bar. Its own image lists and window are never set in
// this program (every folder uses the bar's lists and shows buttons) and are
// not stored.
class CBarFolder : public CFolder {
    DECLARE_SERIAL(CBarFolder)
public:
    CBarFolder() = default;
    CBarFolder(const CString& folderName, int folderData) : CFolder(folderName, folderData) {}
    int AddEntry(int index, const CString& itemName, int itemImage, int itemData) override;

    PImageList* largeImages = nullptr;
    PImageList* smallImages = nullptr;
    CWnd* childWindow = nullptr;
};

// The removed buttons of one folder, with the place the folder had.
class CRemovedFolder : public CFolder {
    DECLARE_SERIAL(CRemovedFolder)
public:
    CRemovedFolder() = default;
    CRemovedFolder(const CString& folderName, int former, int folderData)
        : CFolder(folderName, folderData), formerIndex(former) {}
    // name, data, the buttons (CRemovedItem records), formerIndex.
    void Serialize(CArchive& ar) override;
    // Appends a removed button that remembers the index: its position in
    // the store, or -1.
    int AddEntry(int index, const CString& itemName, int itemImage, int itemData) override;
    CRemovedItem* removedAt(int i) const { return static_cast<CRemovedItem*>(items.GetAt(i)); }

    int formerIndex = -1;
};

// The stored part of the bar: what goes into the file.
class OutBarContent {
public:
    static constexpr uint16_t kFormatVersion = 8;
    static constexpr uint32_t kSmallIcons = 1, kNamesShown = 2, kToolTips = 4;

    OutBarContent() = default;
    OutBarContent(const OutBarContent&) = delete;
    OutBarContent& operator=(const OutBarContent&) = delete;
    virtual ~OutBarContent();

    // Deletes every folder and removed record; no folder is open.
    void clearContent();
    int folderCount() const { return static_cast<int>(folders.GetSize()); }
    CBarFolder* folderAt(int i) const { return static_cast<CBarFolder*>(folders.GetAt(i)); }
    int removedCount() const { return static_cast<int>(removedFolders.GetSize()); }
    CRemovedFolder* removedAt(int i) const { return static_cast<CRemovedFolder*>(removedFolders.GetAt(i)); }

    // Stores version 8 and the content.
    void storeContent(CArchive& ar) const;
    // Loads the version; false, with the content untouched, when it is not
    // 8. Otherwise replaces the content with the archive's, throwing on a
    // short or damaged archive (what was loaded is then deleted); the open
    // folder is -1 without folders and 0 when the stored one does not exist.
    bool loadContent(CArchive& ar);

    uint16_t formatVersion = kFormatVersion;
    uint32_t displayFlags = kToolTips;
    int currentFolder = -1;
    CObArray folders;
    CObArray removedFolders;

protected:
    // The display flags were just loaded (before the folders).
    virtual void onDisplayFlagsLoaded() {}
};

// Writes the content to the file through one safe write: 1 when the file now
// holds it, 0 when not (the old file is kept whole).
int writeBarFile(const OutBarContent& content, const std::string& path);
// Reads the file into the content: 1 when it was read whole and is of
// version 8; 0 for a missing, unreadable, short, damaged or foreign file or
// another version. After a failure of a version-8 file nothing of it is
// kept: the content is empty.
int readBarFile(OutBarContent& content, const std::string& path);
// The same from bytes in memory (for the fuzz target and tests).
int readBarBytes(OutBarContent& content, const std::string& bytes);
// The bytes the file would hold.
std::string barBytes(const OutBarContent& content);
