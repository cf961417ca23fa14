// Controls of the window library: objects over the system's controls (the
// window system keeps their state, so every kit on one control agrees). A
// control is made by code (its window is created with its parent's, or by
// create) or found by id in its parent's dialog template; an id the template
// lacks gives a harmless object whose setters do nothing and whose getters
// answer empty or -1. Parents own their control objects.
#pragma once
#include "kestrow/GDevice.h"
#include "kestrow/PWindowObject.h"
#include <memory>

class PControl : public PWindow {
public:
    // A control made by code: window class, text, rectangle and style (the
    // child and visible styles are added).
    PControl(PWindowObject* parent, int id, const PString& text, int x, int y, int w, int h, const char* winClass,
             DWORD style);
    // The control of the parent's dialog template with the id.
    PControl(PWindowObject* parent, int id, const char* winClass);
    ~PControl() override;
    const char* getClassName() const override { return "PControl"; }

    // A control id no other control of the process has (from 0x6000 up).
    static int getUniqueControlId();

    // The text, at most max - 1 characters.
    PString getText(int max = 256) const;
    void setText(const PString& text);
    // Shows nothing: the text is emptied.
    virtual void clear();
    // The control keeps a copy of the font.
    void setFont(const GFont& font);
    HFONT getFont() const;
    // The 3-D look (recorded; the system control draws its own edge).
    void set3D(int on);
    int is3D() const { return threeD_ ? 1 : 0; }
    int isFromTemplate() const { return fromTemplate_ ? 1 : 0; }
    // How the control shows: 0 shown and usable, 1 shown but greyed, 2
    // hidden. Answers 1 when the mode was taken; 0 for another mode or a
    // control without a window (nothing changes).
    int setDisplayMode(int mode);
    // A message to the control's window; 0 without one.
    LRESULT send(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const;

    // Painting and input go to the system control unless a handler takes them.
    int processEvent(PEvent& e) override;
    // An owner-drawn control draws and measures its entries here (its parent
    // hands WM_DRAWITEM and WM_MEASUREITEM on); nonzero when done.
    virtual int drawItem(DRAWITEMSTRUCT& di) {
        (void)di;
        return 0;
    }
    virtual int measureItem(MEASUREITEMSTRUCT& mi) {
        (void)mi;
        return 0;
    }
    // The control's own notification (code), seen before its parent gets it;
    // nonzero keeps it from the parent.
    virtual int onChildCommand(int code) {
        (void)code;
        return 0;
    }

protected:
    HWND makeHandle(HWND parent) override;
    LRESULT defProc(PEvent& e) override;
    int autoCreate() const override { return 1; }
    const char* getWinClass() const { return winClass_; }

private:
    void subclass(HWND h);
    const char* winClass_;
    WNDPROC original_ = nullptr;
    bool fromTemplate_;
    bool threeD_ = false;
    std::unique_ptr<GFont> font_;
};

// A static text or picture.
class PStatic : public PControl {
public:
    PStatic(PWindowObject* parent, int id, const PString& text, int x, int y, int w, int h, DWORD style = SS_LEFT);
    PStatic(PWindowObject* parent, int id);
    const char* getClassName() const override { return "PStatic"; }
    // A picture static (SS_BITMAP) shows the bitmap (not owned) and takes its
    // size; answers the bitmap it showed before.
    HBITMAP setBitmap(HBITMAP bitmap);
    HBITMAP getBitmap() const;
};

class PEdit : public PControl {
public:
    PEdit(PWindowObject* parent, int id, const PString& text, int x, int y, int w, int h, DWORD style = ES_AUTOHSCROLL);
    PEdit(PWindowObject* parent, int id);
    const char* getClassName() const override { return "PEdit"; }
    // The text of a line, at most max - 1 characters.
    PString getLine(int line, int max = 256) const;
    int getNumLines() const;
    void setSelection(int start, int end);  // end -1: to the end
    void getSelection(int& start, int& end) const;
    void setReadOnly(int on);
    int isReadOnly() const;
    void limitText(int n);
    // Nonzero when the user changed the text since it was last set.
    int isModified() const;
    void clearModify();
    // Selects the whole text.
    void selectAll() { setSelection(0, -1); }
};

class PButton : public PControl {
public:
    PButton(PWindowObject* parent, int id, const PString& text, int x, int y, int w, int h, int isDefault = 0);
    PButton(PWindowObject* parent, int id);
    const char* getClassName() const override { return "PButton"; }
    // Clicks the button as the user would (its parent is told).
    void click();
};

// A check box. Its states are the window library's: 0 ticked, 1 mixed,
// 2 clear (the window keeps the system's values).
class PCheckBox : public PControl {
public:
    PCheckBox(PWindowObject* parent, int id, const PString& text, int x, int y, int w, int h, int group = 0);
    PCheckBox(PWindowObject* parent, int id);
    const char* getClassName() const override { return "PCheckBox"; }
    int getCheck() const;
    void setCheck(int state);
    void toggle();
};

// A frame around a group of controls with a caption.
class PGroupBox : public PControl {
public:
    PGroupBox(PWindowObject* parent, int id, const PString& text, int x, int y, int w, int h);
    PGroupBox(PWindowObject* parent, int id);
    const char* getClassName() const override { return "PGroupBox"; }
};

// The same frame under the name the command-bar controls know it by.
class PCGroup : public PGroupBox {
public:
    using PGroupBox::PGroupBox;
    const char* getClassName() const override { return "PCGroup"; }
};

// A radio button; its group box (not owned, may be null) names the group it
// belongs to. Checking one clears the others of its group.
class PRadioButton : public PCheckBox {
public:
    PRadioButton(PWindowObject* parent, int id, const PString& text, int x, int y, int w, int h,
                 PGroupBox* group = nullptr);
    PRadioButton(PWindowObject* parent, int id, PGroupBox* group = nullptr);
    const char* getClassName() const override { return "PRadioButton"; }
    PGroupBox* getGroup() const { return group_; }

private:
    PGroupBox* group_;
};

// A picture static of a template that shows a picture the page draws.
class PCStaticImage : public PStatic {
public:
    PCStaticImage(PWindowObject* parent, int id) : PStatic(parent, id) {}
    // The placeholder of the parent's template with the id shows the
    // program's icon resource (0: none); realSize keeps the icon at its own
    // size, centred places it in the middle of the control.
    PCStaticImage(PWindowObject* parent, int id, int icon, int realSize, int centred, PAppInterface* app = nullptr);
    // Frees the icon it shows.
    ~PCStaticImage() override;
    const char* getClassName() const override { return "PCStaticImage"; }
    // The icon shown (null for none, or when the icon resource is missing).
    HICON getIcon() const { return icon_; }
    // Frees the icon and shows nothing, so that a picture can take its place.
    void releaseIcon();

private:
    HICON icon_ = nullptr;
};
