/*
 * Shows text fields in a strip of fixed height along the bottom of the parent window. Text changes
 * are stored per section and trigger a repaint once a window exists; paintEvent then draws either
 * the sections side by side or one field across the whole bar.
 */
#include "kestrow/PStatusBar.h"
#include "kestrow/GContext.h"
#include "kestrow/PSysColorManager.h"

PStatusBar::PStatusBar(PWindowObject* parent, PAppInterface* app) : PWindow(parent, PString(), app) {
    setStyle(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
}

void PStatusBar::addSection(int width) { sections_.push_back(Section{width, PString()}); }

PString PStatusBar::getText(int section) const {
    // An index out of range reads as empty text, which paintEvent relies on when there are no
    // sections.
    return section >= 0 && section < getSectionCount() ? sections_[static_cast<size_t>(section)].text : PString();
}

void PStatusBar::setText(const PString& text, int section) {
    if (section < 0 || section >= getSectionCount()) return;
    // Setting the same text again costs no repaint, which spares flicker on frequent updates.
    if (sections_[static_cast<size_t>(section)].text == text) return;
    sections_[static_cast<size_t>(section)].text = text;
    if (getHWND()) repaint(1);
}

void PStatusBar::setSingleTextMode(int on) {
    singleText_ = on ? 1 : 0;
    if (getHWND()) repaint(1);
}

void PStatusBar::placeInParent() {
    PWindowObject* parent = getParent();
    if (!parent || !getHWND()) return;
    RECT area = parent->getClientArea();
    move(area.left, area.bottom - kHeight);
    size(area.right - area.left, kHeight);
}

int PStatusBar::paintEvent(PEvent& e) {
    GContext* gc = e.getContext();
    if (!gc || !gc->getHDC()) return 0;
    HDC dc = gc->getHDC();
    RECT all = getClientArea();
    HBRUSH face = CreateSolidBrush(PSysColorManager::getFace3D());
    FillRect(dc, &all, face);
    DeleteObject(face);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    // Each section is a sunken field; the temporary message spans them all.
    auto field = [&](RECT r, const PString& text) {
        HPEN shadow = CreatePen(PS_SOLID, 1, PSysColorManager::getShadow3D());
        HPEN light = CreatePen(PS_SOLID, 1, PSysColorManager::getHighlight3D());
        HGDIOBJ old = SelectObject(dc, shadow);
        MoveToEx(dc, r.left, r.bottom - 1, nullptr);
        LineTo(dc, r.left, r.top);
        LineTo(dc, r.right - 1, r.top);
        // Changing the pen keeps the current point, so the light edges go on from the top right
        // corner where the shadow ended.
        SelectObject(dc, light);
        LineTo(dc, r.right - 1, r.bottom - 1);
        LineTo(dc, r.left, r.bottom - 1);
        // The old pen goes back first, because a pen still selected into the device context must
        // not be deleted.
        SelectObject(dc, old);
        DeleteObject(shadow);
        DeleteObject(light);
        RECT inside{r.left + 4, r.top + 2, r.right - 2, r.bottom - 2};
        DrawText(dc, text.c_str(), text.length(), &inside, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    };
    if (singleText_ || sections_.empty()) {
        // Section 0 supplies the text in single text mode, so a message meant for the whole bar
        // belongs there.
        field(RECT{all.left + 2, all.top + 2, all.right - 2, all.bottom - 1}, getText(0));
        return 1;
    }
    int x = all.left + 2;
    for (const Section& s : sections_) {
        // Fields end 2 pixels short to leave a gap: a width of 100 starting at 2 covers 2 to 100,
        // and the next starts at 102.
        field(RECT{x, all.top + 2, x + s.width - 2, all.bottom - 1}, s.text);
        x += s.width;
    }
    return 1;
}
