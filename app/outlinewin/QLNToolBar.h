// The base of the program's dockable tool bars: the buttons are made from one
// tool-bar resource of the program (a list of command ids and one bitmap strip
// of the same id), the concrete bar makes the tool behind each button, a
// greyed button explains itself on the status line, and the main window and
// the workspace bar ask a bar about its commands and bring its buttons up to
// date for the active design window.
#pragma once
#include "corvane/PDockableToolBar.h"
#include "kestrow/PImageList.h"
#include "mfc/CString.h"

class IDesignWin;
class PCButton;

class QLNToolBar : public PDockableToolBar {
public:
    // The button width that selects a bar's large images.
    static constexpr int kLargeButtonWidth = 34;
    // The longest text a greyed button shows on the status line.
    static constexpr int kMaxStatusText = 150;
    // The notification a button sends when the pointer has left it.
    static constexpr int kPointerLeft = 1282;

    // The bar is made hidden (the main window shows it) with 0 rows and 0
    // columns; a derived bar may replace the resource id before setup.
    QLNToolBar(PWindow* parent, const PString& caption, int resourceId, int x, int y, int buttonWidth,
               int buttonHeight);
    ~QLNToolBar() override;
    const char* getClassName() const override { return "QLNToolBar"; }

    // The dockable's setup, then the buttons from the resource: 1 when they
    // were built, 0 when the resource is missing or not of version 1.
    int setupWindow() override;
    // Greyed buttons: their text on the status line while the pointer is
    // over one, cleared when it leaves.
    int notifyEvent(PEvent& e) override;

    // The tool of a button and its tip text; null for a command the bar does
    // not offer (no button is made, but the image is still used up).
    virtual PTool* makeTool(int commandId, PString& tipText) = 0;
    // Enables or greys the buttons for the design window that became active
    // (null: none).
    virtual void updateForWindow(IDesignWin* window) = 0;
    // -1 for every button; an index outside -1 to the number of buttons
    // answers 0, else 1.
    virtual int disableButton(int index);
    virtual int enableButton(int index);
    // 1 and the command's text for a command the bar offers, else 0.
    virtual int getCommandText(int commandId, CString& text) = 0;
    // 1 for a command the bar offers, else 0.
    virtual int hasCommand(int commandId) = 0;

    int getResourceId() const { return resourceId_; }
    void setResourceId(int id) { resourceId_ = id; }
    const PImageList& getImageList() const { return imageList_; }
    int isGreyedTipShown() const { return greyedTipShown_; }

    // Builds the buttons from the tool-bar resource of that id (see setupWindow).
    int buildButtons(int resourceId);
    // Called by the buttons' window procedure for pointer moves over a
    // button and for the pointer leaving it.
    void trackPointer(PCButton* button, UINT message, LPARAM lParam);

protected:
    // The large resource when the button width is 34, else the small one.
    void chooseResource(int smallId, int largeId, int buttonWidth);
    // The common way of bringing the buttons up to date: with no window every
    // button is greyed with the text 1003 + 1004; with a window that cannot
    // be edited every button is greyed with 1003 + 1005; otherwise every
    // button is enabled with an empty text. When a table of (command id,
    // enabled) pairs ended by -1 is given for the case (readOnlyTable for the
    // window that cannot be edited, noWindowTable for none), each listed
    // button is enabled with an empty text or greyed with that case's text
    // instead.
    void updateButtonsForWindow(IDesignWin* window, const int* readOnlyTable = nullptr,
                                const int* noWindowTable = nullptr);
    // After the buttons are built: a docked bar takes the size of one line of
    // its buttons, a floating one a single row of them.
    void refreshDockLayout();

private:
    void setButtonTexts(const PString& text);
    // Greys with the text or enables the buttons of a (command id, enabled)
    // table ended by -1; every button without a table.
    void applyButtonTable(const int* table, const PString& text);
    void sendButtonNotification(PCButton* button, int messageId, const GPoint& at);
    bool isOwnButton(PCButton* button) const;

    PImageList imageList_;
    int resourceId_;
    int greyedTipShown_ = 0;
    PCButton* tracked_ = nullptr;  // the greyed button the pointer is over
};
