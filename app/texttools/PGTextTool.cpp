/*
 * Turns a base line that the user draws into lettering segments, handed over as one undelivered
 * command. Events go through processEvent to an inner path tool; when that reports the end of the
 * entry, its points pass to createTextSegment, which gets the lines of text, builds the segments
 * and leaves the result in pending_ for makeCommand to collect. The settings live in the tool, in
 * two owned lists and in one stitch client per stitch type, and the lists given to the ribbon and
 * to new segments hold pointers to those same objects. Two flags order the work: forwarding_ keeps
 * the inner tool alive while it handles an event, and done_ refuses further events until a
 * finished entry is dealt with.
 */
#include "texttools/PGTextTool.h"
#include "core/platform.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "corvane/PMetaCmd.h"
#include "corvane/PToolWin.h"
#include "designwin/PCanvas.h"
#include "editcmds/AddSegListCmd.h"
#include "fosmere/EmbFonts.h"
#include "fosmere/FontFile.h"
#include "fosmere/LetteringSegments.h"
#include "fosmere/PDesign.h"
#include "kestrow/PCursor.h"
#include "kestrow/PEvent.h"
#include "kestrow/PStringResManager.h"
#include "ostrane/ostrane.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/DozWinTool.h"
#include "pathtools/PathSegTool.h"
#include "rastock/rastock.h"
#include "texttools/MixSingleLinePromptDialog.h"
#include "texttools/PGFillTool.h"
#include "wexlin/PBoxForm.h"
#include <string>
#include <vector>

namespace {

// One per process and not an owner: the pointer is only borrowed, so the tool's destructor and
// afterActivation clear it if it still names that tool.
struct ActiveTextTool {
    PGTextTool* tool = nullptr;
};

constexpr int kTextStatus = 153;           // "Text"
constexpr int kVerticalTextStatus = 1306;  // "Line Vertical text"
constexpr int kArrowCursor = 32512, kWaitCursor = 32514;
constexpr int kChenilleFont = 5;
// The answer of execute() that makes promptLines discard whatever lines the dialog has already
// written into its target.
constexpr int kPromptCancelled = 2;

// A list setting at the choices' own first value.
PListData* listSetting(const PLabel& label, const PSettingChoices& choices) {
    // The caller owns the new setting; here each goes straight into a list that the tool's
    // destructor frees.
    return new PListData(&label, &choices, choices.getInitialValue());
}

// Whether the text tool's messages include the event: pointer moves and
// buttons of the window system and of the canvas, and the keys.
bool isTextToolMessage(unsigned m) {
    // Tested before anything else is touched, so other messages neither create the inner tool nor
    // reach it. Of the middle button only the release, 0x208, passes; its press, 0x207, falls
    // between the ranges.
    return (m >= 0x200 && m <= 0x206) || m == 0x208 || (m >= 0x601 && m <= 0x605) || m == 0x608 ||
           (m >= 0x100 && m <= 0x102);
}

// The chenille settings' labels.
bool isChenilleLabel(const PLabel* l) {
    // Labels are compared by value, not by address, so a setting that a stitch client made under
    // an equal label matches as well.
    for (const PLabel* c :
         {static_cast<const PLabel*>(&gChainMossSewOrderOptions), static_cast<const PLabel*>(&gBeforeFillLine1Type),
          static_cast<const PLabel*>(&gBeforeFillLine2Type), static_cast<const PLabel*>(&gBeforeFillLine3Type),
          static_cast<const PLabel*>(&gAfterFillLine1Type), static_cast<const PLabel*>(&gAfterFillLine2Type),
          static_cast<const PLabel*>(&gAfterFillLine3Type), static_cast<const PLabel*>(&gMossFillType)})
        if (l && *l == *c) return true;
    return false;
}

// The list receives pointers to settings that belong to the client, so it must not outlive the
// tool and its entries must not be deleted through it.
void appendClientSettings(StitchClientBase* client, PList<PSetting*>& list) {
    if (client) client->getSettingList(list);
}

}  // namespace

void setActiveGTextTool(PGTextTool* tool) { platform::processState<ActiveTextTool>().tool = tool; }
int hasActiveGTextTool() { return platform::processState<ActiveTextTool>().tool ? 1 : 0; }
PGTextTool* getActiveGTextTool() { return platform::processState<ActiveTextTool>().tool; }

