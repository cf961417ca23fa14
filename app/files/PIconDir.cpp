/*
 * Shows a folder's designs as a scrolling grid of icons and hands the picked names to the caller's
 * list. setupWindow lists and sorts the names, then loads the preselected designs and enough
 * others to fill the first page; scrolling and resizing load further icons when a page needs them.
 * The loaded cells live in parallel lists of items, pictures and placeholder marks, in which one
 * index means the same cell. Scrolling leaves the items' positions alone and moves a common
 * offset, which both painting and hit testing add. processEvent turns window messages into these
 * actions, and canClose delivers the selection.
 */
#include "files/PIconDir.h"
#include "corrith/corrith.h"
#include "files/DesignPreview.h"
#include "kestrow/PControl.h"
#include "kestrow/PEvent.h"
#include "kestrow/PMessageBox.h"
#include "kestrow/PStringResManager.h"
#include "win32/dialog.h"
#include "win32/resource.h"
#include <algorithm>
#include <filesystem>
#include <fnmatch.h>
#include <string>

namespace {
constexpr int kDesignInformation = 1132, kNoDesigns = 1747, kIconNotFound = 613, kFileNotFound = 381;
// The first two place the grid's first cell in the window; kInfoBand is the height taken off
// before the rows of a page are counted.
constexpr int kTop = 40, kLeft = 10, kInfoBand = 30;
// The mark of a dialog's answer to DM_GETDEFID that names a default button.
constexpr WORD kHasDefaultId = 0x534B;

const DialogItem kIconDirItems[] = {
    {WC_STATIC, PIconDir::kInfoText, "", WS_VISIBLE | SS_LEFT, 4, 3, 326, 12},
};
const DialogTemplate kIconDirDialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VSCROLL,
                                    "Create Stitch File",
                                    "MS Sans Serif",
                                    8,
                                    25,
                                    25,
                                    341,
                                    205,
                                    kIconDirItems,
                                    1};
// The initialiser registers the template during static initialisation, so the dialog resource is
// there without a call from the users of the class.
const bool kIconDirResources = [] {
    platform::resources::addDialogTemplate(PIconDir::kTemplate, kIconDirDialog);
    return true;
}();

std::string iconDirLower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The regular files of the folder whose names match the pattern, ignoring
// case, in name order; at most kMaxDesigns, and never more than the folder
// gives while it is read.
std::vector<PString> listFolder(const std::string& folder, const std::string& pattern) {
    std::vector<PString> names;
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error), end;
    // The error-code forms do not throw: a folder that cannot be opened gives an empty list, and
    // an error on the way ends the loop with the names read so far.
    for (; !error && it != end && names.size() < PIconDir::kMaxDesigns; it.increment(error)) {
        std::error_code kind;
        // An entry whose type cannot be read counts as not regular and is passed over.
        if (!it->is_regular_file(kind)) continue;
        const std::string name = it->path().filename().string();
        if (fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0) names.emplace_back(name);
    }
    // The limit was applied before this sort, so in a larger folder the order of reading decides
    // which names are kept. The comparison is by character code, which puts capitals before small
    // letters.
    std::sort(names.begin(), names.end(), [](const PString& a, const PString& b) { return a.str() < b.str(); });
    return names;
}

imaging::Image blankPicture() {
    imaging::Image p;
    p.width = p.height = PIconDir::kIcon;
    p.pixels.assign(size_t(p.width) * size_t(p.height), 0xFFFFFFu);
    // One index serves the rows and the columns because the picture is square: each step blackens
    // a pixel on the top, bottom, left and right edges.
    for (int i = 0; i < p.width; ++i) {
        p.pixels[size_t(i)] = p.pixels[size_t((p.height - 1) * p.width + i)] = 0;
        p.pixels[size_t(i * p.width)] = p.pixels[size_t(i * p.width + p.width - 1)] = 0;
    }
    return p;
}

void showMessage(PWindowObject* owner, int id) {
    IConsoleApp* console = getConsoleApp();
    const PString caption = console ? console->getApplicationName() : PString("Error");
    PMessageBox(owner, 1, 1).execute(caption, getStringResManager()->get(id));
}
}  // namespace

PIconDir::PIconDir(PWindowObject* parent, const PString& templateName, PAppInterface* app)
    : PDialog(parent, templateName, app) {
    (void)kIconDirResources;
}

