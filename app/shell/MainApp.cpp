#include "shell/MainApp.h"
#include "althrom/ThreadDB.h"
#include "autotrace/TraceImage.h"
#include "broskel/Broskel.h"
#include "core/platform.h"
#include "corvane/PDockableToolBar.h"
#include "corvane/PSRibbon.h"
#include "corvane/PToolBar.h"
#include "corvane/PToolWin.h"
#include "designwin/DesignThumbnail.h"
#include "designwin/PCanvas.h"
#include "designwin/PSite.h"
#include "designwin/PTask.h"
#include "designwin/PchWin.h"
#include "designwin/StitchSeams.h"
#include "dialogs/AppMessageBox.h"
#include "dialogs/CopygrouDlg.h"
#include "dialogs/MultilinePromptDialog.h"
#include "dialogs/PSEITPlotterSettings.h"
#include "dialogs/PromptDialog.h"
#include "dialogs/ReflectDialog.h"
#include "dialogs/SequinSettingDlg.h"
#include "editcmds/ApplyEnvelopeCmd.h"
#include "editcmds/AutoBreakUpCmd.h"
#include "editcmds/BaseCurveCmds.h"
#include "editcmds/ClipboardCmds.h"
#include "editcmds/ColourRemovalCmds.h"
#include "editcmds/CompoundPathCombineCmd.h"
#include "editcmds/CompoundPathMultiBreakupCmd.h"
#include "editcmds/ConvertCmds.h"
#include "editcmds/DeleteCmds.h"
#include "editcmds/GroupConvertCmds.h"
#include "editcmds/GroupTransformCmds.h"
#include "editcmds/HandleCmds.h"
#include "editcmds/PReduceNodesCmd.h"
#include "editcmds/PSetCmd.h"
#include "editcmds/PSetPlotterChartCmd.h"
#include "editcmds/PathSegStitchClientListCmd.h"
#include "editcmds/RemoveTextEditsCmd.h"
#include "editcmds/SteilToSatin.h"
#include "editcmds/VertexCmds.h"
#include "editcmds/WaveCombineCmd.h"
#include "exchange/CondensedExport.h"
#include "exchange/SaveAsConnectionEndDialog.h"
#include "exchange/SaveSequinDlg.h"
#include "exchange/SymbolSave.h"
#include "files/DesignPreview.h"
#include "fosmere/EmbFonts.h"
#include "fosmere/PBackdrop.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSEITContext.h"
#include "fosmere/fosmere.h"
#include "hestor/PTemporaryFileManager.h"
#include "ivrane/PatternFiles.h"
#include "ivrane/ivrane.h"
#include "kestrow/PAccel.h"
#include "kestrow/PCommandBar.h"
#include "kestrow/PStringResManager.h"
#include "mainwin/CPreviewFileDlg.h"
#include "mainwin/CSequenceView.h"
#include "mainwin/MainAutoCommands.h"
#include "mainwin/MainMenu.h"
#include "mainwin/MainSeams.h"
#include "mainwin/MainWindow.h"
#include "mainwin/NewDesignDialog.h"
#include "mainwin/SequinCommands.h"
#include "mainwin/SettingChange.h"
#include "mainwin/UserSettingsSheet.h"
#include "mfc/CWnd.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/FilterDialog.h"
#include "outlinewin/NeedleBarSeams.h"
#include "outlinewin/OutlineSeams.h"
#include "outlinewin/PTNeedleBar.h"
#include "outlinewin/UnifiedWindow.h"
#include "pathtools/PathSegStitchClientFactoryDialog.h"
#include "pathtools/PunchTool.h"
#include "pathtools/StitchClientListDialogDialog.h"
#include "printing/PPrintDialog.h"
#include "printing/PrintJob.h"
#include "printing/PrintingSeams.h"
#include "printing/View3DWin.h"
#include "progsettings/ApplyStyleDlg.h"
#include "progsettings/FormatClipboard.h"
#include "progsettings/PFormatPasteTool.h"
#include "progsettings/ProgSettingsSeams.h"
#include "progsettings/SettingTexts.h"
#include "rastock/ResetStyle.h"
#include "sarvel/ExceptionHandler.h"
#include "seltools/CircularCopy.h"
#include "seltools/CopyGroup.h"
#include "seltools/MirrorGroup.h"
#include "seltools/OffsetTool.h"
#include "seltools/PowerCopyGroup.h"
#include "seltools/PowerMoveGroup.h"
#include "seltools/ResizeDlg.h"
#include "seltools/SelToolSeams.h"
#include "settingslayouts/PGrid.h"
#include "shell/CustomOccManager.h"
#include "shell/Diagnostics.h"
#include "shell/ImpIDispatch.h"
#include "shell/MainAccelerators.h"
#include "shell/Paths.h"
#include "shell/Registrations.h"
#include "shell/RibbonResources.h"
#include "shell/StaticGlobals.h"
#include "shell/VorContexts.h"
#include "stitchedit/PSelStitch.h"
#include "stitchedit/StitchInsertCmds.h"
#include "stitchedit/StitchLayerCommands.h"
#include "stitchpages/StitchPages.h"
#include "stitchsettings/SettingsSheet.h"
#include "stitchsettings/SettingsSheetSeams.h"
#include "tamsic/PFEffectSet.h"
#include "tamsic/PFStyle.h"
#include "tamsic/PatternLibraries.h"
#include "tamsic/tamsic.h"
#include "texttools/P3Letter.h"
#include "texttools/PCircle.h"
#include "texttools/PGTextTool.h"
#include "threads/PaletteDialogs.h"
#include "threads/ThreadCommands.h"
#include "threads/ThreadDialogs.h"
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <oneapi/tbb/global_control.h>
#include <utility>

