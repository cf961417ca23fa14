/*
 * Turns the pane into a real window and carries messages both ways. A pick in the pane goes out
 * through the design's notify, and what the design window tells the pane ends up in the call log,
 * where a test can read it. create stores the host handle, rectangle, caption and styles before it
 * calls the base class, because makeHandle builds the window from them.
 */
#include "testing/stubs/CSequenceView.h"
#include "core/platform.h"
#include "corrith/corrith.h"
#include "corvane/UpdateMsg.h"
#include "hestor/PProfile.h"
#include "outlinewin/UnifiedWindow.h"
#include <string>

namespace {
constexpr const char* kSection = "Sequence View";

// Does nothing when there is no console or no state profile. The callers record first, so the call
// shows in the log either way.
void storeSwitch(const char* key, int on) {
    IConsoleApp* console = getConsoleApp();
    if (PProfile* p = console ? console->getStateProfile() : nullptr) p->setIntVal(kSection, key, on);
}
}  // namespace

SequenceViewStub::SequenceViewStub(UnifiedDesign* design, UnifiedWindow* window)
    : PWindow(nullptr, "Sequence"), design_(design), window_(window) {}

int SequenceViewStub::create(PWindowObject* parent, const PString& title, DWORD style, const RECT& r) {
    platform::record("stubs", "CSequenceView.create", [&] { return title.str(); });
    // makeHandle uses this handle as the parent and ignores the one it is given.
    host_ = parent ? parent->getHWND() : nullptr;
    rect_ = r;
    setCaption(title);
    // Not a child of the window library's parent: the design window owns
    // the pane, not its window list.
    setStyle((style | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU) & ~WS_CHILD);
    setExStyle(getExStyle() | WS_EX_TOOLWINDOW);
    return PWindowObject::create();
}

// Puts back the WS_CHILD that create took out, so the system places the window inside the host
// while the stored style still says it is no child. WS_VISIBLE is masked off, so the window starts
// hidden. The rectangle's edges become a size: left 10 and right 210 give a width of 200.
HWND SequenceViewStub::makeHandle(HWND) {
    if (!registerWindow()) return nullptr;
    return CreateWindowEx(getExStyle(), getClassName(), getTitle().c_str(), (getStyle() | WS_CHILD) & ~WS_VISIBLE,
                          rect_.left, rect_.top, rect_.right - rect_.left, rect_.bottom - rect_.top, host_, nullptr,
                          nullptr, this);
}

// The value travels as the message's flag, the same one update reads back with getFlag.
void SequenceViewStub::showArtwork(int hidden) {
    if (design_) design_->notify(UnifiedUpdateMsg(UUM_ArtworkHidden, hidden));
}

void SequenceViewStub::showAllAndSelect(const PList<GenericSegment*>& segments) {
    if (design_) design_->notify(UnifiedUpdateMsg(UUM_ShowAll, segments));
}

void SequenceViewStub::select(const PList<GenericSegment*>& segments) {
    if (design_) design_->notify(UnifiedUpdateMsg(UUM_SelectAndRefresh, segments));
}

// The text is the message code, then the flag for UUM_ArtworkHidden or the number of segments for
// other unified messages: hiding gives "267 1", selecting three segments "281 3". A message of
// another type leaves the code alone.
void SequenceViewStub::update(PSubject*, const PUpdateMessage& message) {
    platform::record("stubs", "CSequenceView.update", [&] {
        std::string args = std::to_string(message.getMessageId());
        if (auto* m = dynamic_cast<const UnifiedUpdateMsg*>(&message)) {
            if (message.getMessageId() == UUM_ArtworkHidden)
                args += " " + std::to_string(m->getFlag());
            else
                args += " " + std::to_string(m->getSegments().length());
        }
        return args;
    });
}

void SequenceViewStub::setSide(int side) {
    platform::record("stubs", "CSequenceView.setSide", [&] { return std::to_string(side); });
    side_ = side;
}

// Only logged, as a decimal COLORREF with red in the low byte: pure red reads "255", pure blue
// "16711680".
void SequenceViewStub::setBackgroundColour(COLORREF colour) {
    platform::record("stubs", "CSequenceView.setBackgroundColour", [&] { return std::to_string(colour); });
}

void SequenceViewStub::refreshTabs() { platform::record("stubs", "CSequenceView.refreshTabs"); }

void SequenceViewStub::setShowDetails(int on) {
    platform::record("stubs", "CSequenceView.setShowDetails", [&] { return std::to_string(on); });
    storeSwitch("Show Details On", on);
}

void SequenceViewStub::setShowLayerIcons(int on) {
    platform::record("stubs", "CSequenceView.setShowLayerIcons", [&] { return std::to_string(on); });
    storeSwitch("Show Layer Icons On", on);
}

void SequenceViewStub::destroyWindow() {
    platform::record("stubs", "CSequenceView.destroyWindow");
    destroy();
}
