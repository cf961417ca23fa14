/*
 * Writes and reads the workspace bar's content through an archive, for a file on disk or for bytes
 * in memory. The content owns its folders and each folder owns its buttons, so the arrays hold
 * bare pointers that are deleted before an array is emptied. storeContent and loadContent must
 * keep the same field order, as must the two branches of each Serialize, since the archive carries
 * no field names. Below the four entry functions a failure travels as an exception; archiveOk
 * turns it into the plain answer the callers get.
 */
#include "mainwin/OutBarData.h"
#include <memory>

IMPLEMENT_SERIAL(CBarItem, CObject, 1)
IMPLEMENT_SERIAL(CRemovedItem, CBarItem, 1)
IMPLEMENT_SERIAL(CFolder, CObject, 1)
IMPLEMENT_SERIAL(CBarFolder, CFolder, 1)
IMPLEMENT_SERIAL(CRemovedFolder, CFolder, 1)

namespace {
// The least an object record takes: its 16-bit tag.
constexpr ULONGLONG kLeastRecordBytes = 2;

// A count of object records that the bytes left can hold.
DWORD_PTR readRecordCount(CArchive& ar) {
    const DWORD_PTR n = ar.ReadCount();
    // Checked before any record is read, so a damaged count cannot start a huge loop: with 10
    // bytes left a count of 5 passes and 6 throws.
    if (n > ar.GetBytesLeft() / kLeastRecordBytes) throw new CArchiveException(CArchiveException::endOfFile);
    return n;
}

// Archive exceptions are thrown as pointers; the reader keeps only the
// answer.
template <typename F>
bool archiveOk(F&& f) {
    try {
        f();
        return true;
    } catch (CException* e) {
        // An exception of this kind frees itself through Delete; a plain delete would be wrong for
        // it.
        e->Delete();
        return false;
    }
}
}  // namespace

void CBarItem::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The casts fix each number at 32 bits in the file, whatever the width of int.
        ar << static_cast<int32_t>(image) << static_cast<int32_t>(data) << name;
    } else {
        int32_t i = 0, d = 0;
        ar >> i >> d >> name;
        image = i;
        data = d;
    }
}

void CRemovedItem::Serialize(CArchive& ar) {
    CBarItem::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<int32_t>(formerIndex);
    } else {
        int32_t f = 0;
        ar >> f;
        formerIndex = f;
    }
}

CFolder::~CFolder() { deleteAllItems(); }

void CFolder::deleteAllItems() {
    for (INT_PTR i = 0; i < items.GetSize(); ++i) delete items.GetAt(i);
    items.RemoveAll();
}

void CFolder::serializeItems(CArchive& ar, const CRuntimeClass* itemClass) {
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(items.GetSize()));
        for (INT_PTR i = 0; i < items.GetSize(); ++i) ar.WriteObject(items.GetAt(i));
        return;
    }
    // The old buttons go before the count is read, so a throw further on leaves the folder with
    // only the buttons read so far.
    deleteAllItems();
    const DWORD_PTR n = readRecordCount(ar);
    // Each button belongs to the folder as soon as it is read, so a failure
    // further on deletes it with the folder.
    for (DWORD_PTR i = 0; i < n; ++i) items.Add(ar.ReadNewObject(itemClass));
}

void CFolder::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << name << static_cast<int32_t>(data);
    } else {
        int32_t d = 0;
        ar >> name >> d;
        data = d;
    }
    serializeItems(ar, RUNTIME_CLASS(CBarItem));
}

int CFolder::AddEntry(int index, const CString& itemName, int itemImage, int itemData) {
    const int count = itemCount();
    // With 3 buttons, -1 and 7 both become 3, which is the place after the last one.
    if (index < 0 || index > count) index = count;
    items.InsertAt(index, new CBarItem(itemName, itemImage, itemData));
    return index;
}

int CBarFolder::AddEntry(int index, const CString& itemName, int itemImage, int itemData) {
    return CFolder::AddEntry(index, itemName, itemImage, itemData);
}

// CFolder::Serialize is not called here, because it would ask for CBarItem records; the buttons
// here must be CRemovedItem, whose removedAt cast relies on that class. formerIndex follows the
// buttons in the file, so it can be read only after all of them.
void CRemovedFolder::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << name << static_cast<int32_t>(data);
        serializeItems(ar, RUNTIME_CLASS(CRemovedItem));
        ar << static_cast<int32_t>(formerIndex);
    } else {
        int32_t d = 0, f = 0;
        ar >> name >> d;
        data = d;
        serializeItems(ar, RUNTIME_CLASS(CRemovedItem));
        ar >> f;
        formerIndex = f;
    }
}