PIconDir::~PIconDir() { result_ = nullptr; }

// The order matters: the names must be final before flags and indexes refer to them, and the grid
// must be measured before icons are given cells. Returns the base class's answer on every path,
// even after reporting a missing folder.
int PIconDir::setupWindow() {
    int ok = PDialog::setupWindow();
    if (isError()) return ok;
    SetWindowText(getHWND(), folder_.c_str());
    info_ = new PStatic(this, kInfoText);
    // A typed name with a "*" before its first dot narrows the listing.
    std::string pattern = "*";
    // Only the first name is looked at. "ro*.dst" gives the pattern "ro*", to which each offered
    // extension is then added; a name without a star leaves "*".
    if (selectedNames_.length() > 0) {
        const std::string first = selectedNames_[0].str();
        const std::string stem = first.substr(0, first.find('.'));
        if (stem.find('*') != std::string::npos) pattern = stem;
    }
    const std::string folder = folder_.str();
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        showMessage(this, kFileNotFound);
        return ok;
    }
    // A folder without pictures still lists its designs: each shows the
    // placeholder until it has a picture.
    for (int i = 0; i < extensions_.length(); ++i) {
        for (PString& name : listFolder(folder, pattern + extensions_[i].str())) {
            // listFolder limits each extension by itself; this holds the sum over all extensions
            // to the same limit.
            if (designs_.size() >= kMaxDesigns) break;
            designs_.push_back(std::move(name));
        }
    }
    // Merges the runs of the separate extensions into one order. From here on a design is known by
    // its index in this list, so it must not be reordered later.
    std::stable_sort(designs_.begin(), designs_.end(),
                     [](const PString& a, const PString& b) { return a.str() < b.str(); });
    RECT client{};
    GetClientRect(getHWND(), &client);
    layout(client.right - client.left, client.bottom - client.top);
    const int count = static_cast<int>(designs_.size());
    preselectedFlags_.assign(designs_.size(), 0);
    loadedFlags_.assign(designs_.size(), 0);
    // Matches names without regard to case and takes the first design that fits; a selected name
    // that is not in the folder is ignored.
    for (int i = 0; i < selectedNames_.length(); ++i)
        for (int d = 0; d < count; ++d)
            if (iconDirLower(designs_[size_t(d)].str()) == iconDirLower(selectedNames_[i].str())) {
                preselected_.push_back(d);
                preselectedFlags_[size_t(d)] = 1;
                break;
            }
    const bool found = !preselected_.empty();
    // loadMoreIcons needs a design to start from and returns at once when this list is empty, so
    // the first design stands in.
    if (!found) preselected_.push_back(0);
    loadedCount_ = selectedCount_ = 0;
    if (count > 0) {
        const int filled = loadSelectedIcons();
        // The preselected designs are all loaded, even beyond one page; only a shortfall is made
        // up here.
        if (filled < columns_ * rows_) loadMoreIcons(columns_ * rows_ - filled);
        if (!found)
            setInfo(getStringResManager()->get(kDesignInformation));
        else if (selectedCount_ == 1)
            showItemInfo(0);
        else
            showSelectedCount();
    } else {
        setInfo(getStringResManager()->get(kNoDesigns));
    }
    topRow_ = scrollOffset_ = 0;
    updateScrollRange();
    return ok;
}

// At least one column and one row, however small the window: other methods divide by the column
// count.
void PIconDir::layout(int width, int height) {
    columns_ = std::max(1, width / kCell);
    rows_ = std::max(1, (height - kInfoBand) / kCell);
}

void PIconDir::updateScrollRange() {
    const int count = static_cast<int>(designs_.size());
    // Rounds up: 10 designs in 4 columns give (10 + 3) / 4 = 3 rows, and a range of 0 to 2 when a
    // page cannot hold them all. When everything fits, the range is 0.
    rowCount_ = (count + columns_ - 1) / columns_;
    scrollMax_ = columns_ * rows_ < count ? std::max(0, rowCount_ - 1) : 0;
    if (getHWND()) {
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        si.fMask = SIF_RANGE;
        si.nMin = 0;
        si.nMax = scrollMax_;
        SetScrollInfo(getHWND(), SB_VERT, &si, TRUE);
    }
}

