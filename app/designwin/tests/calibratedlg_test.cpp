// Screen calibration: the picture's size as the program believes it, the
// other side kept in proportion while one is typed, an empty or zero entry
// put back, and OK storing the scale and rescaling every design window by
// the same correction; a measure that is no length never reaches a scale.
#include "designwin/CalibrateDlg.h"
#include "testing/app/StartedApp.h"
#include "win32/automation.h"
#include <gtest/gtest.h>

namespace automation = platform::automation;
using apptest::StartedApp;
using apptest::TestDesignWin;

namespace {

int runCalibration(StartedApp& app, std::function<void(automation::ModalDialog&)> handler) {
    automation::expectDialog("#1006", std::move(handler));
    CalibrateDlg dialog(app.frame(), "Screen Calibration");
    return static_cast<int>(dialog.DoModal());
}

TEST(CalibrateDlg, ShowsThePictureAsBelievedAndKeepsItsProportion) {
    StartedApp app;
    app.user.getUnitPreferences()->setMetric();
    app.workstation.setTrueSizeScale(1.0);
    int answer = runCalibration(app, [&](automation::ModalDialog& d) {
        EXPECT_EQ(d.caption(), "Screen Calibration");
        // 175 x 150 pixels at 96 per inch, cut to 0.01 mm.
        EXPECT_EQ(d.text(CalibrateDlg::kWidth), "46.30 mm");
        EXPECT_EQ(d.text(CalibrateDlg::kHeight), "39.68 mm");
        d.type(CalibrateDlg::kWidth, "50");
        EXPECT_EQ(d.text(CalibrateDlg::kHeight), "42.85 mm");
        // Emptied and left, both go back to the shown size.
        d.focus(CalibrateDlg::kHeight);
        d.setText(CalibrateDlg::kHeight, "");
        d.focus(CalibrateDlg::kWidth);
        EXPECT_EQ(d.text(CalibrateDlg::kWidth), "46.30 mm");
        EXPECT_EQ(d.text(CalibrateDlg::kHeight), "39.68 mm");
        d.click(IDCANCEL);
    });
    EXPECT_EQ(answer, IDCANCEL);
    EXPECT_EQ(app.workstation.getTrueSizeScale(), 1.0) << "Cancel stores nothing";

    // In inches a bare number is inches; a stored scale of 2 doubles the
    // size shown.
    app.user.getUnitPreferences()->setImperial();
    app.workstation.setTrueSizeScale(2.0);
    runCalibration(app, [&](automation::ModalDialog& d) {
        EXPECT_EQ(d.text(CalibrateDlg::kWidth), "3.646 in");
        d.type(CalibrateDlg::kWidth, "2");
        EXPECT_EQ(d.text(CalibrateDlg::kHeight), "1.714 in");
        d.click(IDCANCEL);
    });
}

TEST(CalibrateDlg, OkStoresTheScaleAndRescalesEveryWindow) {
    StartedApp app;
    app.user.getUnitPreferences()->setMetric();
    app.workstation.setTrueSizeScale(1.0);
    auto* first = app.openWindow<TestDesignWin>(false, 1.0);
    auto* second = app.openWindow<TestDesignWin>(false, 2.0);
    const double zoom1 = first->getZoomScale(), zoom2 = second->getZoomScale();
    const int answer = runCalibration(app, [&](automation::ModalDialog& d) {
        // 10 % more than shown each way.
        d.setText(CalibrateDlg::kWidth, "50.93");
        d.setText(CalibrateDlg::kHeight, "43.648");
        d.click(IDOK);
    });
    EXPECT_EQ(answer, IDOK);
    EXPECT_NEAR(app.workstation.getTrueSizeScale(), 1.1, 1e-4);
    EXPECT_NEAR(first->getZoomScale(), zoom1 * 1.1, zoom1 * 1e-4);
    EXPECT_NEAR(second->getZoomScale(), zoom2 * 1.1, zoom2 * 1e-4);
}

// Enter pressed while a box is empty, zero or no number: the dialog stays
// and nothing is stored.
TEST(CalibrateDlg, AMeasureThatIsNoLengthKeepsTheDialogOpen) {
    StartedApp app;
    app.user.getUnitPreferences()->setMetric();
    app.workstation.setTrueSizeScale(1.0);
    auto* window = app.openWindow<TestDesignWin>(false, 1.0);
    const double zoom = window->getZoomScale();
    for (const char* typed : {"", "0", "abc", "-5"}) {
        SCOPED_TRACE(typed);
        runCalibration(app, [&](automation::ModalDialog& d) {
            d.setText(CalibrateDlg::kWidth, typed);
            d.click(IDOK);
            EXPECT_FALSE(d.ended());
            d.click(IDCANCEL);
        });
        EXPECT_EQ(app.workstation.getTrueSizeScale(), 1.0);
        EXPECT_EQ(window->getZoomScale(), zoom);
    }
    // A stored scale of zero reads as 1: the sizes shown are never zero.
    app.workstation.setTrueSizeScale(0.0);
    runCalibration(app, [&](automation::ModalDialog& d) {
        EXPECT_EQ(d.text(CalibrateDlg::kWidth), "46.30 mm");
        d.click(IDOK);
    });
    EXPECT_EQ(app.workstation.getTrueSizeScale(), 1.0);
}

}  // namespace
