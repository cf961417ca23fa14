// Dockable tool bars: a dockable window holding one inner tool bar laid out in
// rows and columns of equal buttons, with a gripper while docked; and the
// saved layout of a tool bar.
#pragma once
#include "corvane/PToolBar.h"
#include "corvane/corvane_export.h"
#include "kestrow/PDockable.h"

class PProfile;
class PDockableToolBar;

// The inner tool bar of a dockable tool bar.
class CORVANE_API PChildToolBar : public PToolBar {
public:
    PChildToolBar(PWindowObject* parent, int buttonWidth, int buttonHeight, PAppInterface* app);
    const char* getClassName() const override { return "PChildToolBar"; }
    // Sizes the window for the dockable; the re-laid bar then tells the
    // dockable its size.
    void sizeWindowFromDockable(const GPoint& size);

    // The dockable sees each notification first.
    int notifyEvent(PEvent& e) override;
    // Re-lays the buttons for the dock side; a size that came from the
    // dockable goes back to it.
    int resizeEvent(PEvent& e) override;
    // A press outside the buttons drags the dockable.
    int mouseLDownEvent(PEvent& e) override;

private:
    int sizing_ = 0;
};

// The saved layout of a tool bar.
class CORVANE_API PTBState {
public:
    PTBState() = default;
    PTBState(int rows, int cols) : rows_(rows), cols_(cols) {}
    int getRows() const { return rows_; }
    int getCols() const { return cols_; }
    void setRows(int rows) { rows_ = rows; }
    void setCols(int cols) { cols_ = cols; }

    // "Rows" and "Cols" under the section.
    void write(PProfile& profile, const PString& section) const;
    // A missing key reads as 0.
    void read(PProfile& profile, const PString& section);

private:
    int rows_ = 0;
    int cols_ = 0;
};

class CORVANE_API PDockableToolBar : public PDockable {
public:
    PDockableToolBar(PWindow* parent, const PString& name, const GPoint& position, int buttonWidth, int buttonHeight,
                     int rows, int cols, PAppInterface* app);
    PDockableToolBar(const PDockableToolBar& o);
    PDockableToolBar& operator=(const PDockableToolBar& o);
    ~PDockableToolBar() override;
    const char* getClassName() const override { return "PDockableToolBar"; }
    // Creates the inner tool bar laid out rows by columns, clear of the
    // gripper.
    int setupWindow() override;

    PChildToolBar* getToolBar() const { return toolBar_; }
    int getRows() const { return rows_; }
    int getCols() const { return cols_; }
    int getButtonSizeX() const { return buttonWidth_; }
    int getButtonSizeY() const { return buttonHeight_; }
    // Only once the tool bar exists: the layout changes and the dockable
    // takes its natural size.
    void setRows(int rows);
    void setCols(int cols);
    // The layout the bar has: a bar made with 0 rows has one, with 0
    // columns every button in it (as setTBState reads them), so that what
    // is written reads back the same.
    PTBState getTBState() const;
    // 0 rows become 1, 0 columns every button; a floating bar takes the
    // layout, a docked one only keeps it.
    void setTBState(const PTBState& state);

    // One button and its border.
    int getMinimumHeight() override;
    int getMinimumWidth() override;
    // Every button in one row (or column); the argument is not used.
    int getWidthFromHeight(int height) override;
    int getHeightFromWidth(int width) override;
    // The size of the rows-by-columns layout.
    int getNaturalHeight() override;
    int getNaturalWidth() override;
    // The tool bar fills the frame, clear of the gripper when docked.
    void afterFloatWindow() override;
    void afterDockWindow() override;

    // A system colour change reaches the tool bar too.
    int processEvent(PEvent& e) override;
    // Paints the dockable, and the gripper while docked.
    int paintEvent(PEvent& e) override;
    // Fits the tool bar to the new size; a floating bar takes the layout
    // the tool bar then has.
    int resizeEvent(PEvent& e) override;

protected:
    friend class PChildToolBar;
    int isFloating() const { return isDocked() ? 0 : 1; }
    int isHorzDocked() const { return getDockState().isHorizontal(); }
    int isVertDocked() const { return getDockState().isVertical(); }
    void drawGripper(HDC dc);
    RECT getGripperLineRect() const;
    // Called by the tool bar after it re-laid its buttons for the dockable.
    void sizeWindowFromToolBar(const GPoint& size);

private:
    PChildToolBar* toolBar_ = nullptr;  // a child window object: deleted with this window
    int buttonWidth_;
    int buttonHeight_;
    int rows_;
    int cols_;
    int resizing_ = 0;
};
