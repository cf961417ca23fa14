// Closing an outline window: the save prompt for a modified design, the
// full-format question that can be told never to come back, Cancel keeping
// everything, and the closing work (a temporary file deleted).
#include "designwin/PAskOnceDlg.h"
#include "designwin/PCanvas.h"
#include "designwin/POleWin.h"
#include "fosmere/PBackdrop.h"
#include "fosmere/PSelection.h"
#include "outlinewin/OutlineSeams.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedApp.h"
#include "testing/corvane/TestCommand.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using apptest::StartedApp;
using platform::automation::expectDialog;
using platform::automation::expectMessageBox;
using platform::automation::shownMessageBoxes;

namespace {

// expectMessageBox takes these numbers as they are, while expectAnswer translates them to button
// ids for the ask-once dialog.
constexpr int kCancel = 1, kYes = 2, kNo = 3;
const char* const kSavePrompt = "Outline file has been modified";
const char* const kFormatPrompt = "TVX format";

// The answer to the next question: the save prompt is a message box, the
// full-format question an ask-once dialog (its box ticked when asked).
void expectAnswer(const char* match, int answer, bool dontAsk = false) {
    // Chosen by the text itself, so a match other than kSavePrompt is taken for the format
    // question.
    if (std::string(match) == kSavePrompt) return expectMessageBox(match, answer);
    // The script runs later, when canClose brings the dialog up, so it copies what it needs. The
    // match is copied as a pointer and must outlive the call, as string literals do.
    expectDialog("PASKONCEDLG", [=](platform::automation::ModalDialog& d) {
        EXPECT_NE(d.text(PAskOnceDlg::kMessage).find(match), std::string::npos);
        // Ticked before the answer is clicked, so that the answer already carries the choice.
        if (dontAsk) d.click(PAskOnceDlg::kDontAsk);
        d.click(answer == kYes ? PAskOnceDlg::kYes : answer == kNo ? PAskOnceDlg::kNo : PAskOnceDlg::kCancel);
    });
}

// The seams set in the constructor capture this object, so it has to stay in place while its
// windows are being closed.
struct Closing {
    StartedApp app;
    // What the seams were asked to do, in order: "save" for a plain save, "as " and the stem for a
    // save in the full format.
    std::vector<std::string> saved;