MainApp::MainApp() {
    PTemporaryFileServices::setProductName("Brindlemar");
    refreshProfilePaths();
    setApplication(this);
    // The design windows' drawing tasks run from this application's idle.
    outlineSeams().queueTask = [this](PTask* task) { return addPendingObject(task); };
    // The file dialogs' previews draw a design's stitches as its companion
    // picture shows them.
    fileSeams().drawDesign = [](const PString& path, const PString& caption, imaging::Image& picture) {
        UnifiedDesign design;
        DozHeader header;
        if (design.load(path, header) != 0) return -1;
        return renderDesignThumbnailBitmap(picture, design.getStcDesign(), design.getPalette(), caption);
    };
    // The condensed export's compatible form converts in a window of its own
    // that nobody sees, with the recognition options the person set.
    condensedSeams().newHiddenDesignWindow = [this](const PString& name) -> DozWin* {
        MainWindow* main = getMainFrame();
        return main ? main->newHiddenDesignWindow(name) : nullptr;
    };
    condensedSeams().discardWindow = [this](DozWin* window) {
        if (MainWindow* main = getMainFrame()) main->discardHiddenDesignWindow(window);
    };
    condensedSeams().recognitionOptions = [this]() -> const StoOptions* {
        MainWindow* main = getMainFrame();
        return main ? &main->getStoOptions() : nullptr;
    };
    // The User Settings pages reach the tools through the application.
    progSettingsSeams().setManualStartStop = [this](int on) { setManualStartStop(on); };
    progSettingsSeams().broadcastRightClickMode = [this](int mode) { broadcastRightClickMode(mode); };
    // The print dialog's and the preview's "Print settings..." open the print pages.
    printingSeams().showPrintSettingsSheet = [](PWindow* owner) {
        showPrintSettingsSheet(owner ? CWnd::FromHandle(owner->getHWND()) : nullptr);
    };
    // A traced picture is smoothed unless the picture dialog's Clip Art box
    // was ticked when it was chosen.
    traceSeams().clipArtChosen = [this] {
        MainWindow* frame = getMainFrame();
        CPreviewFileDlg* pictures = frame ? frame->getPreviewFileDialog() : nullptr;
        return pictures && pictures->isClipArt();
    };
    // The settings sheet's Paste takes what the settings painter copied.
    settingsSheetSeams().formatClipboardBag = [] { return getFormatClipboardBag(); };
    formatPasteSeams().buildSettingChange = [](DozWin* window, const PList<PSetting*>& candidates,
                                               const PSetBag& current, int* baseCurveChanged) {
        return buildSettingChangeCommand(window, candidates, current, baseCurveChanged);
    };
    printingSeams().queueTask = [this](PTask* task) { return addPendingObject(task); };
    // The 3-D view's Print: its picture as the backdrop of an empty worksheet,
    // through the main window's print dialog.
    printingSeams().print3DView = [this](PWindowObject*, PchWin* window, const PString& picturePath, int fitToPage) {
        MainWindow* main = getMainFrame();
        PPrintDialog* dialog = main ? main->getPrintDialog() : nullptr;
        if (!dialog || !window) return 1;
        PBackdrop picture;
        if (picture.load(picturePath) != 0) return 1;
        return print3DView(*dialog, window, &picture, fitToPage);
    };
    // Worksheets shade their 3-D pictures as the main window's 3-D view does.
    printingSeams().view3DSettings = [this]() -> const View3DSettings* {
        MainWindow* main = getMainFrame();
        return main ? main->getView3DSettings() : nullptr;
    };
    // A design window's 3-D view: a floating window of this application.
    outlineSeams().open3DView = [this](DozWin* window, const PString& title,
                                       const View3DSettings& settings) -> PWindowObject* {
        auto* view = new View3DWin(window, title, &settings);
        if (!makeWindow(view)) return nullptr;
        view->show();
        return view;
    };
    // The entry tools whose settings the settings ribbon shows while current.
    outlineSeams().activePunchTool = []() -> PTool* { return getActivePunchTool(); };
    selToolSeams().setActivePunchTool = [](PTool* tool) { setActivePunchTool(dynamic_cast<PunchTool*>(tool)); };
    outlineSeams().abandonPunchEntry = []() {
        if (PunchTool* punch = getActivePunchTool()) punch->abandonEntry();
    };
    outlineSeams().activeTextTool = []() -> PTool* { return getActiveGTextTool(); };
    selToolSeams().setActiveTextTool = [](PTool* tool) { setActiveGTextTool(dynamic_cast<PGTextTool*>(tool)); };
    outlineSeams().makeSetMultiCmd = [](DozWin* window, const PSetBag& style, const PList<PSetting*>& bag,
                                        bool skipEqual) {
        return buildSettingChangeCommand(window, style.getSettings(), PSetBag(bag), nullptr, skipEqual);
    };
    // The window's conversions of its selection, with no preset.
    outlineSeams().makeConvertCmd = [](UnifiedWindow* window, uint16_t code) -> PCommand* {
        return new PConvertCmd(window, code, PHandle<PFEffect>(new PFEffect));
    };
    outlineSeams().makeVertexCmd = [](DozWin* window, int id, int generate) -> PCommand* {
        return editcmds::makeVertexMenuCmd(window, id, generate);
    };
    outlineSeams().makeAverageAnchorsCmd = [](DozWin* window, short mode, int generate) -> PCommand* {
        return editcmds::makeAverageVerticesCmd(window, static_cast<unsigned short>(mode), generate);
    };
    outlineSeams().makePresetConvertCmd = [](UnifiedWindow* window, uint16_t code,
                                             PHandle<PFEffect> preset) -> PCommand* {
        return new PConvertCmd(window, code, preset);
    };
    // The commands that follow a setting change where layers below the
    // editing commands build it.
    outlineSeams().makeRemoveStrokeColourCmd = [](DozWin* window, PSelection* selection) -> PCommand* {
        return new PRemoveStrokeColourCmd(window, selection);
    };
    outlineSeams().makeChangeBaseCurveTypeCmd = [](DozWin* window, PSelection* selection) -> PCommand* {
        return new PChangeBaseCurveTypeCmd(window, selection);
    };
    // Delete in stitch editing and on the canvas's embedded objects.
    stitchSeams().deleteStitches = [](PchWin* window, PStcSelection* selection) -> PCommand* {
        return selection ? new PDeleteStcGroupCmd(window, *selection) : nullptr;
    };
    oleSeams().deleteObject = [](DesignWin* window) -> PCommand* { return new PDeleteOleObjectCmd(window); };
    // While a drawing of the artwork program is hosted, nothing is dropped
    // onto a design window's canvas.
    oleSeams().hostsArtwork = [this] {
        MainWindow* main = getMainFrame();
        return main && main->getHostedDocument() != nullptr;
    };
    // Apply Style's "Reset", Reset Style and the automatic reset before a
    // style take settings back to where a new segment's stand.
    outlineSeams().createResetStyle = [](PFStyle& style) { return createResetStyle(style); };
    // The batch mode's last step shows each design's sequence view on the
    // page of the mode.
    mainSeams().showSequenceView = [](UnifiedWindow& window, int mode) {
        ISequenceView* pane = window.getSequenceView();
        if (!pane) {
            window.dockSequenceView(mode);
            return;
        }
        if (pane->getSide() != mode) pane->setSide(mode);
        window.showSequenceView(1);
    };
    // The stitch layer's machine commands, thread changes and group commands.
    stitchedit::installStitchLayerCommands();
    // The command dialog's drop sequins, with the segment's sequin settings.
    mainwin::installSequinCommands();
    // The select tool's stitch work: picking, selecting and dragging stitches.
    selToolSeams().makeStitchSubTool = []() -> PTool* { return new PSelStitch; };
    selToolSeams().canGroupSegments = [](const PList<GenericSegment*>& segments) {
        return ::canGroupSegments(segments);
    };
    // Paste from Clipboard puts the clipboard's stitches after the current one.
    stitchSeams().addStitches = [](PchWin* window, PStcNode* node, const std::vector<PStitch>& stitches) -> PCommand* {
        return new PAddStitchesCmd(window, node, stitches);
    };
    // The outline layer's Move... moves the selection by the typed distance.
    outlineSeams().makeMoveGroupCmd = [](DozWin* window, const DVector& by) -> PCommand* {
        return new PMoveGroupCmd(window, by);
    };
    // Align... moves each segment by its own vector, as one step.
    outlineSeams().makeMoveSegmentsCmd = [](DozWin* window,
                                            const std::vector<OutlineSeams::SegmentMove>& moves) -> PCommand* {
        auto* command = new PMetaHandleCmd(window);
        for (const OutlineSeams::SegmentMove& m : moves) command->addCommand(new MoveSegCmd(window, m.segment, m.by));
        return command;
    };
    outlineSeams().makeRotateGroupCmd = [](DozWin* window, double radians, const DPoint& centre) -> PCommand* {
        return new PRotateGroupCmd(window, radians, centre, DPoint(), DPoint(), 0);
    };
    // The group menu's commands over the selection.
    outlineSeams().makeSelectionCmd = [](DozWin* window, int id, PSelection* selection) -> PCommand* {
        switch (id) {
        case 32800: return selection ? new PRemoveFillColourCmd(window, selection) : nullptr;
        case 1048: return makeSteilToSatinCommand(window, selection);
        case 1065: return createWaveCombineCmd(window, selection);
        case 1044: return selection ? new PGroupSTOCmd(window, *selection) : nullptr;
        case 1024: return selection ? new SegResetHandleCmd(window, selection->getSegments()) : nullptr;
        case 32813: return new PSequinToArtworkCmd(window, 0x9F0C, PHandle<PFEffect>(new PFEffect));
        case 32792: return selection ? makeRemoveTextEditsCmd(window, selection->getSegments()) : nullptr;
        default: return nullptr;
        }
    };
    outlineSeams().runFilterDialog = [this](DozWin* window) {
        FilterDialog dialog(window, 0, this);
        return dialog.execute() == 1 ? 1 : 0;
    };
    outlineSeams().runApplyEnvelopeDialog = [](DozWin* window, int& index) {
        ApplyEnvelopeDlg dialog(window, &index);
        return dialog.execute() == 1 ? 1 : 0;
    };
    outlineSeams().makeApplyEnvelopeCmd = [](DozWin* window, int index, int generate) -> PCommand* {
        return new ApplyEnvelopeCmd(window, index, generate);
    };
    // The group menu's Power Edit and Circular Copy, and the resize dialog
    // the unified window's Size reaches.
    outlineSeams().makePowerMoveTool = [](PSelection* selection) -> PTool* { return new PowerMoveGroup(selection); };
    outlineSeams().makeCircularCopyTool = [](PSelection* selection) -> PTool* { return new CircularCopy(selection); };
    // The group menu's and the Transformation bar's Duplicate (Ctrl+D).
    outlineSeams().makeDuplicateTool = [](DozWin* window, PSelection* selection) -> PTool* {
        IConsoleApp* console = getConsoleApp();
        PProfileWorkstationContext* ws = console ? console->getWorkstationContext() : nullptr;
        const int content = ws ? ws->isDraggingContent() : 0, rightClick = ws ? ws->isRightClickCurvePoint() : 0;
        return new CopyGroup(window->currentDesign(), selection, content, rightClick, 1);
    };
    // The group menu's and the Transformation bar's Power Copy (Ctrl+W).
    outlineSeams().makePowerCopyTool = [](DozWin* window, PSelection* selection) -> PTool* {
        IConsoleApp* console = getConsoleApp();
        PProfileWorkstationContext* ws = console ? console->getWorkstationContext() : nullptr;
        return new PowerCopyGroup(window, selection, 1, ws ? ws->isRightClickCurvePoint() : 0);
    };
    // The group menu's and the Transformation bar's Offset (Shift+O).
    outlineSeams().canOffsetSelection = [](PSelection* selection) { return canOffsetSelection(selection); };
    outlineSeams().makeOffsetTool = [](PSelection* selection) -> PTool* { return new OffsetTool(selection); };
    // The group menu's and the Transformation bar's Reflect (Ctrl+F).
    outlineSeams().runReflectDialog = [](DozWin* window, int& mode, int& reverse, int& copy) {
        ReflectDialog dialog(window);
        dialog.bindResults(&mode, &reverse, &copy);
        dialog.execute();
    };
    outlineSeams().makeMirrorTool = [](PSelection* selection, int mode, int copy, int reverse) -> PTool* {
        return new MirrorGroup(selection, mode, copy, reverse);
    };
    // The group menu's Save > Symbol...
    outlineSeams().makeSymbolSaveTool = [](PSelection* selection) -> PTool* { return new SymbolSave(selection); };
    // The group menu's Save > Sequin Shape...
    // The group menu's Save > Connection End...
    outlineSeams().runConnectionEndDialog = [](DozWin*, PSelection* selection, PString& name, int& reference) {
        SaveAsConnectionEndDialog dialog(&name, &reference);
        dialog.setSelection(selection);
        return static_cast<int>(dialog.DoModal());
    };
    outlineSeams().runSaveSequinDialog = [](DozWin* window, PSelection* selection) {
        SaveSequinDlg dialog(window);
        dialog.setSelection(selection);
        return dialog.DoModal() == IDOK ? 1 : 0;
    };
    copygroup::repeatDialog() = [](PWindowObject* parent, int metric, PString& x, PString& y, int& relative,
                                   PString& repeats) {
        CopygrouDlg dialog(parent, metric);
        dialog.setValues(&x, &y, &relative, &repeats);
        return dialog.execute() == 1 ? 1 : 0;
    };
    // The group menu's Reduce Nodes.
    outlineSeams().makeReduceNodesCmd = [](DozWin* window, PSelection* selection) -> PCommand* {
        return new PReduceNodesCmd(window, selection);
    };
    // The group menu's Cut, Copy and Paste and its automatic commands.
    outlineSeams().makeClipboardCmd = [](DozWin* window, int id) -> PCommand* {
        switch (id) {
        case 1011: return new PCutOtlCmd(window);
        case 1010: return new PCopyOtlCmd(window);
        case 1009: return new PPasteOtlCmd(window);
        default: return nullptr;
        }
    };
    outlineSeams().runAutoCommand = [](DozWin* window, int id) { return mainauto::runAutoCommandOn(window, id); };
    outlineSeams().runAutoSequence = [](DozWin* window) { return mainauto::runAutoSequenceOn(window); };
    outlineSeams().makeDeleteGroupCmd = [](DozWin* window, PSelection* selection) -> PCommand* {
        return selection ? new PDeleteGroupCmd(window, *selection) : nullptr;
    };
    outlineSeams().runResizeDialog = [](UnifiedWindow* window, PString& width, PString& height, int keep) {
        const int metric = window && window->getLengthUnitMode() == PUnitPreferences::kInches ? 0 : 1;
        ResizeDlg dialog(window, metric);
        if (PStringResManager* strings = getStringResManager(); strings && strings->get(2168).length())
            dialog.setCaption(strings->get(2168));
        dialog.setValues(&width, &height, keep);
        return dialog.execute();
    };
    outlineSeams().makeCombineCmd = [](DozWin* window, int kind) -> PCommand* {
        return new CompoundPathCombineCmd(window, window->currentDesign(), window->getSelection(0), kind);
    };
    outlineSeams().makeAutoBreakUpCmd = [](DozWin* window, int option, int deferred) -> PCommand* {
        return new AutoBreakUpCmd(window, option, deferred);
    };
    outlineSeams().makeMultiBreakupCmd = [](DozWin* window, int variant, int data, double value) -> PCommand* {
        return new CompoundPathMultiBreakupCmd(window, window->currentDesign(), data, value, variant);
    };
    outlineSeams().showSegmentSettingsSheet = [](PWindowObject* parent, const PList<PSetting*>& settings,
                                                 PList<PSetting*>& output, double density, int readOnly, int plotter) {
        return showSegmentSettingsSheet(parent, settings, output, density, readOnly, plotter);
    };
    // The sequence view beside a design window: its segments and elements.
    outlineSeams().makeSequenceView = [](UnifiedDesign* design, UnifiedWindow* window) -> ISequenceView* {
        return new CSequenceView(design, window);
    };
    outlineSeams().makeSettingChangeCmd = [](DozWin* window, const PList<PSetting*>& candidates,
                                             const PList<PSetting*>& current) {
        return buildSettingChangeCommand(window, candidates, PSetBag(current), nullptr);
    };
    // "Edit Stitch Types" with its chooser of a new stitch type, and the
    // command that installs the list it leaves.
    outlineSeams().runStitchClientListDialog = [](PWindowObject* parent, DozWin* window, const StitchClientPath* path,
                                                  int maxCount, StitchClientHandleList& list,
                                                  StitchClientHandleSet& added, StitchClientHandleSet& deleted,
                                                  PCommand*& result) {
        PathSegStitchClientFactoryDialog chooser(parent);
        return runStitchClientListDialog(parent, window, path, maxCount, &chooser, &list, &added, &deleted, &result);
    };
    outlineSeams().makeStitchClientListCmd = [](DozWin* window, PathSeg* segment, const StitchClientHandleList& list,
                                                const StitchClientHandleSet& added,
                                                const StitchClientHandleSet& deleted) -> PCommand* {
        return new PathSegStitchClientListCmd(window, segment, list, added, deleted);
    };
    // The outline layer's setting edits, Modify Text's dialogs, Apply Style
    // and the selection's settings sheet.
    outlineSeams().makeSetCmd = [](DozWin* window, const PSetting& value, PSetting* target) -> PCommand* {
        PList<PSetting*> targets;
        targets.add(target);
        return new PSetCmd(window, value, targets);
    };
    outlineSeams().runModifyTextDialog = [](DozWin* window, OutlineSeams::TextDialog kind, PList<PString>& texts) {
        while (kind != OutlineSeams::TextDialog::Lines && texts.length() < 2) texts.add(PString());
        int answer = 2;
        switch (kind) {
        case OutlineSeams::TextDialog::OneLine: {
            PromptDialog dialog(window);
            dialog.setString(&texts[0]);
            answer = dialog.execute();
            break;
        }
        case OutlineSeams::TextDialog::Lines: {
            MultilinePromptDialog dialog(window);
            dialog.setLines(&texts);
            answer = dialog.execute();
            break;
        }
        case OutlineSeams::TextDialog::Circle: {
            PCircleDialog dialog(window, window->getApp());
            dialog.setTexts(&texts[0], &texts[1]);
            answer = dialog.execute();
            break;
        }
        case OutlineSeams::TextDialog::Monogram: {
            P3LetterDialog dialog(window, window->getApp());
            dialog.setTexts(&texts[0], &texts[1]);
            answer = dialog.execute();
            break;
        }
        }
        return answer == 1 ? 1 : 2;
    };
    outlineSeams().runApplyStyleDialog = [](DozWin*, PString& name) {
        ApplyStyleDlg dialog(&name);
        return static_cast<int>(dialog.DoModal());
    };
    outlineSeams().runSelectionSettingsSheet = [](PWindowObject* parent, DozWin* window,
                                                  const PList<PSetting*>& shown) {
        runSegmentSettingsSheet(parent, window, shown);
    };
    // The sequin settings show the needle bar's colours.
    sequinSettingPalette() = [this]() -> const ThreadPalette* {
        MainWindow* main = getMainFrame();
        PTNeedleBar* bar = main ? main->getNeedleBar() : nullptr;
        return bar ? &bar->getPalette() : nullptr;
    };
    // The stitch file options' Sequin... edits the recognised sequins' values
    // in the sequin settings dialog, which writes them back on OK only.
    fileSeams().editSequins = [](PWindowObject* parent, StoSequinValues& v) {
        SequinSettingDlg dialog(parent);
        dialog.setSettingObjects(&v.usePattern, &v.pattern, &v.shape[0], &v.shape[1], &v.needle[0], &v.needle[1],
                                 &v.size[0], &v.size[1], &v.holeSize[0], &v.holeSize[1]);
        return dialog.execute();
    };
    // A segment's thread and the needle bar's thread and palette commands.
    installThreadCommands();
    // The needle bar's palette menu: the rename dialog and the palette editor.
    installPaletteDialogs();
    // The needle bar's thread chart and thread property dialogs.
    installThreadDialogs();
    // The needle bar's "Laser Settings...": the design's laser chart in its
    // dialog, from the clicked needle; OK with a changed chart writes it
    // back through the window's log, so one undo takes the edit back.
    needleBarSeams().runPlotterSettings = [](DozWin* window, int needle, double density, PWindowObject* parent) {
        PDesign* design = window ? window->currentDesign() : nullptr;
        if (!design) return -1;
        PList<PSEITPlotterChartEntry>& chart = design->getSEITPlotterChart();
        if (needle < 0 || needle >= chart.length()) return -1;
        auto* bar = dynamic_cast<PTNeedleBar*>(parent);
        const ThreadPalette palette = bar ? bar->getPalette() : design->getPalette();
        PList<PSEITPlotterChartEntry> edited = chart;
        PSEITPlotterSettings dialog(&edited, needle, density, window->getLengthUnitMode(), palette,
                                    parent ? CWnd::FromHandle(parent->getHWND()) : nullptr);
        const int answer = static_cast<int>(dialog.DoModal());
        if (answer == IDOK && !(edited == chart)) {
            auto* command = new PSetPlotterChartCmd(window, design, edited);
            if (IToolApp* tools = getToolApp(); tools && window->getCanvas())
                tools->logCommand(window->getCanvas(), command);
            else {
                command->execute();
                delete command;
                if (PCanvas* canvas = window->getCanvas()) canvas->setModified(1);
            }
        }
        return answer;
    };
    installSettingsSheetSeams();
    installCellGrid();
    installStitchSettingsPages();
    // Closing a modified design window with Yes saves it by the main
    // window's Save: 0 saved, else failed (and the window stays).
    outlineSeams().saveDesignWindow = [this](DozWin* window) {
        MainWindow* main = getMainFrame();
        return main ? main->saveDesignWindow(window) : 1;
    };
    // Closing a window whose format keeps less than a design file with Yes
    // to the question saves it as a design file under a chosen name.
    outlineSeams().saveDesignWindowAsTvx = [this](DozWin* window, const PString& stem) {
        MainWindow* main = getMainFrame();
        return main ? main->saveDesignWindowAsTvx(window, stem) : 1;
    };
}