// Fills the main list in the order in which getMainSettings and getSettingList give it out.
// insertSetting works by position in this order (text 0, font 1, height 2, envelope 3,
// justification 4), so a setting added in the middle shifts the places that derived tools count
// on.
PGTextTool::PGTextTool(int vertical) : vertical_(vertical) {
    settings_.add(new PSetting(&gTextLabel, PString()));
    settings_.add(new PChoiceStringData(&gGTextFont, PGTextSeg::kDefaultFont, &gGTextFontData));
    settings_.add(new PMeasureData(&gHeightLabel, 25.4, 2.0, 10000.1));
    settings_.add(new PListData(&gEnvelope, &gEnvelopeData, 0));
    settings_.add(listSetting(gGTextJustify, gGTextJustifyData));
    settings_.add(new ThreadSetting(&gSegmentColor, ThreadIdentifier{1}));
    settings_.add(new PSetting(&gSpacing, 0.0));
    settings_.add(new PSetting(&gTextCompress, 100.0));
    settings_.add(new PSetting(&gSlantLabel, 0.0));
    settings_.add(listSetting(gGTextPosition, gGTextPositionData));
    settings_.add(listSetting(gGTextBaseCurveType, gGTextBaseCurveTypeData));
    settings_.add(new PSetting(&gInterLineSpacing, 25.0));
    settings_.add(new PListData(&gTextLockStitchType, &gLockStitchTypeData, 2));
    settings_.add(new PMeasureData(&gTextLockStitchLength, 0.6, 0.1, 10.0));
    settings_.add(listSetting(gTrimType, gTrimTypeData));
    settings_.add(listSetting(gConnectionType, gConnectionTypeData));
    settings_.add(listSetting(gTextOutlineSewOrder, gTextOutlineSewOrderData));
    settings_.add(listSetting(gTextOutlineSequence, gTextOutlineSequenceData));
    settings_.add(listSetting(gTextOutlineIsColourChange, gNoYesData));
    settings_.add(listSetting(gTextLetterSequence, gTextLetterSequenceData));
    settings_.add(new PMeasureData(&gTrimThreshold, 2.0, 0.0, 100.0));
    settings_.add(listSetting(gLocks, gLocksData));
    settings_.add(new PMeasureData(&gOffsetDistance, 0.0, -100.0, 100.0));
    settings_.add(listSetting(gSewOrder, gSewOrderData));
    settings_.add(listSetting(gIsUniformSewOrder, gNoYesData));
    settings_.add(new PGFillType(this, &gFillType, &gFillTypeData));
    settings_.add(listSetting(gBorder, gBorderData));
    settings_.add(listSetting(gSewOrder2Col, gSewOrder2ColData));
    settings_.add(listSetting(gTextOutlineType, gTextOutlineTypeData));

    // Kept apart from the main list because these apply to chenille fonts alone;
    // adjustChenilleFontSettings appends them, while findSetting looks here after the main list.
    chenille_.add(new PListData(&gChainMossSewOrderOptions, &gChainMossSewOrderData, 0));
    chenille_.add(new PListData(&gBeforeFillLine1Type, &gBeforeAfterFillTypeData, 0));
    for (const PLabel* l :
         {static_cast<const PLabel*>(&gBeforeFillLine2Type), static_cast<const PLabel*>(&gBeforeFillLine3Type),
          static_cast<const PLabel*>(&gAfterFillLine1Type), static_cast<const PLabel*>(&gAfterFillLine2Type),
          static_cast<const PLabel*>(&gAfterFillLine3Type)})
        chenille_.add(new PListData(l, &gBeforeAfterFillTypeData, 2));
    chenille_.add(new PListData(&gMossFillType, &gChenilleFillTypeData, 2));

    // One client of each stitch type lettering may sew with, only to hand
    // out its settings.
    const StitchClientPath path;
    // The factories and the path are locals that end with the constructor, while the clients made
    // from them live as long as the tool.
    ComplexFillStitchClient_Factory complexFill;
    AppliqueClientFactory applique;
    LatticechenStitchClient_Factory lattice;
    SpirochenStitchClient_Factory spiro;
    RegionCarvingStitchClient::Factory carving;
    ArtworkStitchClient_Factory artwork;
    SteilClientFactory steil;
    RunStitchClient_Factory run;
    TatamiStitchClient_Factory tatami;
    ComplexSequinFillStitchClient_Factory sequinFill;
    SequinStitchClient_Factory sequin;
    RhinestoneStitchClient_Factory rhinestone;
    // The order must match the Client enum, because clients_ is indexed by it: a new stitch type
    // needs its enum value and its factory at the same position, or getClient returns another
    // type's settings.
    StitchClientFactory* factories[kClientCount] = {&complexFill, &applique,   &lattice, &spiro,
                                                    &carving,     &artwork,    &steil,   &run,
                                                    &tatami,      &sequinFill, &sequin,  &rhinestone};
    for (int i = 0; i < kClientCount; ++i) clients_[static_cast<size_t>(i)].reset(factories[i]->createClient(path));
}