    // A window on the file, modified by a command, with the segments asked.
    UnifiedWindow* open(const char* file, int segments) {
        auto* w = app.openWindow<UnifiedWindow>(PString(file));
        for (int i = 0; i < segments; ++i) w->insertSegment(new GenericSegment, 0, 0);
        // With no segments there is nothing to select, so such a window starts without a
        // selection, which the matrix allows for.
        if (segments) w->setSelection(new PSelection(w->getDesign()->segment(0)), 1);
        // The logged command is what makes the window count as modified; without it there would be
        // no change to ask about.
        app.logCommand(w->getCanvas(), new TestCommand(w->getCanvas()));
        return w;
    }
    Closing() {
        outlineSeams().saveDesignWindow = [this](DozWin*) {
            saved.push_back("save");
            // Zero reports success and lets the close go on; the failed-save test swaps in a seam
            // returning 1.
            return 0;
        };
        outlineSeams().saveDesignWindowAsTvx = [this](DozWin*, const PString& stem) {
            saved.push_back("as " + stem.str());
            return 0;
        };
    }
};

TEST(ClosingAnOutlineWindow, ThePromptMatrix) {
    struct Case {
        const char* what;
        const char* file;
        int segments;
        std::vector<std::pair<const char*, int>> answers;
        int closes;
        // The full-format save gets the path without its extension but with its folder: "/d/a.TVX"
        // arrives as "/d/a".
        std::vector<std::string> saved;
    } cases[] = {
        {"no segments, a full format: nothing asked", "a.tvx", 0, {}, 1, {}},
        {"Cancel at the save prompt", "a.tvx", 1, {{kSavePrompt, kCancel}}, 0, {}},
        {"Yes saves", "a.tvx", 1, {{kSavePrompt, kYes}}, 1, {"save"}},
        {"No, then the format question for an outline file",
         "a.ped",
         1,
         {{kSavePrompt, kNo}, {"stitch information in TVX", kNo}},
         1,
         {}},
        {"Cancel at the format question", "a.ped", 1, {{kSavePrompt, kNo}, {kFormatPrompt, kCancel}}, 0, {}},
        {"upper-case .TVX is asked", "/d/a.TVX", 0, {{"outline information in TVX", kYes}}, 1, {"as /d/a"}},
        {".las is not asked", "a.las", 0, {}, 1, {}},
        {".vuv is asked", "a.vuv", 0, {{"outline information in TVX", kNo}}, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fixture for each case, so that neither the saved list nor a setting carries over.
        Closing f;
        UnifiedWindow* w = f.open(c.file, c.segments);
        // Answers are queued before canClose, in the order the questions will appear.
        for (auto& [match, answer] : c.answers) expectAnswer(match, answer);
        EXPECT_EQ(w->canClose(), c.closes);
        // Both conditions matter: a window opened without segments had no selection to keep even
        // when the close is refused.
        EXPECT_EQ(f.saved, c.saved);
        // Refusing to close keeps the selection; closing lets it go.
        EXPECT_EQ(w->hasSelection(), c.segments && !c.closes ? 1 : 0);
        if (c.answers.size() == 2 && c.answers[1].second == kCancel) {
            EXPECT_EQ(f.app.user.getAskSaveAsTvx(), 1);  // untouched by Cancel
        }
    }
}

TEST(ClosingAnOutlineWindow, EmbeddedObjectsAndAChangedBackdropAreWorkToSave) {
    Closing f;
    // A modified window holding only an embedded object asks.
    UnifiedWindow* w = f.open("a.tvx", 0);
    auto* canvas = dynamic_cast<POleWin*>(w->getCanvas());
    ASSERT_NE(canvas, nullptr);
    IDataObject* data = platform::ole::makeDataObject(S_OK);
    ASSERT_EQ(canvas->dropData(data, DPoint(0, 0), DVASPECT_CONTENT), S_OK);
    // Gives up the test's own reference after the drop; makeDataObject handed it over with one.
    data->Release();
    expectAnswer(kSavePrompt, kCancel);
    EXPECT_EQ(w->canClose(), 0);

    // An unmodified window whose backdrop changed asks too; saving closes it.
    UnifiedWindow* backdrop = f.app.openWindow<UnifiedWindow>(PString("b.tvx"));
    backdrop->getBackdrop()->setModified(1);
    expectAnswer(kSavePrompt, kYes);
    EXPECT_EQ(backdrop->canClose(), 1);
    EXPECT_EQ(f.saved, std::vector<std::string>{"save"});
    // An empty list proves that both queued prompts really appeared, not just that the return
    // values fit.
    EXPECT_TRUE(platform::automation::unusedScripts().empty());
}

TEST(ClosingAnOutlineWindow, DontAskAgainWithNoIsNeverAskedAgain) {
    Closing f;
    expectAnswer(kFormatPrompt, kNo, true);
    EXPECT_EQ(f.open("a.doz", 0)->canClose(), 1);
    // The tick together with No clears the setting, which the second window then reads through the
    // same app object.
    EXPECT_EQ(f.app.user.getAskSaveAsTvx(), 0);
    // No answer is queued for the second window; the unchanged count shows that no dialog came up.
    size_t shown = platform::automation::shownDialogs().size();
    EXPECT_EQ(f.open("b.tvo", 0)->canClose(), 1);
    EXPECT_EQ(platform::automation::shownDialogs().size(), shown);
}

TEST(ClosingAnOutlineWindow, ATemporaryFileIsDeletedAndAFailedSaveKeepsTheWindow) {
    TempDir dir;
    Closing f;
    std::string path = (dir.path / "loaded.tvx").string();
    // The temporary stream closes at once, so the file is on disk before the window works with its
    // path.
    std::ofstream(path) << "design";
    UnifiedWindow* w = f.open(path.c_str(), 0);
    w->setDeleteFileOnClose(1);
    EXPECT_EQ(w->canClose(), 1);
    EXPECT_FALSE(std::filesystem::exists(path));

    // Replaces the fixture's seam: Yes is answered, the save reports failure, and the window must
    // stay open with its selection.
    outlineSeams().saveDesignWindow = [](DozWin*) { return 1; };
    UnifiedWindow* failing = f.open("b.tvx", 1);
    expectMessageBox(kSavePrompt, kYes);
    EXPECT_EQ(failing->canClose(), 0);
    EXPECT_EQ(failing->hasSelection(), 1);
}

}  // namespace