class SchedulerLimit : public tbb::global_control {
public:
    using tbb::global_control::global_control;
};

MainApp::~MainApp() {
    if (occManager_) AfxEnableControlContainer(nullptr);
    platform::record("besko", "setExiting");
    accelerators_.reset();
    setAccelerators(nullptr);
    machine_.reset();
    design_.reset();
    user_.reset();
    workstation_.reset();
    independent_.reset();
    seit_.reset();
    endSettings();
    closeSplash();
    ThreadDB::shutdown();
    outlineSeams().queueTask = nullptr;
    printingSeams().queueTask = nullptr;
    printingSeams().print3DView = nullptr;
    printingSeams().view3DSettings = nullptr;
    outlineSeams().open3DView = nullptr;
    outlineSeams().activePunchTool = nullptr;
    selToolSeams().setActivePunchTool = nullptr;
    selToolSeams().makeStitchSubTool = nullptr;
    selToolSeams().canGroupSegments = nullptr;
    stitchSeams().addStitches = nullptr;
    outlineSeams().abandonPunchEntry = nullptr;
    outlineSeams().activeTextTool = nullptr;
    selToolSeams().setActiveTextTool = nullptr;
    outlineSeams().makeSetMultiCmd = nullptr;
    outlineSeams().makeConvertCmd = nullptr;
    outlineSeams().makePresetConvertCmd = nullptr;
    outlineSeams().makeVertexCmd = nullptr;
    outlineSeams().makeAverageAnchorsCmd = nullptr;
    outlineSeams().makeRemoveStrokeColourCmd = nullptr;
    outlineSeams().makeChangeBaseCurveTypeCmd = nullptr;
    stitchSeams().deleteStitches = nullptr;
    stitchSeams().layerCommand = nullptr;
    stitchSeams().handlesLayerCommand = nullptr;
    stitchSeams().makeSplitAtStitchCmd = nullptr;
    oleSeams().deleteObject = nullptr;
    oleSeams().hostsArtwork = nullptr;
    outlineSeams().createResetStyle = nullptr;
    mainSeams().showSequenceView = nullptr;
    outlineSeams().makeMoveGroupCmd = nullptr;
    outlineSeams().makeMoveSegmentsCmd = nullptr;
    outlineSeams().makeRotateGroupCmd = nullptr;
    outlineSeams().makeSelectionCmd = nullptr;
    outlineSeams().runApplyEnvelopeDialog = nullptr;
    outlineSeams().makeApplyEnvelopeCmd = nullptr;
    outlineSeams().makePowerMoveTool = nullptr;
    outlineSeams().makeCircularCopyTool = nullptr;
    outlineSeams().makeDuplicateTool = nullptr;
    outlineSeams().makePowerCopyTool = nullptr;
    outlineSeams().runReflectDialog = nullptr;
    outlineSeams().makeMirrorTool = nullptr;
    outlineSeams().makeSymbolSaveTool = nullptr;
    outlineSeams().runSaveSequinDialog = nullptr;
    outlineSeams().runConnectionEndDialog = nullptr;
    outlineSeams().canOffsetSelection = nullptr;
    outlineSeams().makeOffsetTool = nullptr;
    copygroup::repeatDialog() = nullptr;
    outlineSeams().makeReduceNodesCmd = nullptr;
    outlineSeams().makeClipboardCmd = nullptr;
    outlineSeams().runAutoCommand = nullptr;
    outlineSeams().runAutoSequence = nullptr;
    outlineSeams().makeDeleteGroupCmd = nullptr;
    outlineSeams().runResizeDialog = nullptr;
    outlineSeams().makeCombineCmd = nullptr;
    outlineSeams().makeAutoBreakUpCmd = nullptr;
    outlineSeams().makeMultiBreakupCmd = nullptr;
    outlineSeams().showSegmentSettingsSheet = nullptr;
    outlineSeams().makeSequenceView = nullptr;
    outlineSeams().makeSettingChangeCmd = nullptr;
    outlineSeams().runStitchClientListDialog = nullptr;
    outlineSeams().makeStitchClientListCmd = nullptr;
    outlineSeams().makeSetCmd = nullptr;
    outlineSeams().runModifyTextDialog = nullptr;
    outlineSeams().runApplyStyleDialog = nullptr;
    outlineSeams().runSelectionSettingsSheet = nullptr;
    removeThreadCommands();
    removePaletteDialogs();
    needleBarSeams().runThreadChart = nullptr;
    needleBarSeams().runThreadProperties = nullptr;
    needleBarSeams().runPlotterSettings = nullptr;
    fileSeams().editSequins = nullptr;
    settingsFilterSheet() = nullptr;
    outlineSeams().saveDesignWindow = nullptr;
    outlineSeams().saveDesignWindowAsTvx = nullptr;
    pending_.clear();
    TermBroskel();
    toolBars_.clear();
    scheduler_.reset();
    if (getApplication() == this) setApplication(nullptr);
}

