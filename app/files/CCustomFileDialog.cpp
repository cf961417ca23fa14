/*
 * Runs the common file dialog for opening or saving and turns its raw result into paths. A choose
 * call first sets the title, the filters and the name or flags, then runs the dialog, reads the
 * result after OK and drops the filter buffer, so filters must be set again before another run.
 * The m_ofn structure holds bare pointers, which is why title, folder, filters and file name are
 * kept in members. The filter list outlives the run and maps the selected filter to an extension.
 * A machine format is remembered alongside and exchanged with a combo box.
 */
#include "files/CCustomFileDialog.h"
#include "broskel/CMachineFormatsComboBox.h"
#include "files/FileNameRules.h"
#include "hestor/PFile.h"
#include "win32/filedialog.h"
#include <cstring>

CCustomFileDialog::CCustomFileDialog(BOOL open, LPCTSTR defExt, LPCTSTR fileName, DWORD flags, LPCTSTR filter,
                                     CWnd* parent)
    : CFileDialog(open, defExt, fileName, flags, filter, parent) {
    m_ofn.Flags |= OFN_EXPLORER;
    // The dialog takes its initial name from this buffer and writes its result there. The buffer
    // has to keep its size and place afterwards, since m_ofn holds a raw pointer to it.
    fileNameBuffer_.assign(kFileNameBufferSize, '\0');
    m_ofn.lpstrFile = fileNameBuffer_.data();
    m_ofn.nMaxFile = kFileNameBufferSize;
}

CCustomFileDialog::~CCustomFileDialog() = default;

void CCustomFileDialog::setFileName(const PString& name) {
    // A longer name is cut so that the closing NUL still fits.
    size_t n = std::min<size_t>(name.str().size(), kFileNameBufferSize - 1);
    std::memcpy(fileNameBuffer_.data(), name.c_str(), n);
    fileNameBuffer_[n] = '\0';
}

int CCustomFileDialog::buildFilterList(PList<PString>& list, int, int) {
    list.clear();
    return 0;
}

int CCustomFileDialog::keepsInitialDir(const PString&) { return keepInitialDirFlag_; }

void CCustomFileDialog::getChosenFile(PString& path) {
    PList<PString> paths;
    getChosenFiles(paths);
    // With an empty result the caller's path stays as it was.
    if (paths.length() > 0) path = paths[0];
}

void CCustomFileDialog::getChosenFiles(PList<PString>& paths) {
    // The buffer: the full path of a single selection, or the folder followed
    // by the names, NUL-separated and ended by a second NUL.
    std::vector<std::string> parts;
    // Splits at each NUL and stops at an empty part. For example, "C:\d", "a.sym", "b.sym" gives
    // three parts, which become C:\d\a.sym and C:\d\b.sym; a single part is already a full path.
    for (size_t pos = 0; pos < fileNameBuffer_.size() && fileNameBuffer_[pos];) {
        size_t end = fileNameBuffer_.find('\0', pos);
        if (end == std::string::npos) end = fileNameBuffer_.size();
        parts.emplace_back(fileNameBuffer_, pos, end - pos);
        pos = end + 1;
    }
    if (parts.empty()) return;
    std::string remember;
    if (parts.size() == 1) {
        paths.add(PString(parts[0]));
        remember = parts[0];
    } else {
        std::string folder = parts[0];
        char last = folder.empty() ? '\0' : folder.back();
        if (last != '\\' && last != '/')
            folder += folder.find('/') != std::string::npos && folder.find('\\') == std::string::npos ? '/' : '\\';
        for (size_t i = 1; i < parts.size(); ++i) paths.add(PString(folder + parts[i]));
        remember = folder;
    }
    // The next run starts in the folder just used unless the flag forbids it. After a multiple
    // selection the remembered text ends in a separator, so folderOfPath returns it whole.
    if (!keepsInitialDir(PString(remember))) {
        CString folder;
        folderOfPath(PString(remember), folder);
        setInitialDir(folder);
    }
}

// Replaces the name with the buffer's content, then lets the selected filter's extension be
// applied to it. The filter list must therefore still match the filters the dialog showed.
int CCustomFileDialog::applySelectedExtension(PString& name) const {
    name = bufferedName();
    return applyFilterExtension(name, getSelectedFilterExtension(), filterList_);
}

void CCustomFileDialog::getChosenSaveName(PString& name) { applySelectedExtension(name); }

// Rewrites the name box to carry the selected filter's extension, both when the dialog opens and
// when the filter changes.
void CCustomFileDialog::onFilterChanged() {
    const PString extension = getSelectedFilterExtension();
    if (extension.isEmpty() || !m_hWnd) return;
    // An Explorer-style dialog hosts this window as a child, so the CDM messages have to go to its
    // parent.
    HWND common = ::GetParent(m_hWnd);
    if (!common) return;
    char text[MAX_PATH] = {};
    // The message returns the size needed, so a larger value means the text was cut and must not
    // be written back. An empty box is left empty.
    if (::SendMessage(common, CDM_GETSPEC, sizeof text, reinterpret_cast<LPARAM>(text)) >
            static_cast<LRESULT>(sizeof text) ||
        !text[0])
        return;
    const PString fixed = PFile::fixname(PString(text), extension);
    ::SendMessage(common, CDM_SETCONTROLTEXT, kFileDialogNameBox, reinterpret_cast<LPARAM>(fixed.c_str()));
}