// A command that nobody collected is still owned here and goes with the tool. The base-line tool
// is released before the clients and the settings.
PGTextTool::~PGTextTool() {
    if (getActiveGTextTool() == this) setActiveGTextTool(nullptr);
    delete pending_;
    baseLine_.reset();
    for (auto& c : clients_) c.reset();
    freeSettingList(settings_);
    freeSettingList(chenille_);
}

PCommand* PGTextTool::makeCommand(PEvent&) {
    // Clearing the member passes ownership on: a second call returns null, and neither
    // setPendingCommand nor the destructor can delete what the caller now holds.
    PCommand* c = pending_;
    pending_ = nullptr;
    return c;
}

// Takes ownership and deletes the command held before, so passing the one already pending would
// leave a dangling pointer. Null simply drops it.
void PGTextTool::setPendingCommand(PCommand* c) {
    delete pending_;
    pending_ = c;
}

// The first match wins and the main list comes first, so a label present in both lists yields the
// main one. The result stays owned by the tool and is null for an unknown label.
PSetting* PGTextTool::findSetting(const PLabel& label) const {
    for (int i = 0; i < settings_.length(); ++i)
        if (settings_[i] && *settings_[i]->getLabel() == label) return settings_[i];
    for (int i = 0; i < chenille_.length(); ++i)
        if (*chenille_[i]->getLabel() == label) return chenille_[i];
    return nullptr;
}

PSetting* PGTextTool::insertSetting(PSetting* s, int at) {
    // A place at or past the end appends, so a derived tool may give a large number to mean last.
    if (at >= settings_.length())
        settings_.add(s);
    else
        settings_.insert(s, at);
    return s;
}

void PGTextTool::dropSetting(const PLabel& label) {
    // Runs backwards so that removing an entry doesn't shift those still to be looked at, and
    // every entry with the label goes. The object must be deleted separately because remove only
    // takes the pointer out; pointers got earlier from findSetting are dead afterwards.
    for (int i = settings_.length() - 1; i >= 0; --i)
        if (*settings_[i]->getLabel() == label) {
            delete settings_[i];
            settings_.remove(i);
        }
}

PString PGTextTool::getText() const {
    PSetting* s = findSetting(gTextLabel);
    return s ? s->getString() : PString();
}

void PGTextTool::setText(const PString& text) {
    if (PSetting* s = findSetting(gTextLabel)) s->setString(text);
}

int PGTextTool::getCurrentEffect(PHandle<PFEffect>& effect) {
    effect = effect_;
    return 0;
}

int PGTextTool::getToolType(toolType& type) {
    type = type_;
    return 0;
}

// ---- windows, cursors, the ribbon ----

DozWin* PGTextTool::getEventOutlineWindow(PEvent& e) { return getEventDozWin(e); }

// A window in the middle of a command counts as none, so activation is refused then and ribbon
// refreshes are skipped.
DozWin* PGTextTool::getActiveOutlineWindow() {
    DozWin* w = getActiveDozWin();
    return w && !w->isCommandBusy() ? w : nullptr;
}

int PGTextTool::isEscapeKey(const PEvent& e) {
    return e.getMessage() == WM_KEYDOWN && e.getVirtualKey() == VK_ESCAPE ? 1 : 0;
}

double PGTextTool::millimetresPerUnit(DozWin* window) {
    GenericSegDesign* d = window ? window->getGenericSegDesign() : nullptr;
    return d ? d->getUnitsToMillimetres() : 0.1;
}

void PGTextTool::showCursor(DozWin* window, int id) {
    if (window) PCursor(MAKEINTRESOURCE(id)).set(window->getCanvas());
}

void PGTextTool::activateDefaultTool() {
    IToolApp* app = getToolApp();
    if (!app) return;
    PTool* def = app->getDefaultTool();
    if (def) app->setCurrentTool(def);
}

