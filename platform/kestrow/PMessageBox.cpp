/*
 * Shows message boxes and supplies the library's texts. A box turns its kind and icon style into
 * system flags and hands them on with the caption and text. Texts are looked up by number, first
 * among the manager's own, then from an installed source; generic numbers go through a table first
 * and end at built-in English. Formatted messages fill such a text's placeholders.
 */
#include "kestrow/PMessageBox.h"
#include "core/platform.h"
#include "kestrow/PStringResManager.h"
#include "kestrow/PWindowObject.h"
#include "win32/automation.h"

int PMessageBox::execute(const PString& caption, const PString& text) {
    // A kind outside 1 to 3 gives a plain OK box, and a style other than 1 or 2 shows no icon.
    UINT type = kind_ == 2 ? MB_YESNO : kind_ == 3 ? MB_YESNOCANCEL : kind_ == 1 ? MB_OKCANCEL : MB_OK;
    if (style_ == 1) type |= MB_ICONWARNING;
    if (style_ == 2) type |= MB_ICONINFORMATION;
    return platform::automation::takeMessageBox("kestrow", caption.str(), text.str(), type,
                                                parent_ ? parent_->getHWND() : nullptr);
}

namespace {
// The library's own English texts of the generic numbers it shows itself.
const std::map<int, const char*>& genericTexts() {
    static const std::map<int, const char*> t = {
        {1, "Warning!"},
        {115, "Some letters not found in font file"},
        {117, "You are about to perform an action that cannot be undone. \n Do you want to continue ?"},
        {118,
         "By continuing with this action, stitch changes made to one or more of these segments will be lost. "
         "Do you want to continue?"},
        {214, "No Preset"},
        {215, "Add a New Preset..."},
    };
    return t;
}
}  // namespace

PStringResManager* getStringResManager() { return &platform::processState<PStringResManager>(); }

// Generic texts still answer afterwards, from the built-in English ones.
void PStringResManager::clear() {
    source_ = nullptr;
    table_ = nullptr;
    own_.clear();
}

PString PStringResManager::get(int id) const {
    auto it = own_.find(id);
    // An own text wins over the source even when it is empty.
    if (it != own_.end()) return it->second;
    PString s;
    if (source_ && source_(id, s)) return s;
    platform::record("kestrow", "stringMiss", [&] { return std::to_string(id); });
    return PString();
}

PString PStringResManager::getGeneric(int genericId) const {
    if (table_) {
        int id = table_(genericId);
        // A negative number means the table has no text for this one. An empty text also falls
        // through to the English one, though get may by then have recorded a miss.
        if (id >= 0) {
            PString s = get(id);
            if (!s.isEmpty()) return s;
        }
    }
    auto it = genericTexts().find(genericId);
    if (it != genericTexts().end()) return PString(it->second);
    platform::record("kestrow", "stringMiss", [&] { return "generic " + std::to_string(genericId); });
    return PString();
}

// One pass over the template, so that an argument's own "%2" stays as it is.
PString formatMessage(const PString& templ, const PString& a1, const PString& a2, const PString& a3) {
    const std::string& t = templ.str();
    std::string r;
    r.reserve(t.size());
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '%' && i + 1 < t.size() && t[i + 1] >= '1' && t[i + 1] <= '3') {
            const PString& a = t[i + 1] == '1' ? a1 : t[i + 1] == '2' ? a2 : a3;
            r += a.str();
            ++i;
            // A "!x!" style after the number is the caller's to apply: the
            // argument comes formatted.
            if (i + 1 < t.size() && t[i + 1] == '!') {
                // In "%1!s!" the index moves to the closing mark, so the style vanishes. At most
                // four characters may stand between the marks; with a farther one, or none, the
                // "!" is kept as ordinary text.
                size_t close = t.find('!', i + 2);
                if (close != std::string::npos && close - i <= 6) i = close;
            }
        } else if (t[i] == '%' && i + 1 < t.size() && t[i + 1] == '%') {
            r += '%';  // "%%" stands for one percent sign
            ++i;
        } else {
            // A percent sign before anything else, such as "%4", or at the very end is copied as
            // it stands.
            r += t[i];
        }
    }
    return PString(std::move(r));
}

PString PStringResManager::getFormatMsg(int id, const PString& a1, const PString& a2, const PString& a3) const {
    // An unknown id gives an empty template, so the result is empty and the arguments are lost.
    return formatMessage(get(id), a1, a2, a3);
}