void MainApp::refreshProfilePaths() {
    PString state;
    getStateFilePath(state);
    stateProfile_.setPath(shellpaths::toHostPath(state));
    configProfile_.setPath(shellpaths::toHostPath(getConfigFilePath()));
}

PProfileMachineContext* MainApp::getMachineContext() { return machine_.get(); }
PProfileDesignContext* MainApp::getDesignContext() { return design_.get(); }
PProfileWorkstationContext* MainApp::getWorkstationContext() { return workstation_.get(); }

PString MainApp::fontFolder() {
    // The workstation's font folder; without one, "Fonts" beside the program.
    const PString folder = workstation_ ? workstation_->getFontPath() : PString();
    if (!folder.isEmpty()) return folder;
    PString home;
    getHomeFolder(home);
    return shellpaths::join(home, "Fonts");
}
PProfileUserContext* MainApp::getUserContext() { return user_.get(); }
PProfileIndependentContext* MainApp::getIndependentContext() { return independent_.get(); }
PSEITContext* MainApp::getSEITContext() { return seit_.get(); }

void MainApp::initApplication() {
    QLNApp::initApplication();
    // Every control site of the program answers the web browser as its host
    // and gives pages the application's window.external.
    external_ = std::make_unique<CImpIDispatch>();
    occManager_ = std::make_unique<CCustomOccManager>(external_.get());
    AfxEnableControlContainer(occManager_.get());
    // A command line that cannot be handed over is opened here instead.
    if (HWND running = findRunningInstance()) {
        if (handOverCommandLine(running)) reportError(4);
    }
    accelerators_ = std::make_unique<PAccel>(getInstance(), mainaccel::resourceName());
    setAccelerators(accelerators_.get());
    platform::record("mfc", "AfxWinInit");
    platform::record("ole", "CoInitialize");
}

