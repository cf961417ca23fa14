#include "win32/printdialog.h"
#include "core/platform.h"
#include "win32/filedialog.h"
#include "win32/files.h"
#include "win32/internal.h"
#include <cstdio>
#include <deque>
#include <mutex>
#include <optional>

namespace platform::automation {
namespace {
struct Scripts {
    // A printer to choose, or none: cancel.
    std::deque<std::optional<Printer>> scripts;
    std::vector<ShownPrintDialog> shown;
};
using State = platform::Guarded<Scripts>;
State& st() { return platform::processState<State>(); }

BOOL run(PRINTDLG* pd) {
    if (!pd) return FALSE;
    std::unique_lock<std::mutex> g(st().m);
    ShownPrintDialog shown{pd->hwndOwner, pd->Flags, FALSE};
    if (st().scripts.empty()) {
        g.unlock();
        // A person on the display prints to a PDF file of their choosing.
        if (auto display = win32impl::display(); display && !display->isBroken()) {
            char file[MAX_PATH] = "document.pdf";
            OPENFILENAME ofn;
            ofn.hwndOwner = pd->hwndOwner;
            ofn.lpstrFilter = "PDF Files (*.pdf)\0*.pdf\0";
            ofn.lpstrFile = file;
            ofn.nMaxFile = sizeof file;
            ofn.lpstrTitle = "Print to File";
            ofn.lpstrDefExt = "pdf";
            ofn.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
            std::string chosen;
            DWORD index = 0;
            const std::vector<std::string> filters{"PDF Files (*.pdf)", "*.pdf"};
            const bool ok = win32impl::runFileDialogOnDisplay(&ofn, false, filters, chosen, index) == 1;
            g.lock();
            if (ok) {
                Printer printer;
                printer.output = chosen;
                st().scripts.push_front(printer);
            } else {
                st().scripts.push_front(std::nullopt);
            }
            g.unlock();
        } else if (platform::automation::strictModals()) {
            throw UnscriptedModal("printdialog", "Print", "");
        } else {
            // No printer can be chosen here: the dialog is cancelled, and says so.
            std::fprintf(stderr, "Print: no printer can be chosen here; cancelled.\n");
            g.lock();
            st().scripts.push_front(std::nullopt);
            g.unlock();
        }
        g.lock();
    }
    std::optional<Printer> choice = st().scripts.front();
    st().scripts.pop_front();
    if (choice) {
        pd->hDC = (pd->Flags & PD_RETURNDC) ? win32impl::makePrinterDC(*choice) : nullptr;
        shown.answer = TRUE;
    }
    st().shown.push_back(shown);
    return shown.answer;
}

// A test that leaves a print dialog script unused fails.
const bool unusedScriptCheck = [] {
    platform::onTestEnd([] {
        std::vector<std::string> r;
        for (auto& s : unusedPrintDialogScripts()) r.push_back("unused script: " + s);
        return r;
    });
    return true;
}();
}  // namespace

void expectPrintDialog(Printer printer) {
    std::lock_guard<std::mutex> g(st().m);
    st().scripts.push_back(std::move(printer));
}

void expectPrintDialogCancel() {
    std::lock_guard<std::mutex> g(st().m);
    st().scripts.push_back(std::nullopt);
}

const std::vector<ShownPrintDialog>& shownPrintDialogs() { return st().shown; }

std::vector<std::string> unusedPrintDialogScripts() {
    std::lock_guard<std::mutex> g(st().m);
    std::vector<std::string> r;
    for (auto& s : st().scripts) r.push_back(s ? "print dialog: " + s->output : "print dialog: cancel");
    return r;
}

}  // namespace platform::automation

BOOL PrintDlg(PRINTDLG* pd) { return platform::automation::run(pd); }
