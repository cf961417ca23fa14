// Image > Load...: the picture dialog on the program's picture types, then
// the chosen picture as the active outline window's backdrop.
#include "designwin/DesignWin.h"
#include "kestrow/PWindowObject.h"
#include "mainwin/CPreviewFileDlg.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/DozWin.h"
#include <algorithm>
#include <cctype>
#include <string>

namespace {
constexpr int kFormatNotSupported = 383;
constexpr const char* kOpenImageTitle = "Open Image";

// The picture types the dialog offers, in its order: description and
// pattern. The first entry names every pattern of the others.
struct ImageType {
    const char* description;
    const char* pattern;
};
constexpr ImageType kImageTypes[] = {
    {"All Image Files",
     "*.bmp;*.cal;*.dcx;*.img;*.cut;*.ico;*.iff;*.ica;*.jpg;*.lv;*.mac;*.msp;*.pcx;*.psd;*.pcd;*.pct;*.png;*.xpm;*."
     "tga;*.tif"},
    {"Bitmap Files (*.BMP)", "*.bmp"},
    {"CALS Images (*.CAL)", "*.cal"},
    {"DCX Images (*.DCX)", "*.dcx"},
    {"IMG Images (*.IMG)", "*.img"},
    {"CUT Images (*.CUT)", "*.cut"},
    {"ICO Images (*.ICO)", "*.ico"},
    {"IFF Images (*.IFF)", "*.iff"},
    {"IOCA Images (*.ICA)", "*.ica"},
    {"JPEG Images (*.JPG)", "*.jpg"},
    {"LaserView Images (*.LV)", "*.lv"},
    {"MAC Images (*.MAC)", "*.mac"},
    {"MSP Images (*.MSP)", "*.msp"},
    {"PCX Images (*.PCX)", "*.pcx"},
    {"PSD Images (*.PSD)", "*.psd"},
    {"PhotoCD Images (*.PCD)", "*.pcd"},
    {"PICT Images (*.PCT)", "*.pct"},
    {"PNG Images (*.PNG)", "*.png"},
    {"Pixmap Images (*.XPM)", "*.xpm"},
    {"TARGA Images (*.TGA)", "*.tga"},
    {"TIFF Images (*.TIF)", "*.tif"},
    {"All Files (*.*)", "*.*"},
};

std::string lowerCase(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}
}  // namespace

namespace imageload {

// The dialog's filter: each description and its pattern between bars, one
// more bar at the end. Built once for the run.
const std::string& imageFilter() {
    static const std::string filter = [] {
        std::string f;
        for (const ImageType& t : kImageTypes) f += std::string(t.description) + "|" + t.pattern + "|";
        return f + "|";
    }();
    return filter;
}

// The extension of the path's file name with its dot ("" without one).
std::string extensionOf(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string();
    return path.substr(dot);
}

// Whether the filter names the path's extension, in any case.
bool filterTakes(const std::string& filter, const std::string& path) {
    return lowerCase(filter).find(lowerCase(extensionOf(path))) != std::string::npos;
}

}  // namespace imageload

void MainWindow::setArtworkFolder(const PString& f) {
    artworkFolder_ = f;
    if (artworkDialog_) artworkDialog_->setInitialDir(f.c_str());
}

void MainWindow::loadImage() {
    auto* window = dynamic_cast<DozWin*>(getActiveDesignWin());
    if (!window || !artworkDialog_) return;
    const std::string& filter = imageload::imageFilter();
    artworkDialog_->setFilter(filter.c_str());
    artworkDialog_->setTitle(kOpenImageTitle);
    artworkDialog_->setClipArtVisible(1);
    artworkDialog_->m_ofn.hwndOwner = getHWND();
    if (artworkDialog_->DoModal() != IDOK) return;
    const std::string path = artworkDialog_->GetPathName().GetString();
    if (!imageload::filterTakes(filter, path)) {
        showMessage(window, kFormatNotSupported, 1);
        return;
    }
    PWaitCursor wait(this);
    window->loadBackdropImage(PString(path));
}
