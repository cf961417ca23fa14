/*
 * Runs the 3-D view options dialog: the user picks a fabric or garment background, a thread width
 * and actual size. setupWindow fills the controls from the picture folders, the workstation
 * profile and the settings; clicks on the two radio buttons only swap the visible list; transfer
 * finally writes the choices back to the settings and the profile. The profile holds the bare
 * picture name, while the settings receive the full path.
 */
#include "printing/View3DDialog.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "corvane/PView3DBgCombo.h"
#include "designwin/View3DSettings.h"
#include "kestrow/PControl.h"
#include "kestrow/PEvent.h"
#include "printing/PropertyTemplates.h"
#include "printing/View3DOptions.h"
#include "win32/files.h"
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace proptemplates;

namespace {
// The base names of the folder's files with the extension, in listing order.
std::vector<PString> picturesIn(const PString& folder, const char* extension) {
    std::vector<PString> names;
    const PString pattern = view3d::joinFolder(folder, PString(std::string("*") + extension));
    WIN32_FIND_DATA data;
    HANDLE h = FindFirstFile(pattern.c_str(), &data);
    // Without a match there is no search handle, so the function leaves before FindClose.
    if (h == INVALID_HANDLE_VALUE) return names;
    do {
        std::string name = data.cFileName;
        // Skips a file named just ".BMP", which would leave an empty name. Cutting at the last dot
        // keeps earlier ones: "blue.denim.bmp" becomes "blue.denim".
        if (name.size() > std::string(extension).size()) names.emplace_back(name.substr(0, name.rfind('.')));
    } while (FindNextFile(h, &data));
    FindClose(h);
    return names;
}

// Null when there is no application object, so callers test the result before use.
PProfileWorkstationContext* view3DDialogWorkstation() {
    IConsoleApp* app = getConsoleApp();
    return app ? app->getWorkstationContext() : nullptr;
}
}  // namespace

// "#101" is the Windows way to write the integer resource id 101 as text, and must match
// kView3DOptions. Settings may be null: the lists then stay unfilled and transfer does nothing.
View3DDialog::View3DDialog(PWindowObject* parent, View3DSettings* settings)
    : PDialog(parent, PString("#101")), settings_(settings) {
    registerTemplates();
}

View3DDialog::~View3DDialog() = default;

// The hidden list is disabled too, so that it cannot take input beneath the visible one.
void View3DDialog::showKind(int garment) {
    if (fabricList_) {
        fabricList_->show(garment ? SW_HIDE : SW_SHOW);
        fabricList_->enable(garment ? 0 : 1);
    }
    if (garmentList_) {
        garmentList_->show(garment ? SW_SHOW : SW_HIDE);
        garmentList_->enable(garment ? 1 : 0);
    }
}

// The control objects are created before the base class sets up the window, and are filled and set
// only after it.
int View3DDialog::setupWindow() {
    group_ = new PGroupBox(this, IDC_BACKGROUND_GROUP);
    fabricButton_ = new PRadioButton(this, IDC_FABRIC, group_);
    fabricList_ = new PView3DBgCombo(this, IDC_FABRIC_LIST, 0, PView3DBgCombo::kFabric, getApp());
    garmentButton_ = new PRadioButton(this, IDC_GARMENT, group_);
    garmentList_ = new PView3DBgCombo(this, IDC_GARMENT_LIST, 0, PView3DBgCombo::kGarment, getApp());
    widthEdit_ = new PEdit(this, IDC_THREAD_WIDTH);
    actualSizeBox_ = new PCheckBox(this, IDC_ACTUAL_SIZE);
    int ok = PDialog::setupWindow();
    if (settings_) {
        fabricList_->AddBitmapExtension(".BMP");
        for (const PString& n : picturesIn(settings_->fabricFolder, ".BMP")) fabricList_->addString(n);
        garmentList_->AddBitmapExtension(".JPG");
        garmentList_->AddBitmapExtension(".JPEG");
        for (const char* ext : {".JPG", ".JPEG"})
            for (const PString& n : picturesIn(settings_->garmentFolder, ext)) garmentList_->addString(n);
        // The first entry is a fallback. It has to be selected before the stored name is looked
        // up, or it would replace the user's earlier choice.
        if (fabricList_->getCount() > 0) fabricList_->setSelIndex(0);
        if (garmentList_->getCount() > 0) garmentList_->setSelIndex(0);
    }
    PString stored;
    int actual = 0, garment = 0;
    if (PProfileWorkstationContext* ws = view3DDialogWorkstation()) {
        stored = ws->getView3dBgBitmap();
        actual = ws->getView3dIsActualSize();
        garment = ws->getView3dIsBgGarment();
    }
    // In these button classes 0 stands for checked and 2 for unchecked, and transfer reads them
    // the same way. With garment set, the fabric button gets 2 and the garment button 0.
    fabricButton_->setCheck(garment ? 2 : 0);
    garmentButton_->setCheck(garment ? 0 : 2);
    PView3DBgCombo* list = garment ? garmentList_ : fabricList_;
    if (stored.length()) {
        int at = list->setSelString(stored, -1);
        if (at >= 0) list->setSelIndex(at);
    }
    showKind(garment);
    actualSizeBox_->setCheck(actual ? 0 : 2);
    char width[32];
    // transfer parses this text again, so a width of 0.456 is shown, and then stored, as 0.46.
    std::snprintf(width, sizeof width, "%.2f", settings_ ? settings_->threadWidth : 0.8);
    widthEdit_->setText(width);
    return ok;
}