void MainApp::fatalStartupError(int stringId) {
    closeSplash();
    fatalError(getStringResManager()->get(stringId));
}

void MainApp::initInstance() {
    if (splashEnabled_) splash_.start();
    // A run that failed could not remove its private temporary folder, which
    // may hold copies of designs: the next start does.
    PTemporaryFileServices::removeStaleFolders();
    setLegacyFileVersion(this);
    PList<PString> args;
    getArguments(args);
    if (args.length() > 0) args.remove(0);
    refreshProfilePaths();
    machine_.reset(createMachineContext(&configProfile_, PString()));
    design_.reset(createDesignContext(&configProfile_, PString()));
    workstation_.reset(createWorkstationContext(&configProfile_, PString()));
    seit_.reset(createSEITContext());
    if (seit_) {
        PString data;
        getDataFolder(data);
        seit_->initSEITContext(shellpaths::toHostPath(shellpaths::join(data, "LaserWorkAreas.txt")), 0);
    }
    user_.reset(createUserContext(&configProfile_, PString()));
    independent_.reset(createIndependentContext(&configProfile_, PString()));
    int threads = workstation_ ? workstation_->getMaxParallelTasks() : 0;
    schedulerThreads_ = threads < 1 ? -1 : threads;
    if (schedulerThreads_ > 0)
        scheduler_ = std::make_unique<SchedulerLimit>(tbb::global_control::max_allowed_parallelism,
                                                      static_cast<size_t>(schedulerThreads_));
    {
        // The shipped thread charts lie in the data folder; the user's own
        // threads go to the chosen thread folder, else beside them.
        PString data;
        getDataFolder(data);
        ThreadDB::setChartDir(shellpaths::toHostPath(shellpaths::join(data, "ThreadCharts")));
        PString threadFolder = workstation_ ? workstation_->getThreadDBPath() : PString();
        if (threadFolder.isEmpty()) threadFolder = shellpaths::toHostPath(shellpaths::join(data, "ThreadDB"));
        ThreadDB::setThreadDir(threadFolder);
    }
    if (workstation_) {
        // The pattern libraries read from the folders the user chose.
        gFillPatternPath = workstation_->getFillPatternPath();
        gCarveTilePatternPath = workstation_->getCarveTilePatternPath();
        gProgrammedPatternPath = workstation_->getProgrammedPatternPath();
        gLockstitchPath = workstation_->getLockstitchPath();
        gSequinShapePath = workstation_->getSequinShapePath();
        gSequinPatternPath = workstation_->getSequinPatternPath();
        gCustomConnectionEndPath = workstation_->getCustomConnectionEndPath();
    }
    InitBroskel();
    if (!machine_ || !design_ || !user_ || !independent_) {
        fatalStartupError(13);
        return;
    }
    registerStitchTypes();
    registerArtworkStitchType();
    registerChenilleStitchTypes();
    checkLanguageVersion();
    if (PError::getReportedError() >= 0) return;
    initSettings();
    // The monograms and embroidery fonts are read from the workstation's
    // font folder first; the choices then fill the embroidery fonts, so that
    // new lettering finds its starting font among them.
    Monogram::initmono(fontFolder(), true);
    initSettingChoices();
    initPGTextFontData(gGTextFontData, 0);
    // File > New asks for the recipe in the New Design dialog.
    installNewDesignDialog();
    // Message 0x613 reads them again.
    mainSeams().reloadFonts = [this](const PString& folder) {
        Monogram::initmono(folder.isEmpty() ? fontFolder() : folder, true);
        initPGTextFontData(gGTextFontData, 0);
    };
    addSettingsRibbonResources();
    initSettingLabels();
    initVorSettings();
    PString data;
    getDataFolder(data);
    loadPatternLibraries(data);
    if (checkFillPatterns(gFillManager, data, this)) showSplash();
    PString caption = getApplicationName();
    registerMainMenu();
    mainWindow_ = new MainWindow(caption, kMainMenuName, this, args);
    setMainWindow(mainWindow_);
    if (workstation_) {
        workstation_->setFrame(mainWindow_);
        workstation_->readProfile(&configProfile_, PString());
        // The style library keeps one file per style in the Styles folder.
        const PString styles = workstation_->getStylePath();
        PFStyle::setFolder(styles.isEmpty() ? data.str() + "/Styles" : styles.str());
        // The effect sets (presets) lie in the preset folder, else beside the
        // styles in the data folder.
        const PString presets = workstation_->getEffectPath();
        PFEffectSet::setFolder(presets.isEmpty() ? data.str() + "/Presets" : presets.str());
    }
    if (!workstation_) {
        fatalStartupError(13);
        return;
    }
    writeDiagnostics();
    createToolBars();
}