// Moves only the thumb; the callers change topRow_ and scrollOffset_ themselves. InvalidateRect
// merely marks the window for a later WM_PAINT, so a caller may still adjust the offset after this
// call.
void PIconDir::setScrollPosition(int position) {
    scrollPosition_ = std::clamp(position, 0, scrollMax_);
    if (getHWND()) {
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        si.fMask = SIF_POS;
        si.nPos = scrollPosition_;
        SetScrollInfo(getHWND(), SB_VERT, &si, TRUE);
        InvalidateRect(getHWND(), nullptr, TRUE);
    }
}

// design indexes the sorted names, cell the place in the grid. With 4 columns, cell 6 lies in
// column 2 of row 1. The position is stored unscrolled.
void PIconDir::addItem(int design, int cell, int selected, imaging::Image&& picture) {
    Item item;
    item.name = designs_[size_t(design)];
    item.selected = selected;
    item.x = (cell % columns_) * kCell + kLeft;
    item.y = (cell / columns_) * kCell + kTop;
    items_.push_back(item);
    pictures_.push_back(std::move(picture));
}

// A picture that cannot be made is no failure: the design gets the blank one and a placeholder
// mark. The mark is appended here but the item and picture in addItem, so each call must be
// followed by addItem to keep the three lists in step.
int PIconDir::loadIcon(int design, imaging::Image& picture) {
    const PString path(folder_.str() + "/" + designs_[size_t(design)].str());
    imaging::Image made;
    if (makeCompanionPicture(path, companionPathFor(path), made, kIcon, kIcon) == 0 && made.isValid()) {
        picture = std::move(made);
        placeholders_.push_back(0);
    } else {
        picture = blankPicture();
        placeholders_.push_back(1);
    }
    loadedFlags_[size_t(design)] = 1;
    return 0;
}

// The preselected designs take the first cells, ahead of their place in name order.
int PIconDir::loadSelectedIcons() {
    int k = 0;
    for (; k < static_cast<int>(preselected_.size()); ++k) {
        imaging::Image picture;
        if (loadIcon(preselected_[size_t(k)], picture) != 0) continue;
        addItem(preselected_[size_t(k)], k, 1, std::move(picture));
        ++selectedCount_;
    }
    loadedCount_ = k;
    return k;
}

// Loads up to n designs not yet shown, going on from the first preselected one and wrapping at the
// end of the list. Returns how many were added, which is fewer than n when the designs run out.
int PIconDir::loadMoreIcons(int n) {
    const int count = static_cast<int>(designs_.size());
    if (count == 0 || preselected_.empty()) return 0;
    int c = loadedCount_, s = loadedCount_;
    const int first = preselected_.front();
    // At most one pass round the list: every design is shown once.
    for (int passes = 0; s < count && n > 0 && passes < 2 * count; ++c, ++passes) {
        // With 5 designs and only design 2 preselected, one icon is loaded and selected, so c = 1
        // gives design 2, which is skipped as loaded; c = 2 to 5 give 3, 4, 0 and 1. The second
        // remainder keeps the index from being negative.
        const int d = ((c + first - selectedCount_) % count + count) % count;
        if (loadedFlags_[size_t(d)] == 1) continue;
        --n;
        imaging::Image picture;
        if (loadIcon(d, picture) == 0) {
            addItem(d, s, preselectedFlags_[size_t(d)], std::move(picture));
            if (preselectedFlags_[size_t(d)]) ++selectedCount_;
        }
        ++s;
    }
    const int added = s - loadedCount_;
    loadedCount_ = s;
    return added;
}

int PIconDir::isPlaceholder(int i) const {
    return i >= 0 && i < static_cast<int>(placeholders_.size()) ? placeholders_[size_t(i)] : 0;
}

// The text is also kept here, so getInfoText can answer without the control.
void PIconDir::setInfo(const PString& text) {
    infoText_ = text;
    if (info_) info_->setText(text);
}

PString PIconDir::getInfoText() const { return infoText_; }