void CCustomFileDialog::OnInitDone() { onFilterChanged(); }
void CCustomFileDialog::OnTypeChange() { onFilterChanged(); }

// Filter indexes count from 1 and each filter takes two entries, so filter 2 has its pattern at
// entry 3 and needs a list of at least 4. Index 0 or one past the list gives an empty string.
PString CCustomFileDialog::getSelectedFilterPattern() const {
    const int n = static_cast<int>(m_ofn.nFilterIndex);
    if (n <= 0 || filterList_.length() < 2 * n) return PString();
    return filterList_[2 * n - 1];
}

PString CCustomFileDialog::getSelectedFilterExtension() const {
    const PString pattern = getSelectedFilterPattern();
    // Drops the leading star, so "*.sym" becomes ".sym".
    return pattern.isEmpty() ? PString() : pattern.subString(1);
}

// Tries the default extension first and the name second, so a name whose extension matches a
// filter wins. If neither matches, the index stays unchanged.
void CCustomFileDialog::preselectFilter(const PString& name) {
    if (!defaultExtension_.isEmpty()) {
        const int index = findFilterIndexByExtension(defaultExtension_, filterList_);
        if (index > 0) m_ofn.nFilterIndex = static_cast<DWORD>(index);
    }
    const int index = findFilterIndexByExtension(name, filterList_);
    if (index > 0) m_ofn.nFilterIndex = static_cast<DWORD>(index);
}

// An empty string clears the default, and text without a leading dot is ignored, leaving the
// earlier value.
void CCustomFileDialog::setDefaultExtension(const PString& extension) {
    if (extension.isEmpty())
        defaultExtension_.empty();
    else if (extension[0] == '.')
        defaultExtension_ = extension;
}

void CCustomFileDialog::showReadOnlyBox() { m_ofn.Flags &= ~static_cast<DWORD>(OFN_HIDEREADONLY); }

void CCustomFileDialog::setReadOnly(int on) {
    if (on)
        m_ofn.Flags |= OFN_READONLY;
    else
        m_ofn.Flags &= ~static_cast<DWORD>(OFN_READONLY);
}

int CCustomFileDialog::isReadOnly() const { return (m_ofn.Flags & OFN_READONLY) ? 1 : 0; }

void CCustomFileDialog::setTitle(const CString& title) {
    title_ = title;
    m_ofn.lpstrTitle = title_.GetString();
}

void CCustomFileDialog::setInitialDir(const CString& folder) {
    initialDir_ = folder;
    m_ofn.lpstrInitialDir = initialDir_.GetString();
}

// Builds the block Windows expects: description and pattern in turn, each ended by a NUL, with one
// more NUL at the end. The pointer is taken only after the last append, since appending can move
// the buffer.
void CCustomFileDialog::setFilterList(const PList<PString>& pairs) {
    filterList_ = pairs;
    filterBuffer_.clear();
    for (int i = 0; i + 1 < pairs.length(); i += 2) {
        const PString& desc = pairs[i];
        const PString& pattern = pairs[i + 1];
        // An empty string would end the block early, so the first incomplete pair stops the loop.
        if (desc.isEmpty() || pattern.isEmpty()) break;
        filterBuffer_ += desc.str();
        filterBuffer_ += '\0';
        filterBuffer_ += pattern.str();
        filterBuffer_ += '\0';
    }
    filterBuffer_ += '\0';
    m_ofn.lpstrFilter = filterBuffer_.c_str();
    defaultPatternExtension_.clear();
    if (pairs.length() >= 2 && !pairs[1].isEmpty()) {
        const std::string& p = pairs[1].str();
        // Windows wants the default extension without its dot: "*.sym" gives "sym".
        defaultPatternExtension_ = p.rfind("*.", 0) == 0 ? p.substr(2) : p;
    }
    m_ofn.lpstrDefExt = defaultPatternExtension_.empty() ? nullptr : defaultPatternExtension_.c_str();
}

// Takes the same pairs as a C array ended by an empty string or a null pointer. That end marker is
// added too, and its NUL right after the last pattern's NUL closes the block.
void CCustomFileDialog::setFilterPairs(const char* const* strings) {
    filterList_.clear();
    filterBuffer_.clear();
    if (strings) {
        for (const char* const* s = strings;; ++s) {
            const char* text = *s ? *s : "";
            filterList_.add(PString(text));
            filterBuffer_ += text;
            filterBuffer_ += '\0';
            if (!*text) break;
        }
    }
    // An empty array still ends in the second NUL.
    if (filterBuffer_.size() < 2) filterBuffer_.assign(2, '\0');
    m_ofn.lpstrFilter = filterBuffer_.c_str();
    defaultPatternExtension_.clear();
    if (filterList_.length() >= 2 && filterList_[1].length() > 2)
        defaultPatternExtension_ = filterList_[1].subString(2).str();
    m_ofn.lpstrDefExt = defaultPatternExtension_.empty() ? nullptr : defaultPatternExtension_.c_str();
}