void MainApp::checkLanguageVersion() {
    LanguageVersionCheck r = ::checkLanguageVersion(getLanguageLibrary(), configProfile_, [this] { hideSplash(); });
    if (r == LanguageVersionCheck::NoVersionInfo) fatalStartupError(991);
}

void MainApp::onIdle() {
    // The highest priority first; among equals the one queued first, so that
    // tasks run in the order they were started.
    auto front = std::max_element(
        pending_.begin(), pending_.end(),
        [](const std::unique_ptr<PTask>& a, const std::unique_ptr<PTask>& b) { return a->priority < b->priority; });
    if (front == pending_.end()) return;
    PTask* task = front->get();
    if (!task->step(500)) return;
    // The slice may have queued further tasks: find the finished one again,
    // and take it out before its destructor can call back into anyone.
    auto it = std::find_if(pending_.begin(), pending_.end(),
                           [task](const std::unique_ptr<PTask>& p) { return p.get() == task; });
    if (it == pending_.end()) return;
    std::unique_ptr<PTask> finished = std::move(*it);
    pending_.erase(it);
}

int MainApp::addPendingObject(PTask* task) {
    if (!task) return 0;
    size_t before = pending_.size();
    pending_.push_back(std::unique_ptr<PTask>(task));
    return pending_.size() == before + 1 ? 1 : 0;
}

