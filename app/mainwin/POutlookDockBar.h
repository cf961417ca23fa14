// The workspace bar's dockable host, "Tool Cabinet": it builds the tool
// categories from the main window's tool bars (each bar's commands with their
// texts and pictures), fills the bar with one folder per category at first
// start and reconciles a saved arrangement with the commands offered now,
// runs a clicked button's command through the main window when the active
// window allows it, marks the button of the current tool, keeps its sizes
// under "Workspace Bar" in the state profile and the bar's content in
// "QRDOutBar.CFG", and lets the user resize it by its splitter.
#pragma once
#include "kestrow/PDockable.h"
#include "kestrow/PImageList.h"
#include "mainwin/COutBarCtrl.h"
#include "mfc/CString.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

class IDesignWin;
class PProfile;
class QLNToolBar;

// One command of a category: id -1, image -1 and not available until made.
struct COutbarCommand {
    CString name;
    int id = -1;
    int image = -1;
    int available = 0;
};

// The commands of one or two tool bars, and the kinds of active window they
// may run in (bit 0 a design window, bit 1 one opened read-only, bit 2 a
// stitch-only window).
struct COutbarToolsCategory {
    CString name;
    int windowKinds = 1;
    int enabled = 1;
    std::vector<COutbarCommand> commands;
    std::vector<QLNToolBar*> toolBars;  // not owned
};

// The categories the host may build, in their order: the category's name
// (string), the main window's tool-bar slot, the small and large tool-bar
// resources and the window kinds.
struct OutbarCategoryRow {
    int nameString;
    int toolBarSlot;
    int smallId, largeId;
    int windowKinds;
};
extern const OutbarCategoryRow kOutbarCategoryRows[14];
// The row of the Artwork Tools, which join Artwork when it exists.
constexpr int kArtToolsRow = 10, kArtworkRow = 8;

class POutlookDockBar : public PDockable {
public:
    static constexpr const char* kSection = "Workspace Bar";
    static constexpr const char* kFileName = "QRDOutBar.CFG";
    static constexpr int kStrTitle = 32766;
    static constexpr int kDefaultWidth = 200, kDefaultHeight = 250;
    static constexpr int kBarId = 1;
    // The kinds of active window (windowKinds bits).
    enum : int { kDesignWindow = 1, kReadOnlyWindow = 2, kStitchWindow = 4 };

    // An empty name becomes "Tool Cabinet"; the size is 200 x 250.
    POutlookDockBar(PWindow* mainWindow, const PString& name, const GPoint& position, PAppInterface* app = nullptr);
    ~POutlookDockBar() override;
    const char* getClassName() const override { return "POutlookDockBar"; }

    // The dockable's setup, the bar in the client area less 4 pixels, small
    // icons, slide delay 20, no jiggle, the image lists and the categories.
    int setupWindow() override;
    // Before the window is made: the stored dock state, else docked on the
    // left.
    void restoreDockPlace(PProfile& profile, const char* section);
    // Docked at a side: the port's length, the stored thickness.
    void fitToPort();
    // Sizes, availability, then the file (reconciled) or the default folders.
    void loadState(PProfile& profile, const char* section);
    // Sizes and the file; a failed file write keeps the old file.
    void saveState(PProfile& profile, const char* section);
    // The button of the command's tool is framed while that tool's bar
    // button is pushed in; -1 for none.
    void setCurrentCommand(int command);
    int getCurrentCommand() const { return currentCommand; }

    // ---- content ----
    void buildCategories();
    void computeAvailability();
    void buildDefaultFolders(int keepUserFolders);
    void reconcileFolders();
    void refreshNames(int keepUserFolders);
    // Whether the command may run now, given the active window.
    int mayRun(int command) const;
    // The kinds of active window the rule tells apart.
    enum ActiveKind : int { kNoWindow = 0, kOutlineWindow = 1, kStitchOnlyWindow = 2, kOtherWindow = 3 };
    // The rule: the command, its category's window kinds (-1 when no
    // category holds it), the active window's kind and read-only flag.
    static int mayRunIn(int command, int categoryKinds, int activeKind, int readOnly);
    // The first category holding the command and the command; null when none.
    const COutbarCommand* findCommand(int id, int* category = nullptr) const;

    // The bar's notifications; the answer goes back to the bar.
    LRESULT onBarNotice(int code, LPARAM lp);
    int processEvent(PEvent& e) override;
    int paintEvent(PEvent& e) override;
    int resizeEvent(PEvent& e) override;

    COutBarCtrl& getBar() { return bar; }
    const std::vector<std::unique_ptr<COutbarToolsCategory>>& getCategories() const { return categories; }
    COutbarToolsCategory* getCategory(int i) const {
        return i >= 0 && i < static_cast<int>(categories.size()) ? categories[static_cast<size_t>(i)].get() : nullptr;
    }
    PImageList* getSmallImages() const { return smallImages.get(); }
    PImageList* getLargeImages() const { return largeImages.get(); }
    GPoint getDockSize() const { return dockSize; }
    GPoint getFloatSize() const { return floatSize; }
    GPoint getFloatFrameSize() const { return floatFrameSize; }
    // The file's path in the data folder; empty without a data folder.
    std::string barFilePath() const;

    // Where the tool bars come from (the main window's by default): the bar
    // in a slot, or null.
    void setToolBarSource(std::function<QLNToolBar*(int slot)> source) { toolBarSource_ = std::move(source); }
    // The active design window (the main frame's active child by default).
    void setActiveWindowSource(std::function<IDesignWin*()> source) { activeWindowSource_ = std::move(source); }

    int getNaturalWidth() override;
    int getNaturalHeight() override;
    void afterDockWindow() override;
    void afterFloatWindow() override;

    // The splitter strip along the inner edge while docked (empty otherwise).
    RECT splitterRect() const;
    // The bar's place in the client area.
    RECT barRect() const;

private:
    void loadCommands(COutbarToolsCategory& category, const OutbarCategoryRow& row, QLNToolBar* bar);
    // The window with that identifier among the main window's descendants,
    // when it is a pushed-in tool-bar button.
    bool isToolButtonActive(int command) const;
    void markCommand(int command);
    // The "Add Commands" dialog; what it gives goes to the end of the open
    // folder.
    void addCommands();
    IDesignWin* activeWindow() const;
    void layoutBar();
    int splitterEvent(PEvent& e);

    COutBarCtrl bar;
    std::vector<std::unique_ptr<COutbarToolsCategory>> categories;
    PWindow* mainWindow;
    std::unique_ptr<PImageList> smallImages, largeImages;
    int hasGripper = 1, hasTitleBand = 0;
    GPoint floatSize{kDefaultWidth, kDefaultHeight};
    GPoint floatFrameSize{kDefaultWidth, kDefaultHeight};
    GPoint dockSize{kDefaultWidth, kDefaultHeight};
    int overSplitter = 0, draggingSplitter = 0;
    POINT dragStart{}, dragLast{};
    int restoringDockState = 0;
    int currentCommand = -1;
    std::function<QLNToolBar*(int)> toolBarSource_;
    std::function<IDesignWin*()> activeWindowSource_;
};