void PIconDir::showItemInfo(int item) {
    // A negative index asks for the first selected item; if there is none, the text stays as it
    // was.
    if (item < 0)
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i].selected) {
                item = static_cast<int>(i);
                break;
            }
    if (item < 0 || item >= static_cast<int>(items_.size())) return;
    const PString& name = items_[size_t(item)].name;
    const std::string path = folder_.str() + "/" + name.str();
    DesignInfo info;
    // The header is read only for names ending in .dst; for others, or when reading fails, the
    // text is made without header details.
    const bool known = iconDirLower(name.str()).ends_with(".dst") && readDstHeaderInfo(PString(path), info);
    setInfo(browserInfoText(name, known ? &info : nullptr));
}

void PIconDir::showSelectedCount() { setInfo(selectedCountText(static_cast<unsigned>(selectedCount_))); }

// ---- scrolling ----
void PIconDir::scrollToTop() {
    scrollOffset_ = 0;
    topRow_ = 0;
    setScrollPosition(0);
}

// Loads every remaining design first, since the last page may lie far beyond the icons loaded so
// far.
void PIconDir::scrollToEnd() {
    loadMoreIcons(static_cast<int>(designs_.size()) - loadedCount_);
    if (topRow_ >= rowCount_ - rows_) return;
    // Must come before topRow_ changes, as it needs the distance still to go. With 10 rows, 3 on a
    // page and row 2 on top, the offset drops by 10 - 2 - 3 = 5 cells and row 7 becomes the top.
    scrollOffset_ -= (rowCount_ - topRow_ - rows_) * kCell;
    topRow_ = rowCount_ - rows_;
    setScrollPosition(rowCount_ - 1);
}

// With less than a page above, moves up by just the rows there are, which brings the offset back
// to 0.
void PIconDir::pageUp() {
    if (topRow_ < rows_) {
        scrollOffset_ += topRow_ * kCell;
        topRow_ = 0;
    } else {
        topRow_ -= rows_;
        scrollOffset_ += rows_ * kCell;
    }
    setScrollPosition(topRow_);
}

void PIconDir::pageDown() {
    if (topRow_ < rowCount_ - rows_) {
        topRow_ += rows_;
        // True when the loaded icons do not fill the page now on top. With 4 columns and 3 rows,
        // 12 loaded icons and row 3 on top, 12 - 12 < 12 holds and another page is loaded.
        if (loadedCount_ < static_cast<int>(designs_.size()) && loadedCount_ - columns_ * rows_ < topRow_ * columns_)
            loadMoreIcons(columns_ * rows_);
        scrollOffset_ -= rows_ * kCell;
        setScrollPosition(scrollPosition_ + rows_);
    } else {
        // At the last page only the thumb moves to the end.
        setScrollPosition(rowCount_ - 1);
    }
}

void PIconDir::lineUp() {
    if (topRow_ <= 0) return;
    --topRow_;
    scrollOffset_ += kCell;
    setScrollPosition(topRow_);
}

void PIconDir::lineDown() {
    if (topRow_ < rowCount_ - rows_) {
        ++topRow_;
        // The same test as in pageDown, but one row is enough, because the view has moved by a
        // single row.
        if (loadedCount_ < static_cast<int>(designs_.size()) && loadedCount_ - columns_ * rows_ < topRow_ * columns_)
            loadMoreIcons(columns_);
        setScrollPosition(topRow_);
        scrollOffset_ -= kCell;
    } else {
        setScrollPosition(rowCount_ - 1);
    }
}