int CRemovedFolder::AddEntry(int index, const CString& itemName, int itemImage, int itemData) {
    // The index is only remembered in the record; the button itself goes to the end of the store,
    // and that position is returned.
    return static_cast<int>(items.Add(new CRemovedItem(itemName, index, itemImage, itemData)));
}

OutBarContent::~OutBarContent() { clearContent(); }

void OutBarContent::clearContent() {
    for (INT_PTR i = 0; i < folders.GetSize(); ++i) delete folders.GetAt(i);
    folders.RemoveAll();
    for (INT_PTR i = 0; i < removedFolders.GetSize(); ++i) delete removedFolders.GetAt(i);
    removedFolders.RemoveAll();
    currentFolder = -1;
}

void OutBarContent::storeContent(CArchive& ar) const {
    ar << static_cast<WORD>(kFormatVersion) << static_cast<DWORD>(displayFlags) << static_cast<int32_t>(currentFolder);
    ar.WriteCount(static_cast<DWORD_PTR>(folders.GetSize()));
    for (INT_PTR i = 0; i < folders.GetSize(); ++i) ar.WriteObject(folders.GetAt(i));
    ar.WriteCount(static_cast<DWORD_PTR>(removedFolders.GetSize()));
    for (INT_PTR i = 0; i < removedFolders.GetSize(); ++i) ar.WriteObject(removedFolders.GetAt(i));
}

bool OutBarContent::loadContent(CArchive& ar) {
    WORD version = 0;
    ar >> version;
    // Tested before anything is changed, so content of another version leaves the object as it
    // was.
    if (version != kFormatVersion) return false;
    formatVersion = version;
    DWORD flags = 0;
    // The stored open folder is checked only once the folders are loaded: with 3 folders 2 stays,
    // while 3 or -5 becomes 0.
    int32_t current = -1;
    ar >> flags >> current;
    clearContent();
    displayFlags = flags;
    onDisplayFlagsLoaded();
    try {
        for (DWORD_PTR i = 0, n = readRecordCount(ar); i < n; ++i)
            folders.Add(ar.ReadNewObject(RUNTIME_CLASS(CBarFolder)));
        for (DWORD_PTR i = 0, n = readRecordCount(ar); i < n; ++i)
            removedFolders.Add(ar.ReadNewObject(RUNTIME_CLASS(CRemovedFolder)));
    } catch (...) {
        // Drops the folders read so far and throws on, so that archiveOk still sees the failure.
        // The display flags keep their loaded value.
        clearContent();
        throw;
    }
    // The open folder is one that exists.
    if (folderCount() == 0)
        currentFolder = -1;
    else
        currentFolder = current >= 0 && current < folderCount() ? current : 0;
    return true;
}

std::string barBytes(const OutBarContent& content) {
    CMemFile file;
    CArchive ar(&file, CArchive::store, 4096);
    content.storeContent(ar);
    // Closing flushes the archive's buffer into the memory file; before that the bytes may be
    // incomplete.
    ar.Close();
    return file.written();
}

int writeBarFile(const OutBarContent& content, const std::string& path) {
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) return 0;
    return archiveOk([&] {
        CArchive ar(&file, CArchive::store, 4096);
        content.storeContent(ar);
        // Both closes stand inside the guarded call, so an archive exception from the last flush
        // also gives 0.
        ar.Close();
        file.Close();
    })
               ? 1
               : 0;
}

namespace {
int readFrom(OutBarContent& content, CFile& file) {
    bool version8 = false;
    const bool ok = archiveOk([&] {
        CArchive ar(&file, CArchive::load, 4096);
        version8 = content.loadContent(ar);
        ar.Close();
    });
    // Two things must hold: no exception, and a version that was accepted. Another version reads
    // without an exception but leaves version8 false.
    return ok && version8 ? 1 : 0;
}
}  // namespace

int readBarBytes(OutBarContent& content, const std::string& bytes) {
    CMemFile file(bytes);
    return readFrom(content, file);
}

int readBarFile(OutBarContent& content, const std::string& path) {
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary)) return 0;
    return readFrom(content, file);
}