void PGTextTool::refreshTextSettingsRibbon() {
    if (DozWin* w = getActiveOutlineWindow()) w->refreshSettingsRibbon(0);
}

// Does nothing when an inner tool exists, so callers needn't check and an entry under way isn't
// lost. A window whose path console is of another type leaves baseLine_ null, which processEvent
// tests.
void PGTextTool::createBaseLineEntryTool(DozWin* window) {
    if (baseLine_ || !window) return;
    auto* console = dynamic_cast<VorPathUserConsole*>(window->getPathUserConsole());
    if (!console) return;
    IConsoleApp* app = getConsoleApp();
    PProfileWorkstationContext* ws = app ? app->getWorkstationContext() : nullptr;
    const int rightClick = ws && ws->isRightClickCurvePoint() ? 1 : 0;
    // Static because the inner tool is given its address and outlives this call.
    static ManualStitchClient_Factory manual;
    baseLine_ = std::make_unique<PathSegTool>(console, window->getPathWorkspace(), &manual, nullptr, rightClick);
}

void PGTextTool::deleteBaseLineTool() {
    // Cleanup or deactivation can be triggered from within baseLine_->processEvent; resetting then
    // would destroy an object whose method is still running. The tool is left in place, and
    // processEvent deletes it afterwards if this tool is no longer current.
    if (!forwarding_) baseLine_.reset();
}

// ---- activation ----

int PGTextTool::beforeActivation() {
    // Checked before any state changes, so a refused activation leaves the active tool and the
    // settings as they were.
    DozWin* w = getActiveOutlineWindow();
    if (!w) return 0;
    // The colour setting takes the window's needle as it is, counted from 0, whereas
    // buildTextSegments adds 1 for the segment's virtual needle: needle 0 here is 1 there.
    if (PSetting* colour = findSetting(gSegmentColor)) colour->setSelectedInd(w->getCurrentNeedle());
    // Set before the ribbon is refreshed at the end, since the ribbon finds the lettering tool
    // through this pointer.
    setActiveGTextTool(this);
    createBaseLineEntryTool(w);
    if (PWindowObject* canvas = w->getCanvas()) canvas->setFocus();
    statusln(getStringResManager()->get(vertical_ ? kVerticalTextStatus : kTextStatus).c_str(), 2);
    refreshTextSettingsRibbon();
    return 1;
}

void PGTextTool::afterActivation() {
    if (getActiveGTextTool() == this) setActiveGTextTool(nullptr);
    deleteBaseLineTool();
}

void PGTextTool::cleanup(int releaseCapture) {
    // Lets events in again after an entry that was finished but not completed; otherwise
    // processEvent would go on refusing them.
    done_ = 0;
    setPendingCommand(nullptr);
    deleteBaseLineTool();
    if (releaseCapture)
        if (DozWin* w = getActiveOutlineWindow())
            if (PWindowObject* canvas = w->getCanvas()) canvas->releaseMouseCapture();
}

void PGTextTool::setActiveWindow(PWindowObject* w) {
    // Comes before the base class switches, because the inner tool is bound to the path console of
    // the window being left. The next event over a window makes a new one.
    cleanup(0);
    PTool::setActiveWindow(w);
}

int PGTextTool::paintEvent(GContext& gc) { return baseLine_ ? baseLine_->paintEvent(gc) : 0; }

// ---- events ----

int PGTextTool::processEvent(PEvent& e, int& done) {
    DozWin* window = getEventOutlineWindow(e);
    if (!window) return 0;
    if (!isTextToolMessage(e.getMessage())) return 0;
    // Stays set while createTextSegment runs, including the time the text prompt is open. The
    // inner tool is already gone by then, so without this test a stray mouse move would create
    // another and begin a second entry.
    if (done_) return 0;
    // The inner tool is used up by each finished entry and dropped on a window change, so it is
    // made again on demand. The active window is preferred; the event's own serves when there is
    // none or it is busy.
    if (!baseLine_) {
        createBaseLineEntryTool(getActiveOutlineWindow() ? getActiveOutlineWindow() : window);
        refreshTextSettingsRibbon();
    }
    if (!baseLine_) return 0;
    forwarding_ = 1;
    const int used = baseLine_->processEvent(e, done);
    forwarding_ = 0;
    done_ = done;
    if (done) {
        std::vector<SimplePathLocationTriple> entered;
        // The kind of path entered: closed (1) or open.
        const int pathKind = baseLine_->getEnteredLocationTriples(entered);
        // The points were copied out first, so the tool can go now. This resets directly, which is
        // allowed because forwarding_ is back to 0.
        baseLine_.reset();
        const std::list<SimplePathLocationTriple> points(entered.begin(), entered.end());
        if (points.empty()) {
            // An entry without points never reaches finishTextSegment, so the flag has to be
            // cleared here.
            done_ = 0;
            setPendingCommand(nullptr);
            return used;
        }
        createTextSegment(window, points, pathKind, PHandle<PBoxForm>());
        return used;
    }
    IToolApp* app = getToolApp();
    // Handling the event may have made another tool current. deleteBaseLineTool did nothing while
    // the event was inside, so the deletion is made up for here.
    if (app && app->getCurrentTool() != this) deleteBaseLineTool();
    return used;
}