void PIconDir::resize(int width, int height) {
    // The info line is created in setupWindow; a size message that arrives earlier has nothing to
    // arrange.
    if (!info_) return;
    RECT r{};
    GetWindowRect(info_->getHWND(), &r);
    SetWindowPos(info_->getHWND(), nullptr, 0, 0, std::max(0, width - 20), r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
    layout(width, height);
    if (loadedCount_ < columns_ * rows_) loadMoreIcons(columns_ * rows_ - loadedCount_);
    // The column count may have changed, so each loaded item gets its cell anew from its index.
    // The old top row no longer means the same designs, hence the return to the top below.
    for (size_t i = 0; i < items_.size(); ++i) {
        items_[i].x = (int(i) % columns_) * kCell + kLeft;
        items_[i].y = (int(i) / columns_) * kCell + kTop;
    }
    updateScrollRange();
    scrollToTop();
}

// ---- picking ----
int PIconDir::hit(int x, int y) const {
    for (size_t i = 0; i < items_.size(); ++i) {
        const int top = items_[i].y + scrollOffset_;
        if (x >= items_[i].x && x < items_[i].x + kIcon && y >= top && y < top + kIcon) return static_cast<int>(i);
    }
    return -1;
}

// Shift is tested before Ctrl, so with both held the click picks a range. A click that hits no
// icon changes nothing.
void PIconDir::click(int x, int y, bool ctrl, bool shift) {
    if (!multiSelect_) ctrl = shift = false;
    const int i = hit(x, y);
    if (i < 0) return;
    auto selectOnly = [&](int k) {
        for (Item& it : items_) it.selected = 0;
        items_[size_t(k)].selected = 1;
        selectedCount_ = 1;
        anchor_ = k;
        showItemInfo(k);
    };
    Item& item = items_[size_t(i)];
    if (shift) {
        if (anchor_ < 0) {
            item.selected = 1;
            ++selectedCount_;
            anchor_ = i;
            showItemInfo(i);
        } else {
            // The range replaces the earlier selection and the anchor stays, so the next Shift
            // click measures from the same item: anchor 2 and a click on 5 select 2 to 5, four
            // items; a click on 0 then selects 0 to 2.
            rangeEnd_ = i;
            const int lo = std::min(anchor_, i), hi = std::max(anchor_, i);
            for (size_t k = 0; k < items_.size(); ++k) items_[k].selected = int(k) >= lo && int(k) <= hi;
            selectedCount_ = hi - lo + 1;
            showSelectedCount();
        }
    } else if (item.selected) {
        if (!info_) return;
        if (ctrl) {
            item.selected = 0;
            --selectedCount_;
            if (selectedCount_ == 0)
                setInfo(getStringResManager()->get(kDesignInformation));
            else if (selectedCount_ == 1)
                showItemInfo(-1);
            else
                showSelectedCount();
        } else if (selectedCount_ == 1) {
            item.selected = 0;
            selectedCount_ = 0;
            anchor_ = -1;
            setInfo(getStringResManager()->get(kDesignInformation));
        } else {
            selectOnly(i);
        }
    } else if (ctrl) {
        item.selected = 1;
        anchor_ = i;
        ++selectedCount_;
        if (selectedCount_ == 1)
            showItemInfo(i);
        else
            showSelectedCount();
    } else {
        selectOnly(i);
    }
    if (getHWND()) InvalidateRect(getHWND(), nullptr, TRUE);
}

void PIconDir::doubleClick(int x, int y) {
    const int i = hit(x, y);
    // Windows sends a plain button press before the double click, and that press may just have
    // cleared the item, so it is selected again here. A double click beside the icons confirms the
    // selection as it stands.
    if (i >= 0) {
        for (Item& it : items_) it.selected = 0;
        items_[size_t(i)].selected = 1;
        selectedCount_ = 1;
    }
    if (canClose()) closeWindow(IDOK);
}

// Not a mere test: each call that returns 1 adds the selected names to the result, so it belongs
// directly before closing. An empty selection may close too; without a result list the answer is
// 0.
int PIconDir::canClose() {
    if (!result_) return 0;
    for (const Item& item : items_)
        if (item.selected) result_->add(item.name);
    return 1;
}

// ---- drawing and events ----
void PIconDir::paint(HDC dc) {
    // Draws only the cells of the visible page, and of those only the ones already loaded.
    const int first = topRow_ * columns_;
    const int last = std::min(static_cast<int>(items_.size()), first + columns_ * rows_);
    for (int i = first; i < last; ++i) {
        const Item& item = items_[size_t(i)];
        const imaging::Image& p = pictures_[size_t(i)];
        const int x = item.x, y = item.y + scrollOffset_;
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = p.width;
        // A negative height tells Windows that the first row of pixels is the top one; a positive
        // one would show the picture upside down.
        bi.bmiHeader.biHeight = -p.height;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        StretchDIBits(dc, x, y, p.width, p.height, 0, 0, p.width, p.height, p.pixels.data(), &bi, DIB_RGB_COLORS,
                      SRCCOPY);
        if (placeholders_[size_t(i)]) {
            // The words in red above the design's name.
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, RGB(255, 0, 0));
            RECT words{x, y + 10, x + kIcon, y + 75};
            const std::string text = getStringResManager()->get(kIconNotFound).str();
            DrawText(dc, text.c_str(), -1, &words, DT_CENTER);
            RECT name{x, y + 80, x + kIcon, y + kIcon};
            const std::string shown = " " + item.name.str();
            DrawText(dc, shown.c_str(), -1, &name, DT_CENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
        }
        if (item.selected) {
            // A selected design is framed in the highlight colour.
            HBRUSH mark = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
            // Two nested one-pixel frames make a border two pixels thick, just outside the icon so
            // that it covers none of the picture.
            RECT frame{x - 3, y - 3, x + kIcon + 3, y + kIcon + 3};
            FrameRect(dc, &frame, mark);
            frame = RECT{frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1};
            FrameRect(dc, &frame, mark);
            DeleteObject(mark);
        }
    }
}

// A message answered with 1 is finished here; what breaks out of the switch goes on to PDialog, as
// WM_SIZE does after the grid is rearranged.
int PIconDir::processEvent(PEvent& e) {
    switch (e.getMessage()) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint also clears the window's update region; without it Windows would keep sending
        // WM_PAINT.
        HDC dc = BeginPaint(getHWND(), &ps);
        paint(dc);
        EndPaint(getHWND(), &ps);
        return 1;
    }
    case WM_LBUTTONDOWN: {
        const LPARAM lp = e.getLParam();
        const WPARAM wp = e.getWParam();
        // The casts to short keep the sign of coordinates left of or above the window's origin.
        click(static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)), (wp & MK_CONTROL) != 0,
              (wp & MK_SHIFT) != 0);
        return 1;
    }
    case WM_LBUTTONDBLCLK: {
        const LPARAM lp = e.getLParam();
        doubleClick(static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)));
        return 1;
    }
    case WM_KEYDOWN:
        switch (e.getWParam()) {
        case VK_PRIOR: pageUp(); return 1;
        case VK_NEXT: pageDown(); return 1;
        case VK_END: scrollToEnd(); return 1;
        case VK_HOME: scrollToTop(); return 1;
        case VK_UP: lineUp(); return 1;
        case VK_DOWN: lineDown(); return 1;
        default: break;
        }
        break;
    case WM_VSCROLL:
        switch (LOWORD(e.getWParam())) {
        case SB_LINEUP: lineUp(); return 1;
        case SB_LINEDOWN: lineDown(); return 1;
        case SB_PAGEUP: pageUp(); return 1;
        case SB_PAGEDOWN: pageDown(); return 1;
        case SB_TOP: scrollToTop(); return 1;
        case SB_BOTTOM: scrollToEnd(); return 1;
        case SB_THUMBPOSITION: {
            const int p = static_cast<short>(HIWORD(e.getWParam()));
            if (p < rowCount_ - rows_) {
                // Loads only when moving down to a page not yet filled, and then everything up to
                // its end: with 4 columns, 3 rows, 12 icons loaded and p = 5, that is 20 + 12 - 12
                // = 20 more.
                if (loadedCount_ < static_cast<int>(designs_.size()) && p > topRow_ &&
                    loadedCount_ - columns_ * rows_ < p * columns_)
                    loadMoreIcons(p * columns_ + columns_ * rows_ - loadedCount_);
                // Uses the old top row, so it must precede the assignment; an upward move makes
                // the difference negative and raises the offset.
                scrollOffset_ -= (p - topRow_) * kCell;
                topRow_ = p;
                setScrollPosition(p);
            } else {
                scrollToEnd();
            }
            return 1;
        }
        // Other scroll codes, such as tracking while the thumb is dragged, are swallowed, so the
        // grid moves when the thumb is released.
        default: return 1;
        }
    case WM_SIZE: resize(LOWORD(e.getLParam()), HIWORD(e.getLParam())); break;
    case DM_GETDEFID:
        // Return confirms the browser, as OK would: it has no button.
        e.setResult(static_cast<LRESULT>(uint32_t(IDOK) | uint32_t(kHasDefaultId) << 16));
        return 1;
    case WM_COMMAND:
        // Confirming hands the picked names over.
        if (LOWORD(e.getWParam()) == IDOK && canClose()) {
            closeWindow(IDOK);
            return 1;
        }
        break;
    default: break;
    }
    return PDialog::processEvent(e);
}
