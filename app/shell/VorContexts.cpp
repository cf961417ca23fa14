/*
 * Connects the stored profile settings to the running program. The factories create a context and
 * let it read its profile while it has no frame; once setFrame has supplied one, the setters store
 * a value in the base class first and then pass it to the main window. Button size changes go
 * through one function that decides whether a restart notice is due. Texts shown to the user come
 * from the string resources, with English as the fallback.
 */
#include "shell/VorContexts.h"
#include "fosmere/PSEITContext.h"
#include "kestrow/PMessageBox.h"
#include "kestrow/PStringResManager.h"
#include "kestrow/PWindowObject.h"
#include "mainwin/MainWindow.h"
#include "shell/IMainWindowServices.h"
#include <algorithm>

namespace {
// A string resource, or the program's English text when the string table
// has none.
PString vorContextsText(int id, const char* english) {
    PString s = getStringResManager()->get(id);
    return s.isEmpty() ? PString(english) : s;
}

// The index is the position given to the user data, the id names the string resource, and the
// English text stands in when that resource is empty.
struct NamedText {
    int index;
    int id;
    const char* english;
};

// The ids do not follow the index order (6 has 2290, 7 has 1930), so each row carries both.
const NamedText kLanguageNames[] = {{0, 947, "English"},
                                    {1, 948, "German"},
                                    {2, 949, "French"},
                                    {3, 950, "Italian"},
                                    {4, 951, "Spanish"},
                                    {5, 1031, "Portuguese"},
                                    {6, 2290, "Chinese Simplified"},
                                    {7, 1930, "Japanese"},
                                    {8, 1931, "Korean"},
                                    {9, 2042, "Turkish"},
                                    {10, 2043, "Arabic"},
                                    {11, 2044, "Thai"},
                                    {12, 2289, "Greek"},
                                    {13, 2291, "Chinese Traditional"},
                                    {14, 2304, "Czech"},
                                    {15, 2689, "Russian"},
                                    {16, 2690, "Hebrew"},
                                    {17, 3017, "Farsi"}};

const NamedText kDrawModeNames[] = {{0, 2569, "Arc"},      {1, 2570, "Circle"}, {2, 2571, "Straight"},
                                    {3, 2572, "Bezier"},   {4, 2573, "Curve"},  {5, 2574, "FreeHand"},
                                    {6, 2575, "QuickDraw"}};
}  // namespace

// ---- button size ----
void VorButtonSize::change(int large) {
    // The first call records the size in force when the program started, so
    // that a change away from it and back again asks for no restart.
    if (!firstRecorded_) {
        // Must be read before the setters below change the size.
        firstSize_ = sizeInForce();
        firstRecorded_ = true;
    }
    // Once set, this stays set; from then on the comparisons with the previous and first sizes
    // decide about the notice.
    if (!noticeWanted_ && sizeInForce() != large) noticeWanted_ = true;
    previousSize_ = sizeInForce();
    // The base setters are named explicitly. The overridden ones call this function and would
    // recurse without end.
    if (large)
        PProfileButtonSize::setLarge();
    else
        PProfileButtonSize::setSmall();
    // Starting from large (1), a change to small (0) shows the notice, the change back to 1 does
    // not because it equals the first size, and another change to 0 shows it again. Setting the
    // size already in force shows nothing.
    if (!noticeWanted_ || large == previousSize_ || large == firstSize_) return;
    IConsoleApp* console = getConsoleApp();
    PString caption = console ? console->getApplicationName() : PString("Information");
    // Put together from three resources, in English for example "Restart the program to use the
    // large toolbar buttons." The space after the first part is added here, so the resource need
    // not end in one.
    PString message =
        vorContextsText(359, "Restart the program to use the") + " " +
        (large ? vorContextsText(360, "large toolbar buttons") : vorContextsText(361, "small tool bar buttons")) +
        vorContextsText(362, ".");
    PMessageBox(frame_, 0, 0).execute(caption, message);
}

// ---- user ----
int VorUserContext::readProfile(PProfile* profile, const PString& prefix) {
    // The names are looked up again at each read, so the string resources in force at that moment
    // decide the language.
    PProfileUserData* data = getUserData();
    for (const auto& n : kLanguageNames) data->setLanguageText(n.index, vorContextsText(n.id, n.english));
    for (const auto& n : kDrawModeNames) data->setDrawModeText(n.index, vorContextsText(n.id, n.english));
    return PProfileUserContext::readProfile(profile, prefix);
}

// ---- workstation ----
int VorWorkstationContext::readProfile(PProfile* profile, const PString& prefix) {
    // The result is that of the base context; the button size does not affect it.
    int r = PProfileWorkstationContext::readProfile(profile, prefix);
    buttonSize_.readProfile(profile, prefix);
    return r;
}

int VorWorkstationContext::writeProfile(PProfile* profile, const PString& prefix) {
    int r = PProfileWorkstationContext::writeProfile(profile, prefix);
    buttonSize_.writeProfile(profile, prefix);
    return r;
}

// Null when there is no frame or the frame does not offer the services.
IMainWindowServices* VorWorkstationContext::mainWindow() const { return dynamic_cast<IMainWindowServices*>(frame_); }

