// Start-up: the button size of the tool bars and the fourteen dockable tool
// bars, handed to the main window in their fixed order.
#include "kestrow/PStringResManager.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/ViewsToolBar.h"
#include "shell/ChenilleToolBar.h"
#include "shell/CommandsToolBar.h"
#include "shell/EditToolBar.h"
#include "shell/MainApp.h"
#include "shell/SettingsPainterToolBar.h"
#include "shell/StitchEditToolBar.h"
#include "shell/TextToolBar.h"
#include "shell/TransformationToolBar.h"
#include "shell/VorContexts.h"
#include "texttools/ArtToolsToolBar.h"
#include "texttools/AutoBoringToolBar.h"
#include "texttools/FileToolBar.h"
#include "texttools/PathEditToolBar.h"
#include "texttools/PathSegArtworkToolBar.h"
#include "texttools/SequinToolBar.h"
#include <utility>

namespace {
// Every Bar type must have a constructor taking parent, caption, position and button width and
// height. The caption is looked up by string id when the bar is made, and the position starts at
// 0, 0.
template <class Bar>
Bar* makeBar(MainWindow* parent, int captionId, const GPoint& buttonSize) {
    return new Bar(parent, getStringResManager()->get(captionId), 0, 0, buttonSize.x, buttonSize.y);
}
}  // namespace

GPoint MainApp::chooseButtonSize(VorWorkstationContext* workstation) {
    // Without a workstation context or a button-size setting the pointer stays null, and the
    // result is the large 34 x 32.
    VorButtonSize* size = workstation ? workstation->getButtonSize() : nullptr;
    // Large wins if both flags are set, and a setting with neither flag also falls through to 34 x
    // 32.
    if (size && !size->isLarge() && size->isSmall()) return GPoint(23, 22);
    return GPoint(34, 32);
}

void MainApp::createToolBars() {
    MainWindow* main = mainWindow_;
    // The main window is the parent of every bar, so without it nothing is made and the list stays
    // as it was.
    if (!main) return;
    GPoint size = chooseButtonSize(workstation_.get());
    using Setter = void (MainWindow::*)(PDockableToolBar*);
    // The initializers run from top to bottom, so all fourteen bars are constructed before the
    // first one is handed over. Each row pairs a bar with its own setter; a new bar needs both,
    // and its row fixes its place in the tool-bar list.
    const std::pair<PDockableToolBar*, Setter> bars[] = {
        {makeBar<TextToolBar>(main, 2, size), &MainWindow::setTextToolBar},
        {makeBar<FileToolBar>(main, 2246, size), &MainWindow::setFileToolBar},
        {makeBar<PathEditToolBar>(main, 3789, size), &MainWindow::setPathEditToolBar},
        {makeBar<ViewsToolBar>(main, 3, size), &MainWindow::setViewsToolBar},
        {makeBar<ChenilleToolBar>(main, 1175, size), &MainWindow::setChenilleToolBar},
        {makeBar<PathSegArtworkToolBar>(main, 1196, size), &MainWindow::setPathArtworkToolBar},
        {makeBar<StitchEditToolBar>(main, 2723, size), &MainWindow::setStitchEditToolBar},
        {makeBar<SequinToolBar>(main, 3589, size), &MainWindow::setSequinToolBar},
        {makeBar<AutoBoringToolBar>(main, 3757, size), &MainWindow::setAutoBoringToolBar},
        {makeBar<EditToolBar>(main, 6, size), &MainWindow::setEditToolBar},
        {makeBar<SettingsPainterToolBar>(main, 3790, size), &MainWindow::setSettingsPainterToolBar},
        {makeBar<CommandsToolBar>(main, 1827, size), &MainWindow::setCommandsToolBar},
        {makeBar<TransformationToolBar>(main, 3792, size), &MainWindow::setTransformationToolBar},
        {makeBar<ArtToolsToolBar>(main, 3802, size), &MainWindow::setArtToolsToolBar},
    };
    for (const auto& [bar, set] : bars) {
        if (!bar) continue;
        // The bar is already in the list when its setter runs. The list is not cleared here, so a
        // second call would append another set.
        addToolBar(bar);
        (main->*set)(bar);
    }
}
