#include "files/CCustomSaveDialog.h"
#include "firrow/StitchFile.h"
#include "kestrow/PStringResManager.h"
#include <cctype>

namespace {
struct FileType {
    int stringId;
    const char* pattern;
    bool own;  // a design file of the program, offered only for a design
};
// In the order the dialog lists them: the program's design and outline
// files, then the stitch files the program writes. A type no writer here
// can make is not offered (a save as it could only fail).
constexpr FileType kFileTypes[] = {
    {2251, "*.TVX", true}, {672, "*.TVO", true},   {673, "*.TVS", false},  {679, "*.DST", false},
    {680, "*.EXP", false}, {2117, "*.PAT", false}, {2118, "*.T15", false},
};
}  // namespace

CCustomSaveDialog::CCustomSaveDialog()
    : CCustomFileDialog(FALSE, nullptr, nullptr, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, nullptr, nullptr) {
    m_ofn.Flags |= OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
}

CCustomSaveDialog::~CCustomSaveDialog() = default;

int CCustomSaveDialog::buildFilterList(PList<PString>& list, int noOwnTypes, int) {
    list.clear();
    PStringResManager* res = getStringResManager();
    for (const FileType& t : kFileTypes) {
        if (t.own && noOwnTypes) continue;
        list.add(res->get(t.stringId));
        list.add(PString(t.pattern));
    }
    return 0;
}

void CCustomSaveDialog::setDefaultExtension(const PString& extension) {
    if (extension.length() > 1 && extension[0] == '.')
        defaultExt_ = extension;
    else
        defaultExt_.empty();
}

int CCustomSaveDialog::chooseFileToSave(PString& path, const CString& title, const PList<PString>& filters) {
    setTitle(title);
    setFilterList(filters);
    selectionOnly_ = 0;
    m_ofn.nFilterIndex = 1;
    if (!defaultExt_.isEmpty()) {
        // The type of the default extension is the one preselected.
        defExtBuffer_ = defaultExt_.subString(1).str();
        m_ofn.lpstrDefExt = defExtBuffer_.c_str();
        for (int i = 1; i < filters.length(); i += 2)
            if (PFileFormat::convertFilterToFileFormat(filters[i]) ==
                PFileFormat::convertExtToFileFormat(defaultExt_)) {
                m_ofn.nFilterIndex = static_cast<DWORD>(i / 2 + 1);
                break;
            }
    }
    setFileName(path);
    INT_PTR r = DoModal();
    if (r == IDOK) getChosenFile(path);
    releaseFilterBuffer();
    return static_cast<int>(r);
}

int CCustomSaveDialog::getChosenFilterFormat() const {
    const int i = static_cast<int>(m_ofn.nFilterIndex ? m_ofn.nFilterIndex : 1) * 2 - 1;
    if (i >= filterList_.length()) return PDFF_None;
    return PFileFormat::convertFilterToFileFormat(filterList_[i]);
}