// Anything but a click is answered with 0 and does not reach the base class. The radio buttons are
// handled fully here, while other clicks, such as OK and Cancel, go on to PDialog.
int View3DDialog::processNotificationEvent(PEvent& e) {
    if (e.getMessage() != WM_COMMAND || e.getNotifyCode() != BN_CLICKED) return 0;
    if (e.getCommandId() == IDC_FABRIC) showKind(0);
    if (e.getCommandId() == IDC_GARMENT) showKind(1);
    if (e.getCommandId() == IDC_FABRIC || e.getCommandId() == IDC_GARMENT) return 1;
    return PDialog::processNotificationEvent(e);
}

// Moves and size changes are reported as handled, so PDialog does not see them.
int View3DDialog::processEvent(PEvent& e) {
    if (e.getMessage() == WM_MOVE || e.getMessage() == WM_SIZE) return 1;
    return PDialog::processEvent(e);
}

// Works in one direction only: zero returns at once, because setupWindow has already loaded the
// controls.
void View3DDialog::transfer(int direction) {
    if (!settings_ || !direction) return;
    View3DSettings& s = *settings_;
    PProfileWorkstationContext* ws = view3DDialogWorkstation();
    s.actualSize = actualSizeBox_->getCheck() == 0 ? 1 : 0;
    if (ws) ws->setView3dActualSize(s.actualSize);
    const PString line = widthEdit_->getLine(0);
    char* end = nullptr;
    const double width = std::strtod(line.c_str(), &end);
    // Text without a number, or a number outside 0.2 to 1.0, keeps the previous width: "1.5"
    // changes nothing, while "0.35 mm" is read as 0.35.
    if (end != line.c_str() && width >= 0.2 && width <= 1.0) s.threadWidth = width;
    s.shadeAngle1 = 0;
    s.shadeAngle2 = 1.570796327;
    s.shadeFactor = 0.5;
    // Clears what an earlier background left behind. This must come before readCompanion, which is
    // handed the same settings, so that nothing it puts there is wiped.
    for (float& v : s.designRect) v = 0;
    s.backgroundPath = PString();
    if (fabricButton_->getCheck() == 0) {
        const PString name = fabricList_->getSelString();
        s.backgroundPath = view3d::fabricPath(s.fabricFolder, name);
        s.garmentMode = 0;
        if (ws) {
            ws->setView3dBgGarment(0);
            ws->setView3dBgBitmap(name);
        }
    } else if (garmentButton_->getCheck() == 0) {
        const PString name = garmentList_->getSelString();
        s.backgroundPath = view3d::garmentPath(s.garmentFolder, name);
        s.garmentMode = 1;
        // Needs backgroundPath to be set already, as the path is what it is given to work from.
        view3d::readCompanion(s.backgroundPath, s);
        if (ws) {
            ws->setView3dBgGarment(1);
            ws->setView3dBgBitmap(name);
        }
    }
}