// The program's main window keeps the folders and the interval under the
// names the services give them; a frame of another kind that offers the
// services gets them there.
template <class Call>
void VorWorkstationContext::toMainWindow(Call&& call) const {
    // The exact class is tried first, since it may also offer the services and must be called only
    // once. The callers pass generic lambdas because the two branches give them different types.
    // Without a frame both casts give null and nothing is called.
    if (auto* program = dynamic_cast<MainWindow*>(frame_))
        call(*program);
    else if (auto* w = mainWindow())
        call(*w);
}

// Both copies of the frame pointer are set together, so the restart notice belongs to the same
// window. Folders stored earlier are not sent to the new frame here.
void VorWorkstationContext::setFrame(PFrame* frame) {
    frame_ = frame;
    buttonSize_.setFrame(frame);
}

void VorWorkstationContext::setArtworkPath(const PString& path) {
    PProfileWorkstationContext::setArtworkPath(path);
    // Reads the value back through the getter, so the window receives what the base class stored
    // and not the raw argument.
    toMainWindow([&](auto& w) { w.setArtworkFolder(getArtworkPath()); });
}

void VorWorkstationContext::setDesignPath(const PString& path) {
    PProfileWorkstationContext::setDesignPath(path);
    toMainWindow([&](auto& w) { w.setDesignFolder(getDesignPath()); });
}

void VorWorkstationContext::setHoopPath(const PString& path) {
    PProfileWorkstationContext::setHoopPath(path);
    toMainWindow([&](auto& w) { w.setHoopFolder(getHoopPath()); });
}

void VorWorkstationContext::setFabricPath(const PString& path) {
    PProfileWorkstationContext::setFabricPath(path);
    toMainWindow([&](auto& w) { w.setFabricFolder(getFabricPath()); });
}

void VorWorkstationContext::setGarmentPath(const PString& path) {
    PProfileWorkstationContext::setGarmentPath(path);
    toMainWindow([&](auto& w) { w.setGarmentFolder(getGarmentPath()); });
}

int VorWorkstationContext::getAutosave() {
    int minutes = 0;
    // Asks the window and not the stored value, so the result can differ from the number last
    // given to setAutosave.
    toMainWindow([&](auto& w) { minutes = w.getAutosaveInterval(); });
    return minutes;
}

void VorWorkstationContext::setAutosave(int minutes) {
    PProfileWorkstationContext::setAutosave(minutes);
    // With 90 the profile keeps 90 and the window gets 60; with -5 the window gets 0.
    toMainWindow([&](auto& w) { w.setAutosaveInterval(std::clamp(minutes, 0, kMaxAutosaveMinutes)); });
}

void VorWorkstationContext::setHideRibbon(int hide) {
    // Compared as switches: a second "hide" given as another non-zero value
    // must not move the frame a second time.
    if ((hide != 0) == (isHideRibbon() != 0)) return;
    // Stored before the frame is checked, so the choice is kept even when there is no window to
    // change.
    PProfileWorkstationContext::setHideRibbon(hide);
    if (!frame_) return;
    // The program's main window lays its bars out under the ribbon itself.
    if (auto* main = dynamic_cast<MainWindow*>(frame_)) {
        // The return matters: the offsets below would otherwise be applied on top of the window's
        // own layout.
        main->showSettingsRibbon(hide == 0);
        return;
    }
    // Hiding takes 35 off the offsets and showing adds it back, so a hide followed by a show
    // restores them. An offset of 100 becomes 65 and then 100 again.
    int move = hide ? -kRibbonHeight : kRibbonHeight;
    frame_->setTOffset(frame_->getTOffset() + move);
    IMainWindowServices* w = mainWindow();
    // A frame without the services has still been moved by this point; only the ports and the
    // ribbon are left out.
    if (!w) return;
    for (auto side : {IMainWindowServices::kTopPort, IMainWindowServices::kLeftPort, IMainWindowServices::kRightPort}) {
        // The offset is set before the port is laid out, so that the layout uses the new position.
        w->setPortTOffset(side, w->getPortTOffset(side) + move);
        w->layoutPort(side);
    }
    if (hide)
        w->hideRibbonBar();
    else
        w->showRibbonBar();
}

// ---- factories ----
namespace {
// Reads only after construction is complete, so that the context's own readProfile runs. The
// result of the read is ignored and the caller gets a context in either case.
template <class C>
C* makeContext(PProfile* profile, const PString& prefix) {
    C* c = new C();
    c->readProfile(profile, prefix);
    return c;
}
}  // namespace

VorMachineContext* createMachineContext(PProfile* p, const PString& prefix) {
    return makeContext<VorMachineContext>(p, prefix);
}
VorDesignContext* createDesignContext(PProfile* p, const PString& prefix) {
    return makeContext<VorDesignContext>(p, prefix);
}
// The new context has no frame yet, so nothing set while reading reaches a main window. setFrame
// has to follow.
VorWorkstationContext* createWorkstationContext(PProfile* p, const PString& prefix) {
    return makeContext<VorWorkstationContext>(p, prefix);
}
// The string resources should be in place before this call, because reading fills in the language
// and draw mode names.
VorUserContext* createUserContext(PProfile* p, const PString& prefix) { return makeContext<VorUserContext>(p, prefix); }
VorIndependentContext* createIndependentContext(PProfile* p, const PString& prefix) {
    return makeContext<VorIndependentContext>(p, prefix);
}

PSEITContext* createSEITContext() { return new PSEITContext; }