// ---- settings ----

void PGTextTool::getSettingList(PList<PSetting*>& list) {
    list.join(settings_);
    PList<PSetting*> second;
    PSetting* font = findSetting(gGTextFont);
    const PString fontName = font ? font->getString() : PString();
    auto client = [&](Client c) { appendClientSettings(clients_[c].get(), second); };
    if (gGTextFontData.getFontType(fontName) == 1) {
        if (getEmbFontType(fontName) == 0) {
            client(kTatami);
            // Stitched fonts lay their own underlay branches.
            for (int i = second.length() - 1; i >= 0; --i)
                if (*second[i]->getLabel() == gBranchingUnderlayLayout) second.remove(i);
        } else {
            client(kTatami);
            client(kLatticeChenille);
            client(kSpiroChenille);
            client(kSequin);
            // Multi-outline fonts get the settings of all three outline stitches. For others the
            // outline type picks one: 4 gives kSteil, 3 gives kRun, 5 gives kApplique, and 0 or a
            // missing setting gives none.
            if (isMultiOutlineFont()) {
                client(kSteil);
                client(kRun);
                client(kApplique);
            } else {
                PSetting* outline = findSetting(gTextOutlineType);
                switch (outline ? outline->getSelectedInd() : -1) {
                case 2:
                case 4: client(kSteil); break;
                case 1:
                case 3: client(kRun); break;
                case 5:
                case 6: client(kApplique); break;
                default: break;
                }
            }
            client(kRhinestone);
        }
        // Of the run client only the stitch length is wanted, so its settings go through a list of
        // their own.
        PList<PSetting*> run;
        appendClientSettings(clients_[kRun].get(), run);
        for (int i = 0; i < run.length(); ++i)
            if (*run[i]->getLabel() == gStitchLength) {
                second.add(run[i]);
                break;
            }
    } else {
        PSetting* fill = findSetting(gFillType);
        PSetting* border = findSetting(gBorder);
        // The border matters only for fill type 0: with border 4 the complex fill settings come
        // first and then those of kSteil, with border 2 those of kSteil alone. Fill type 5 gives
        // kTatami whatever the border. A missing setting becomes -1 and adds no stitch settings.
        switch (fill ? fill->getSelectedInd() : -1) {
        case 0:
            switch (border ? border->getSelectedInd() : -1) {
            case 0: client(kComplexFill); break;
            case 1:
            case 4:
                client(kComplexFill);
                client(kSteil);
                break;
            case 2: client(kSteil); break;
            case 3: client(kApplique); break;
            default: break;
            }
            break;
        case 1: client(kRegionCarving); break;
        case 2: client(kLatticeChenille); break;
        case 3: client(kSpiroChenille); break;
        case 4: client(kArtwork); break;
        case 5: client(kTatami); break;
        case 6: client(kComplexSequinFill); break;
        default: break;
        }
    }
    list.join(second);
    removeHiddenTextSettings(list);
    if (PSetting* colour = findSetting(gSegmentColor)) list.add(colour);
}

// Unlike getSettingList this doesn't look at font, fill type or border. buildTextSegments applies
// this list, so a new segment also receives values that the ribbon isn't showing.
void PGTextTool::getAllSettingList(PList<PSetting*>& list) {
    list.join(settings_);
    PList<PSetting*> second;
    appendClientSettings(clients_[kArtwork].get(), second);
    if (PSetting* border = findSetting(gBorder)) second.add(border);
    for (Client c : {kComplexFill, kSteil, kApplique, kLatticeChenille, kSpiroChenille, kRegionCarving, kRun, kTatami,
                     kComplexSequinFill, kSequin, kRhinestone})
        appendClientSettings(clients_[c].get(), second);
    list.join(second);
    removeHiddenTextSettings(list);
    if (PSetting* colour = findSetting(gSegmentColor)) list.add(colour);
}