// Clears the pointer together with the text, so m_ofn never refers to the emptied buffer. The
// filter list itself is kept.
void CCustomFileDialog::releaseFilterBuffer() {
    filterBuffer_.clear();
    m_ofn.lpstrFilter = nullptr;
}

void CCustomFileDialog::setOpenFlags(int multiple) {
    m_ofn.Flags |= OFN_EXPLORER | OFN_NOCHANGEDIR;
    if (multiple) m_ofn.Flags |= OFN_ALLOWMULTISELECT;
}

void CCustomFileDialog::setMachineFormat(const PString& name, const StitchOptions& options) {
    machineFormatName_ = name.c_str();
    machineFormatOptions_ = options;
}

// With no format remembered, both outputs are reset, so the caller does not keep old values.
void CCustomFileDialog::getMachineFormat(PString& name, StitchOptions& options) const {
    if (machineFormatName_.IsEmpty()) {
        name.empty();
        options = StitchOptions();
        return;
    }
    name = PString(machineFormatName_.GetString());
    options = machineFormatOptions_;
}

// Returns the dialog's result; path changes only after OK.
int CCustomFileDialog::runOpen(PString& path) {
    INT_PTR r = DoModal();
    if (r == IDOK) getChosenFile(path);
    releaseFilterBuffer();
    return static_cast<int>(r);
}

// The name is read before the filter buffer is released, and after Cancel it keeps the caller's
// value.
int CCustomFileDialog::runSave(PString& name) {
    INT_PTR r = DoModal();
    if (r == IDOK) getChosenSaveName(name);
    releaseFilterBuffer();
    return static_cast<int>(r);
}

int CCustomFileDialog::chooseFilesToOpen(PList<PString>& paths, const CString& title, const PList<PString>& filters,
                                         int multiple) {
    setTitle(title);
    setFilterList(filters);
    setOpenFlags(multiple);
    INT_PTR r = DoModal();
    if (r == IDOK) getChosenFiles(paths);
    releaseFilterBuffer();
    return static_cast<int>(r);
}

int CCustomFileDialog::chooseFileToSave(PString& name, const CString& title, const PList<PString>& filters) {
    setTitle(title);
    setFilterList(filters);
    setFileName(name);
    // Must follow the filter setup, because the name's extension is looked up in the new list.
    preselectFilter(name);
    return runSave(name);
}

int CCustomFileDialog::chooseFileToSaveFromPairs(PString& name, const CString& title, const char* const* strings) {
    setTitle(title);
    setFilterPairs(strings);
    setFileName(name);
    preselectFilter(name);
    return runSave(name);
}

int CCustomFileDialog::chooseFileToOpen(PString& path, const CString& title, const PList<PString>& filters) {
    setTitle(title);
    setFilterList(filters);
    setOpenFlags(0);
    return runOpen(path);
}

int CCustomFileDialog::chooseFileToOpenFromPairs(PString& path, const CString& title, const char* const* strings) {
    setTitle(title);
    setFilterPairs(strings);
    setOpenFlags(0);
    return runOpen(path);
}

// Returns the folder with its separator: "/s/arc.sym" gives "/s/". A colon counts only as the
// second character, so "c:x" gives "c:", and a plain name gives an empty folder.
void folderOfPath(const PString& path, CString& folder) {
    int cut = -1;
    for (int i = path.length() - 1; i >= 0; --i)
        if (path[i] == '\\' || path[i] == '/' || (i == 1 && path[i] == ':')) {
            cut = i;
            break;
        }
    folder = cut < 0 ? CString() : CString(path.subString(0, cut + 1).str());
}

// Fills the combo box from the remembered format. If there is none, the box is initialised without
// one and whatever it then selects is remembered.
void CCustomFileDialog::showMachineFormats(CMachineFormatsComboBox& combo) {
    if (machineFormatName_.IsEmpty()) {
        combo.SetDesignFormat(CString(), nullptr);
        combo.Initialize();
        CString name;
        StitchOptions options;
        if (combo.GetSelectedFormat(name, options) == 0 && !name.IsEmpty()) {
            machineFormatName_ = name;
            machineFormatOptions_ = options;
        }
    } else {
        combo.SetDesignFormat(machineFormatName_, &machineFormatOptions_);
        combo.Initialize();
    }
}

void CCustomFileDialog::takeMachineFormat(CMachineFormatsComboBox& combo) {
    CString name;
    StitchOptions options;
    // If the box reports failure, the remembered format stays; an empty name with success clears
    // both name and options.
    if (combo.GetSelectedFormat(name, options) != 0) return;
    if (name.IsEmpty()) {
        machineFormatName_.Empty();
        machineFormatOptions_ = StitchOptions();
    } else {
        machineFormatName_ = name;
        machineFormatOptions_ = options;
    }
}
