// A command bar: a window of equal buttons laid out in rows and columns. The
// buttons are child windows (owned, as every child window object); the bar
// keeps them in order and lays them out row by row.
#pragma once
#include "kestrow/PCButton.h"
#include "kestrow/PWindowObject.h"

class PTooltip;

class PCommandBar : public PWindow {
public:
    // The last argument is kept for derived bars (getOptions).
    PCommandBar(PWindowObject* parent, const PString& name, int buttonWidth, int buttonHeight,
                PAppInterface* app = nullptr, int options = 0);
    // A bar's buttons are its own child windows; copying a bar is not meaningful.
    PCommandBar(const PCommandBar&) = delete;
    PCommandBar& operator=(const PCommandBar&) = delete;
    ~PCommandBar() override;
    const char* getClassName() const override { return "PCommandBar"; }
    int setupWindow() override;

    // Adds the button at the index (-1 appends; past the end appends). Answers
    // 0, adding nothing, for a null button, a button already on a bar, or an
    // index below -1; else 1. The bar then owns the button.
    virtual int addButton(PCButton* button, int index = -1);
    int numButtons() const { return buttons_.length(); }
    const PList<PCButton*>& getButtons() const { return buttons_; }
    // Null outside 0 .. numButtons()-1.
    PCButton* getButtonAtIndex(int index) const;
    // The index of the first button with the command id, or -1.
    int findButton(int id) const;
    PCButton* getButtonById(int id) const;
    int getButtonIndex(const PCButton* button) const;
    int getButtonWidth() const { return buttonWidth_; }
    int getButtonHeight() const { return buttonHeight_; }
    int getOptions() const { return options_; }

    // The layout. Setting the rows makes the columns follow from the number
    // of buttons, and the other way round; the buttons are laid out again.
    void setRows(int rows);
    void setColumns(int columns);
    int getRows() const { return rows_; }
    int getColumns() const { return columns_; }
    // The logical size: x columns, y rows, as given (0 columns: one row of
    // every button).
    void setLogicalSize(const GPoint& size);
    GPoint getLogicalSize() const { return GPoint(columns_, rows_); }
    // The pixel size of the laid-out buttons.
    GPoint getLayoutSize() const;

    // Re-lay the buttons for a new size (from a WM_SIZE event): the normal
    // and vertical layouts fill rows as wide as the width allows, the
    // horizontal layout fills as many rows as the height allows. The window
    // then snaps to the laid-out buttons (a second WM_SIZE when that changes
    // its size). A zero size changes nothing.
    int resizeEvent(PEvent& e) override;
    int horizontalResizeEvent(PEvent& e);
    int verticalResizeEvent(PEvent& e);

    // Tool tips: each button with a tip text is attached to the bar's tip
    // window (made anew, once the bar has its window), which shows the text
    // while the pointer rests on the button; the texts are recorded.
    void setupToolTips();
    PTooltip* getTooltip() const { return tooltip_; }

    // A button press (notification message id 0) becomes this bar's command
    // with the button's id.
    int notifyEvent(PEvent& e) override;
    int paintEvent(PEvent& e) override;
    int processEvent(PEvent& e) override;

    // The notification a button sent with the event, or null when the event is
    // no button notification.
    static const PNotifyData* getNotifyData(const PEvent& e);

    // A button being deleted leaves the bar's list.
    void forgetButton(PCButton* button);

protected:
    void layoutButtons();
    // Sizes the window to the laid-out buttons.
    void fitWindowToLayout();

private:
    int columnsFor(int width) const;
    PTooltip* tooltip_ = nullptr;  // a child window object of the bar
    int rowsFor(int height) const;

    PList<PCButton*> buttons_;
    int buttonWidth_;
    int buttonHeight_;
    int options_;
    int rows_ = 0;
    int columns_ = 0;
    bool fittingLayout_ = false;
};