// Loads the header on each call and keeps no result, so the answer follows a change of the font
// setting at once. Every failure, from a missing setting to a header that won't load, gives -1,
// which callers treat as neither chenille nor multi-outline.
int PGTextTool::getFontHeaderType() const {
    PSetting* font = findSetting(gGTextFont);
    if (!font) return -1;
    const std::string file = getEmbFontFileName(font->getString()).str();
    // Only a plain file name of the font folder.
    if (file.empty() || file.find_first_of("/\\") != std::string::npos || file.find("..") != std::string::npos)
        return -1;
    std::string folder = Monogram::getFontFolder().str();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    CFontFile header;
    if (header.LoadFontHeader(PString(folder + file)) != 0) return -1;
    return header.GetFontType();
}

void PGTextTool::adjustChenilleFontSettings(PList<PSetting*>& list) {
    if (getFontHeaderType() != kChenilleFont) return;
    // The old entries must go before chenille_ is joined, or a label could occur twice with
    // different values.
    for (int i = list.length() - 1; i >= 0; --i)
        if (list[i] && isChenilleLabel(list[i]->getLabel())) list.remove(i);
    PSetting* font = findSetting(gGTextFont);
    const bool united = font && font->getString() == PString(kUnitedScript);
    if (PSetting* order = findSetting(gChainMossSewOrderOptions)) order->setSelectedInd(united ? 2 : 0);
    if (PSetting* line2 = findSetting(gBeforeFillLine2Type)) line2->setSelectedInd(united ? 0 : 2);
    list.join(chenille_);
}

// ---- the lettering ----

int PGTextTool::promptLines(DozWin* window, PList<PString>& lines, int& split) {
    lines.clear();
    split = 0;
    // A text already set skips the prompt and counts as a single line, with split left at 0;
    // several lines can only come from the dialog.
    const PString text = getText();
    if (text.isEmpty()) {
        MixSingleLinePromptDialog prompt(window, 1);
        prompt.setTarget(&lines);
        prompt.setSplitFlag(&split);
        if (prompt.execute() == kPromptCancelled) lines.clear();
        if (lines.isEmpty() && window) window->repaint();
    } else {
        lines.add(text);
    }
    // Empty lines at the end go; those between stay.
    while (!lines.isEmpty() && lines.last().isEmpty()) lines.remove(lines.length() - 1);
    return lines.isEmpty() ? 0 : 1;
}

void PGTextTool::createTextSegment(DozWin* window, const std::list<SimplePathLocationTriple>& points, int pathKind,
                                   PHandle<PBoxForm> box) {
    PList<PString> lines;
    int split = 0;
    if (promptLines(window, lines, split)) {
        showCursor(window, kWaitCursor);
        buildTextSegments(window, points, pathKind, box, lines, split, BuildOptions());
    }
    // Runs whether or not something was built, since it also clears done_; skipping it after a
    // cancelled prompt would leave the tool deaf to events.
    finishTextSegment(window);
}

void PGTextTool::finishTextSegment(DozWin* window) {
    // The build writes its lines into the text setting. Emptying it makes the next entry ask again
    // instead of repeating the last text.
    setText(PString());
    refreshTextSettingsRibbon();
    showCursor(window, kArrowCursor);
    done_ = 0;
}