void MainApp::writeContext(PProfileContext* context) {
    if (context) context->writeProfile(&configProfile_, PString());
}

int MainApp::exit() {
    if (!QLNApp::exit()) return 0;
    platform::record("besko", "setExiting");
    bool forbidden = isSavingForbidden();
    closeStitchTypeRegistrations(this);
    Sleep(1);
    PTool* none = nullptr;
    setCurrentTool(none);
    if (!forbidden) {
        writeContext(machine_.get());
        writeContext(design_.get());
        writeContext(workstation_.get());
        writeContext(user_.get());
    }
    platform::record("ole", "CoUninitialize");
    return 1;
}

void MainApp::showDiagnostics(PWindow* window) { ::showDiagnostics(window); }

void MainApp::closeSplash() { splash_.closeSplash(mainWindow_); }
void MainApp::hideSplash() { splash_.hideSplash(mainWindow_); }
void MainApp::showSplash() { splash_.showSplash(mainWindow_); }

void MainApp::clearRibbon() {
    if (PSRibbon* ribbon = mainWindow_ ? mainWindow_->getRibbon() : nullptr) ribbon->clear();
}

void MainApp::stopNudgeTimer() {
    if (mainWindow_) mainWindow_->stopNudgeTimer();
}

void MainApp::setCurrentTool(PTool*& tool) {
    QLNApp::setCurrentTool(tool);
    auto unselectEverything = [this] {
        for (PDockableToolBar* bar : toolBars_)
            if (bar && bar->getToolBar()) bar->getToolBar()->unselectAll();
    };
    if (!tool) {
        unselectEverything();
        if (mainWindow_) mainWindow_->setWorkspaceCurrentCommand(-1);
        return;
    }
    PCButton* button = nullptr;
    for (PDockableToolBar* bar : toolBars_) {
        PToolBar* tb = bar ? bar->getToolBar() : nullptr;
        if (!tb) continue;
        for (int i = 0; i < tb->numTools() && !button; ++i)
            if (tb->getTool(i) == tool) button = tb->getButtonAtIndex(i);
        if (button) break;
    }
    unselectEverything();
    for (PDockableToolBar* bar : toolBars_) {
        PToolBar* tb = bar ? bar->getToolBar() : nullptr;
        if (tb && tb->showSelectedTool(tool) == 0) break;
    }
    if (mainWindow_) mainWindow_->setWorkspaceCurrentCommand(button ? button->getId() : -1);
}

int MainApp::entry(HINSTANCE instance, const char* commandLine, int showCommand) {
    // Without a handle the program's own module is the instance: its
    // resources (the splash picture, the accelerators) are found through it.
    setInstance(instance ? instance : GetModuleHandle(nullptr));
    setPrevInstance(nullptr);
    setShowCommand(showCommand);
    // The program path, quoted when it holds a blank, then the arguments.
    PString program = shellpaths::programFilePath();
    PString text = program.findChar(' ') >= 0 ? PString::format("\"%s\"", program.c_str()) : program;
    if (commandLine && *commandLine) text += PString(" ") + commandLine;
    setCommandLineText(text);
    refreshProfilePaths();
    PProfile config(shellpaths::toHostPath(getConfigFilePath()));
    int useOldAgent = config.getIntVal("User Context::Mordrel", "useOldAgent", 0);
    if (useOldAgent) {
        ExceptionHandler handler;
        PString data, home;
        getDataFolder(data);
        getHomeFolder(home);
        // The two paths the handler uses are filled first, inside the frame.
        gStackLogPath = shellpaths::join(data, "stack.log");
        gFailureAgentPath = shellpaths::join(home, "Mordrel");
        handler.setStackLogPath(shellpaths::toHostPath(gStackLogPath).c_str());
        handler.setAgentPath(shellpaths::toHostPath(gFailureAgentPath).c_str());
        handler.install();
        run();
        handler.uninstall();
    } else {
        run();
    }
    // A process ends with 0 on success; a recorded error says what stopped it.
    switch (PError::getReportedError()) {
    case -1: return kExitOk;
    case 0: return kExitNoWindow;
    case 4: return kExitAnotherInstance;
    default: return kExitOtherError;
    }
}

void loadPatternLibraries(const PString& dataFolder) {
    // A folder the user did not choose is the shipped one in the data folder.
    const std::pair<PString*, const char*> folders[] = {
        {&gFillPatternPath, "FillPatterns"},           {&gCarveTilePatternPath, "CarveTiles"},
        {&gProgrammedPatternPath, "Programmed"},       {&gLockstitchPath, "LockStitches"},
        {&gSequinShapePath, "SequinShapes"},           {&gSequinPatternPath, "SequinPatterns"},
        {&gCustomConnectionEndPath, "ConnectionEnds"}, {&gUnderlayPatternPath, "UnderlayPatterns"},
    };
    for (const auto& [path, shipped] : folders)
        if (path->isEmpty()) *path = shellpaths::join(dataFolder, shipped);
    // A pattern file that cannot be read is named in the data folder's log.
    const PString log = shellpaths::join(dataFolder, "BadPatterns.log");
    setBadPatternReporter([log](const PString& path, const PString& reason) {
        if (FILE* f = std::fopen(shellpaths::toHostPath(log).c_str(), "a")) {
            std::time_t now = std::time(nullptr);
            char buf[64];
            std::fputs(ctime_r(&now, buf), f);
            std::fprintf(f, "%s: %s\n", path.c_str(), reason.c_str());
            std::fclose(f);
        }
    });
    registerIvranePatternLoaders();
    initFillPattern(nullptr, 0);
    initCarvePattern(nullptr, 0);
    initProgrammedPattern(nullptr, 0);
    initLockStitch(nullptr, 0);
    initUnderlayPattern(nullptr, 0);
    initSequinShape(nullptr, 0);
    initSEITWorkAreas(nullptr, 0);
    initCustomConnectionEnd(nullptr, 0);
    initSequinPattern(nullptr, 0);
}

int checkFillPatterns(GPatTable& table, const PString& folder, MainApp* app) {
    bool hidden = false;
    for (int i = 0; i < table.length();) {
        PFillPattern* p = table.get(i);
        if (p->getStitchLength() > 0) {
            ++i;
            continue;
        }
        if (app) {
            app->hideSplash();
            hidden = true;
        }
        PString msg =
            getStringResManager()->getFormatMsg(2681, p->getId(), PString::format("%g", p->getStitchLength()));
        PString caption = appTitle();
        MessageBox(nullptr, msg.c_str(), caption.c_str(), MB_OK);
        if (FILE* f = std::fopen(shellpaths::toHostPath(shellpaths::join(folder, "BadPatterns.log")).c_str(), "a")) {
            std::time_t now = std::time(nullptr);
            char buf[64];
            std::fputs(ctime_r(&now, buf), f);
            std::fputs(msg.c_str(), f);
            std::fputs("\n", f);
            std::fclose(f);
        }
        table.remove(i);
    }
    return hidden ? 1 : 0;
}