void PGTextTool::buildTextSegments(DozWin* window, const std::list<SimplePathLocationTriple>& points, int pathKind,
                                   const PHandle<PBoxForm>& box, PList<PString> lines, int split,
                                   const BuildOptions& options) {
    PDesign* design = window ? window->currentDesign() : nullptr;
    GenericSegDesign* segDesign = window ? window->getGenericSegDesign() : nullptr;
    if (lines.isEmpty() || !design || !segDesign) return;
    SimplePath path;
    path.initialize(std::vector<SimplePathLocationTriple>(points.begin(), points.end()), pathKind);
    int index = window->getInsertIndex();
    // A negative insert index means no particular place, so the segment goes after the last one.
    if (index < 0) index = design->numSegs();
    const double step = lineStep(segDesign->getUnitsToMillimetres());
    const int needle = window->getCurrentNeedle() + 1;
    auto prepare = [&](GenericSegment* seg) {
        seg->setVirtualNeedle(needle);
        // Each segment gets its own copy of the box, so that moving one segment's box in placed
        // leaves the others where they are.
        if (box) seg->setBoxform(PHandle<PBoxForm>(new PBoxForm(*box)));
    };
    // Called only once the segment has accepted its settings, and needs a segment with a box form
    // when alignBoxToY is set. The move is vertical only: with y 100 and handle 2 at 80 the whole
    // box shifts by 20.
    auto placed = [&](GenericSegment* seg) {
        if (options.alignBoxToY) {
            PHandle<PBoxForm> form = seg->getBoxform();
            DPoint handles[8];
            form->getHandles(handles);
            form->moverel(0, options.y - handles[2].y);
        }
    };
    PList<PSetting*> all;
    getAllSettingList(all);
    if (split && lines.length() > 1) {
        // makeCommand can hand out just one command, so the separate segments are gathered into
        // one.
        auto* meta = new PMetaCmd(window);
        // The counter advances for a refused line too, so the lines after it keep their distance
        // from the base line. With a step of 317.5 the third line lies 635 units from the first.
        for (int i = 0; !lines.isEmpty(); ++i) {
            SimplePath copy(path);
            if (i > 0) copy.translate(DVector(0, i * step));
            auto* seg =
                new PGTextSeg(segDesign, lines.first(), PHashablePointer<SimplePath>(&copy), index++, vertical_);
            // The list in all points to the tool's live settings, so the text setting must hold
            // this line before the settings are applied to its segment.
            setText(lines.first());
            prepare(seg);
            if (seg->setSeparateAllSettings(all) == 0) {
                placed(seg);
                meta->addCommand(PHandle<PCommand>(insertCommand(window, seg)));
            } else {
                // No command has taken the segment yet, so it has to be freed here.
                delete seg;
            }
            lines.remove(0);
        }
        setPendingCommand(meta);
        return;
    }
    PGTextSeg* seg = nullptr;
    if (lines.length() == 1) {
        seg = new PGTextSeg(segDesign, lines[0], PHashablePointer<SimplePath>(&path), index, vertical_);
    } else {
        std::vector<PGTextMSeg::Line> made;
        for (int i = 0; i < lines.length(); ++i) {
            PGTextMSeg::Line line;
            line.text = lines[i];
            line.curve = path;
            if (i > 0) line.curve.translate(DVector(0, i * step));
            made.push_back(line);
        }
        seg = new PGTextMSeg(segDesign, made, index);
        // Set separately because, unlike the single-line constructor, this one isn't given the
        // vertical flag.
        seg->setVerticalText(vertical_);
    }
    // Again before the settings are applied; for a multi-line segment the setting carries the
    // first line only.
    setText(lines[0]);
    prepare(seg);
    if (options.adjustChenille) adjustChenilleFontSettings(all);
    if (seg->setAllSettings(all) == 0) {
        placed(seg);
        setPendingCommand(insertCommand(window, seg));
    } else {
        // The pending command is left untouched, so after a refusal makeCommand has nothing new to
        // give.
        delete seg;
    }
}

PCommand* PGTextTool::insertCommand(DozWin* window, GenericSegment* seg) {
    // Laid out for the design, but in none yet: the command puts it in.
    seg->setGenericSegDesign(nullptr);
    return new AddSegListCmd(window, seg);
}

// Height enlarged by the line spacing in percent, then converted from millimetres: 25.4 mm with 25
// percent at 0.1 mm per unit gives 25.4 * 1.25 / 0.1 = 317.5 units. A setting that is missing or
// holds no double falls back to the default height or to no extra spacing. The divisor must not be
// 0.
double PGTextTool::lineStep(double millimetresPerUnit) const {
    PSetting* height = findSetting(gHeightLabel);
    PSetting* spacing = findSetting(gInterLineSpacing);
    const double* mm = height ? std::get_if<double>(&height->getValue()) : nullptr;
    const double* percent = spacing ? std::get_if<double>(&spacing->getValue()) : nullptr;
    return (mm ? *mm : PGTextSeg::kDefaultHeight) * (1 + (percent ? *percent : 0) / 100) / millimetresPerUnit;
}
