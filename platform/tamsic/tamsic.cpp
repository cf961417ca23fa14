/*
 * Keeps settings as a label plus a value that is a number, a text or a thread, and moves those
 * values between bags by matching labels. makeGlobalSetting picks the class for a label; a new
 * text passes its checks before it is stored, so a refused one leaves the old value. What the
 * program supplies (choice texts, fonts, palette size) lives in mutex-guarded process state, which
 * the const global objects only give access to. initSettings rewrites the labels' names, so it has
 * to run before the program gives its own; endSettings puts the library's names back.
 */
#include "tamsic/tamsic.h"
#include "core/platform.h"
#include "tamsic/GlobalLabels.h"
#include "win32/fonts.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <strings.h>
#include <vector>

#define CHOICES(var, texts, names, use, res, menu, base, tip0, tip1, initial) \
    const PSettingChoices var(PSettingChoices::Shape{texts, names, use, res, menu, base, {tip0, tip1}, initial});
#include "tamsic/choices.def"
#undef CHOICES
namespace {
// Plain pointers to literals, in place before any constructor runs, so the global PLockStitchData
// objects can read them while they are being built.
const char* const kLockStitchTexts[] = {"None", "Basic", "Line", "Triangle", "Diamond"};
PLabelTraits withChoices(const PSettingChoices* list) {
    PLabelTraits t;
    t.choices = list;
    return t;
}
template <class Kind>
Kind makeLabel(int16_t id, const char* name, const PSettingChoices* list, int handle) {
    // The list goes in through the traits because a label has no setter for it; the handle type
    // has one and is no constructor argument.
    Kind label(id, name, withChoices(list));
    label.setHandleType(handle);
    return label;
}
}  // namespace
#define LABEL(var, kind, id, name, ribbon, list, handle) kind var = makeLabel<kind>(id, name, list, handle);
#include "tamsic/labels.def"
#undef LABEL
const PGTextFontData gGTextFontData;
namespace {
PList<PString> specialFillPatterns() {
    PList<PString> names;
    for (const char* n : {"Plain", "Standard", "Random"}) names.add(n);
    return names;
}
}  // namespace
const PList<PString> gFillPatternData = specialFillPatterns();

// Compares the address of the choice list, not its texts, so a program that translates No and Yes
// does not change the answer.
int PCommandButtonLabel::isToggle() const { return getChoiceMapper() == &gNoYesData ? 1 : 0; }

namespace {
// The library's own names and switches of its global labels.
void nameLabels() {
#define LABEL(var, kind, id, name, ribbon, list, handle) \
    var.setLabel(name);                                  \
    var.setShortLabel(PString());                        \
    var.setDisplayLabel(1);                              \
    var.setRibbonView(ribbon);                           \
    var.setHandleType(handle);
#include "tamsic/labels.def"
#undef LABEL
    // labels.def carries no font type, so it returns to the default of PLabelTraits, 9.
    for (PFontComboLabel* font : {&gEmbFont, &gTTFont, &gGTextFont}) font->setFontType(PLabelTraits().fontType);
}
// The texts a program gives the labels last until the library ends, or the
// test that started it.
// The library's own texts of the lock stitches.
void nameLockStitches() {
    // Overwrites entries in place, relying on the five that the PLockStitchData constructor added.
    for (PLockStitchData* d : {&gLockStitchStartData, &gLockStitchEndData})
        for (int i = 0; i < 5; ++i) (*d)[i] = kLockStitchTexts[i];
}
// Does the same two steps as endSettings, so a table added to one belongs in the other too.
struct StartedSettings {
    void resetState() {
        nameLabels();
        nameLockStitches();
    }
};
}  // namespace

const PLabel* findGlobalLabel(int id) {
// The macro parameter is called labelId because one called id would also replace the function's
// own id, and the test would compare an entry with itself. The entries become a chain of ifs, so
// the first with the id answers.
#define LABEL(var, kind, labelId, name, ribbon, list, handle) \
    if (id == labelId) return &var;
#include "tamsic/labels.def"
#undef LABEL
    return nullptr;
}

// Makes a PListData only when the label has a choice list and the value is an int; a real for such
// a label, or a null label, gives a plain PSetting. The caller owns the result.
PSetting* makeGlobalSetting(const PLabel* label, PSetting::Value value) {
    auto* view = dynamic_cast<const PViewLabel*>(label);
    const int* index = std::get_if<int>(&value);
    if (view && view->getChoiceMapper() && index) return new PListData(label, view->getChoiceMapper(), *index);
    return new PSetting(label, std::move(value));
}

int initSettings() {
    platform::processState<StartedSettings>();
    nameLabels();
    return 0;
}

void endSettings() {
    nameLabels();
    nameLockStitches();
}

// Labels compare by id when both exist; if either is null the pointers decide, so only two
// unlabelled settings match. Values must also be of one kind: the int 2 and the real 2.0 are
// unequal.
int PSetting::isEqual(const PSetting& o) const {
    bool sameLabel = label_ && o.label_ ? *label_ == *o.label_ : label_ == o.label_;
    return sameLabel && value_ == o.value_ ? 1 : 0;
}

// The memento takes the old value before the assignment and is made even when nothing changes; the
// caller owns it, since restoreValue leaves it alive. The value's kind comes along too, and
// neither ranges nor choices are consulted.
int PSetting::setValue(const PSetting& o, PSettingMemento** memento) {
    if (memento) *memento = new PSettingMemento(value_);
    bool changed = !(value_ == o.value_);
    value_ = o.value_;
    return changed ? 1 : 0;
}

int PSetting::restoreValue(PSettingMemento* memento) {
    if (!memento) return 0;
    bool changed = !(value_ == memento->old);
    value_ = memento->old;
    return changed ? 1 : 0;
}

ThreadIdentifier PSetting::getThreadIdentifier() const {
    if (auto* t = std::get_if<ThreadIdentifier>(&value_)) return *t;
    return ThreadIdentifier{};
}

PSetBag::PSetBag(const PSetBag& o) { copySettingList(o.settings_, settings_); }

PSetBag& PSetBag::operator=(const PSetBag& o) {
    if (this == &o) return *this;
    // Copies first: o may hold this bag's own settings.
    PList<PSetting*> copies;
    copySettingList(o.settings_, copies);
    // Must run while owns_ still tells whether the old settings may be freed. After the assignment
    // even a bag made over a list is an owner.
    empty();
    settings_ = copies;
    owns_ = true;
    return *this;
}

PSetBag::~PSetBag() { empty(); }

void PSetBag::empty() {
    if (owns_)
        freeSettingList(settings_);
    else
        settings_.clear();
}

// The pointer is deleted only if it was found in the bag, so a setting that belongs elsewhere is
// left alone.
void PSetBag::remove(PSetting* s) {
    if (!settings_.removeValue(s)) return;
    if (owns_) delete s;
}

int PSetBag::setSettings(const PList<PSetting*>& source) {
    DefaultMatchedAction takeValue;
    return matchSetting(settings_, source, takeValue);
}

// For each target the first source with an equal label wins and ends the search, so a target
// counts once. Targets A, A, B against sources A=1, A=2 answer 2, and both A settings are handed
// A=1. Null settings and settings without a label are passed over.
int matchSetting(const PList<PSetting*>& target, const PList<PSetting*>& source, MatchedAction& action) {
    int found = 0;
    for (PSetting* t : target) {
        if (!t || !t->getLabel()) continue;
        for (const PSetting* s : source)
            if (s && s->getLabel() && *s->getLabel() == *t->getLabel()) {
                action.matched(*t, *s);
                ++found;
                break;
            }
    }
    return found;
}

// copy is virtual, so a PListData stays a PListData with its choice list. Null entries are
// dropped, so fewer settings may be added than 'from' holds.
void copySettingList(const PList<PSetting*>& from, PList<PSetting*>& to) {
    for (const PSetting* s : from)
        if (s) to.add(s->copy());
}

void freeSettingList(PList<PSetting*>& list) {
    for (PSetting* s : list) delete s;
    list.clear();
}

PList<PSetting*> PSetBag::getSettingsMatching(const PLabel* label) const {
    PList<PSetting*> r;
    for (auto* s : settings_)
        if (s->getLabel() && label && *s->getLabel() == *label) r.add(s);
    return r;
}

PSetting* PSetBag::findFirst(const PLabel* label) const {
    for (auto* s : settings_)
        if (s->getLabel() && label && *s->getLabel() == *label) return s;
    return nullptr;
}

PString PSetting::getString() const {
    if (auto* t = std::get_if<PString>(&value_)) return *t;
    if (auto* d = std::get_if<double>(&value_)) {
        char s[32];
        // %g drops trailing zeros and keeps six significant digits: 2.50 reads 2.5 and 0.1234567
        // reads 0.123457.
        std::snprintf(s, sizeof s, "%g", *d);
        return s;
    }
    if (auto* i = std::get_if<int>(&value_)) return std::to_string(*i).c_str();
    return std::to_string(std::get<ThreadIdentifier>(value_).needle).c_str();
}

namespace {
// A whole number or a real number, the whole text; false for anything else.
bool parseNumber(const std::string& text, double& out) {
    // Without this test an empty text would pass as 0, since strtod stops at once on the closing
    // null.
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // Trailing characters are refused, even a space, though strtod skips leading ones; isfinite
    // refuses inf, nan and an overflow such as 1e999.
    return end && *end == '\0' && std::isfinite(out);
}
}  // namespace

namespace {
struct ValueRange {
    const PLabel* label;
    double least, greatest;
    bool leastRefused;
};
#define RANGE(var, least, greatest, leastRefused) ValueRange{&var, least, greatest, leastRefused != 0},
const ValueRange kRanges[] = {
#include "tamsic/label_ranges.def"
};
#undef RANGE

// Whether the text may stand for the label's setting: any text for a label
// without a range, else a number inside it.
bool withinRange(const PLabel* label, const PString& text) {
    for (const ValueRange& r : kRanges)
        if (r.label == label) {
            double d = 0;
            // With least 0 and leastRefused set, 0 fails and 0.1 passes; the greatest value itself
            // passes.
            return parseNumber(text.str(), d) && (r.leastRefused ? d > r.least : d >= r.least) && d <= r.greatest;
        }
    return true;
}
}  // namespace

int PSetting::setString(const PString& text) {
    // The range comes before the value's kind is looked at, so even a text setting must be given a
    // number if its label has a range.
    if (!withinRange(label_, text)) return 1;
    if (std::holds_alternative<PString>(value_)) {
        value_ = text;
        return 0;
    }
    double d = 0;
    if (!parseNumber(text.str(), d)) return 1;
    if (std::holds_alternative<double>(value_)) {
        value_ = d;
    } else if (std::holds_alternative<int>(value_)) {
        // Tested before the cast, which is undefined for a number an int cannot hold. 3.0 becomes
        // 3, while 3.5 is refused.
        if (d != std::floor(d) || std::fabs(d) > 2147483647.0) return 1;
        value_ = static_cast<int>(d);
    } else {
        if (d != std::floor(d) || d < 1 || d > 2147483647.0) return 1;
        value_ = ThreadIdentifier{static_cast<int>(d)};
    }
    return 0;
}

int PSetting::getSelectedInd() const {
    auto* i = std::get_if<int>(&value_);
    return i ? *i : -1;
}

// Checks only the kind of the value, not the size of the index; PListData tests its choices before
// it calls this.
int PSetting::setSelectedInd(int index) {
    if (!std::holds_alternative<int>(value_)) return 1;
    value_ = index;
    return 0;
}

PString PSetting::getStringInUnits(double, int, int, int, int) const { return getString(); }

int PSetting::setStringInUnits(const PString& text, double, int, int, int, int) { return setString(text); }

// Reads the virtual getPossibleStrings, so a subclass needs to override only that one. The begin
// and end calls come even when there are no texts.
void PSetting::_getPossibleStrings(IChoicesContainer& container) const {
    container.beginChoices();
    for (const PString& s : getPossibleStrings()) container.addChoice(s);
    container.endChoices();
}

namespace {
// Empty parts count as entries, so positions keep matching values: A||B gives A, an empty text and
// B. Null or an empty whole gives no entry at all.
std::vector<PString> split(const char* joined) {
    std::vector<PString> r;
    std::string all = joined ? joined : "";
    if (all.empty()) return r;
    size_t start = 0;
    for (;;) {
        size_t bar = all.find('|', start);
        r.emplace_back(all.substr(start, bar - start).c_str());
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return r;
}
// What a program gave its choice lists: a whole list of texts, texts by
// value, and the views' properties (-1 or empty: the library's own).
struct ChoiceProgram {
    std::map<int, PString> byValue;
    int useStrings = -1;
    int imagesResID = -1;
    // An empty menu name is something the program may set, so a flag marks it as given; initialSet
    // does the same because any integer may be an initial value.
    bool menuSet = false;
    PString menu;
    int menuIDBase = -1;
    int tooltips[2] = {-1, -1};
    bool initialSet = false;
    int initial = 0;
};
// Keyed by the address of the list, which serves as its identity because PSettingChoices cannot be
// copied.
struct ChoiceTexts {
    std::map<const PSettingChoices*, PList<PString>> texts;
    std::map<const PSettingChoices*, ChoiceProgram> program;
};
auto& choiceTexts() { return platform::processState<platform::Guarded<ChoiceTexts>>(); }
// Reads or changes what the program gave one list, under the lock.
template <class F>
auto withProgram(const PSettingChoices* c, F f) {
    // f runs with the lock held, so it must not call anything that takes this lock again: a
    // std::mutex cannot be locked twice by one thread.
    auto& t = choiceTexts();
    std::lock_guard<std::mutex> g(t.m);
    // The entry is created on first use, even for a read; its defaults mean the library's own, so
    // the answer stays the same. The result goes back by value, so no reference outlives the lock.
    return f(t.program[c]);
}
}  // namespace

// A whole list from setStrings wins outright; otherwise the texts by value are laid over the
// library's. With the library's A and B and a program text E for value 4, the answer is A, B, two
// empty texts and E.
PList<PString> PSettingChoices::getStrings() const {
    std::vector<PString> texts = split(shape_.texts);
    {
        auto& t = choiceTexts();
        std::lock_guard<std::mutex> g(t.m);
        auto it = t.texts.find(this);
        if (it != t.texts.end()) return it->second;
        auto p = t.program.find(this);
        if (p != t.program.end())
            for (const auto& [value, text] : p->second.byValue) {
                if (value >= static_cast<int>(texts.size())) texts.resize(static_cast<size_t>(value) + 1);
                texts[static_cast<size_t>(value)] = text;
            }
    }
    PList<PString> r;
    for (const PString& s : texts) r.add(s);
    return r;
}

void PSettingChoices::setStrings(const PList<PString>& texts) const {
    auto& t = choiceTexts();
    std::lock_guard<std::mutex> g(t.m);
    t.texts[this] = texts;
}

void PSettingChoices::setString(int value, const PString& text) const {
    // getStrings uses the value as a vector index and grows the vector to reach it, so a negative
    // one must not get in, and the upper bound limits that growth to 4097 entries.
    if (value < 0 || value > 4096) return;
    withProgram(this, [&](ChoiceProgram& p) { p.byValue[value] = text; });
}

PList<PString> PSettingChoices::getHardCodedStrings() const {
    PList<PString> r;
    for (const PString& s : split(shape_.pictureNames)) r.add(s);
    return r;
}

// The map is ordered, so its last key is the greatest value given: three library texts and a
// program text for value 6 make 7.
int PSettingChoices::length() const {
    int n = static_cast<int>(split(shape_.texts).size());
    return withProgram(
        this, [&](ChoiceProgram& p) { return p.byValue.empty() ? n : std::max(n, p.byValue.rbegin()->first + 1); });
}

int PSettingChoices::getUseStrings() const {
    return withProgram(this, [&](ChoiceProgram& p) { return p.useStrings >= 0 ? p.useStrings : shape_.useStrings; });
}
void PSettingChoices::setUseStrings(int on) const {
    withProgram(this, [&](ChoiceProgram& p) { p.useStrings = on ? 1 : 0; });
}
int PSettingChoices::getImagesResID() const {
    return withProgram(this, [&](ChoiceProgram& p) { return p.imagesResID >= 0 ? p.imagesResID : shape_.imagesResID; });
}
void PSettingChoices::setImagesResID(unsigned id) const {
    // The mask keeps the low 16 bits, so the stored number is never negative and cannot read as
    // not given: 0x12345 is kept as 0x2345.
    withProgram(this, [&](ChoiceProgram& p) { p.imagesResID = static_cast<int>(id & 0xFFFF); });
}
PString PSettingChoices::getMenuString() const {
    return withProgram(this, [&](ChoiceProgram& p) { return p.menuSet ? p.menu : PString(shape_.menuString); });
}
void PSettingChoices::setMenuString(const PString& name) const {
    withProgram(this, [&](ChoiceProgram& p) {
        p.menuSet = true;
        p.menu = name;
    });
}
int PSettingChoices::getMenuIDBase() const {
    return withProgram(this, [&](ChoiceProgram& p) { return p.menuIDBase >= 0 ? p.menuIDBase : shape_.menuIDBase; });
}
void PSettingChoices::setMenuIDBase(int base) const {
    // A negative base is stored as 0, since below 0 means that the program gave none.
    withProgram(this, [&](ChoiceProgram& p) { p.menuIDBase = base < 0 ? 0 : base; });
}
int PSettingChoices::getTooltipID(int which) const {
    const int i = which ? 1 : 0;
    return withProgram(this,
                       [&](ChoiceProgram& p) { return p.tooltips[i] >= 0 ? p.tooltips[i] : shape_.tooltipIDs[i]; });
}
void PSettingChoices::setTooltipID(int which, unsigned id) const {
    withProgram(this, [&](ChoiceProgram& p) { p.tooltips[which ? 1 : 0] = static_cast<int>(id & 0xFFFF); });
}
int PSettingChoices::getInitialValue() const {
    return withProgram(this, [&](ChoiceProgram& p) { return p.initialSet ? p.initial : shape_.initialValue; });
}
void PSettingChoices::setInitialValue(int value) const {
    withProgram(this, [&](ChoiceProgram& p) {
        p.initialSet = true;
        p.initial = value;
    });
}

PString PSettingChoices::getSelectedString(int i) const {
    PList<PString> texts = getStrings();
    return i >= 0 && i < texts.length() ? texts[i] : PString();
}

PString PListData::getString() const { return choices_ ? choices_->getSelectedString(getSelectedInd()) : PString(); }

// Where two choices differ only in case, the earlier one wins. The index still passes the checks
// of setSelectedInd.
int PListData::setString(const PString& text) {
    PList<PString> texts = getPossibleStrings();
    for (int i = 0; i < texts.length(); ++i)
        if (strcasecmp(texts[i].c_str(), text.c_str()) == 0) return setSelectedInd(i);
    return 1;
}

PList<PString> PListData::getPossibleStrings() const { return choices_ ? choices_->getStrings() : PList<PString>(); }

PList<PString> PListData::getPossibleHardCodedStrings() const {
    return choices_ ? choices_->getHardCodedStrings() : PList<PString>();
}

// The bounds are tested here because the base takes any index. The base can still answer 1, when
// setValue has left a value that is not an int.
int PListData::setSelectedInd(int index) {
    if (!choices_ || index < 0 || index >= choices_->length()) return 1;
    return PSetting::setSelectedInd(index);
}

namespace {
constexpr double kMmPerInch = 25.4;
}  // namespace

int PMeasureData::setString(const PString& text) {
    double mm = 0;
    if (!parseNumber(text.str(), mm) || mm < min_ || mm > max_) return 1;
    setRaw(mm);
    return 0;
}

PString PMeasureData::getStringInUnits(double, int, int measureUnits, int, int) const {
    double mm = std::get<double>(getValue());
    char s[32];
    if (measureUnits == 4)
        std::snprintf(s, sizeof s, "%.3f\"", mm / kMmPerInch);
    else
        std::snprintf(s, sizeof s, "%.2f mm", mm);
    return s;
}

int PMeasureData::setStringInUnits(const PString& text, double, int, int measureUnits, int, int) {
    // The number, optionally followed by the unit the field shows.
    std::string t = text.str();
    const char* unit = measureUnits == 4 ? "\"" : " mm";
    // Only the exact suffix is cut, and only if something stands before it, so a text that is just
    // the unit stays whole and fails to parse. In inches, 0.5 with or without its mark becomes
    // 12.7 mm.
    if (t.size() > std::strlen(unit) && t.compare(t.size() - std::strlen(unit), std::string::npos, unit) == 0)
        t.resize(t.size() - std::strlen(unit));
    double v = 0;
    if (!parseNumber(t, v)) return 1;
    double mm = measureUnits == 4 ? v * kMmPerInch : v;
    // The limits are in millimetres, so they are tested after the conversion.
    if (mm < min_ || mm > max_) return 1;
    setRaw(mm);
    return 0;
}

namespace {
struct TextFonts {
    std::vector<std::pair<std::string, int>> fonts;
    std::string lastTT;
    std::string lastEmb;
};
auto& textFonts() { return platform::processState<platform::Guarded<TextFonts>>(); }
}  // namespace

int PGTextFontData::getFontType(const PString& name) const {
    auto& f = textFonts();
    std::lock_guard<std::mutex> g(f.m);
    // The first entry of a name answers, and an unknown name gives the same 0 as a font that is
    // not an embroidery font.
    for (auto& [n, type] : f.fonts)
        if (n == name.str()) return type;
    return 0;
}

int PGTextFontData::getFontType(int index) const {
    auto& f = textFonts();
    std::lock_guard<std::mutex> g(f.m);
    return index >= 0 && index < static_cast<int>(f.fonts.size()) ? f.fonts[size_t(index)].second : 0;
}

void PGTextFontData::addFont(const PString& name, int type) const {
    auto& f = textFonts();
    std::lock_guard<std::mutex> g(f.m);
    f.fonts.emplace_back(name.str(), type);
}

PString PGTextFontData::getLastTTFont() const {
    auto& f = textFonts();
    std::lock_guard<std::mutex> g(f.m);
    // The PString is built before the guard releases the lock, so another thread cannot change
    // lastTT while it is read.
    return f.lastTT.c_str();
}

void PGTextFontData::setLastTTFont(const PString& name) const {
    auto& f = textFonts();
    std::lock_guard<std::mutex> g(f.m);
    f.lastTT = name.str();
}

PString PGTextFontData::getLastEmbFont() const {
    auto& f = textFonts();
    std::lock_guard<std::mutex> g(f.m);
    return f.lastEmb.c_str();
}

void PGTextFontData::setLastEmbFont(const PString& name) const {
    auto& f = textFonts();
    std::lock_guard<std::mutex> g(f.m);
    f.lastEmb = name.str();
}

void initPGTextFontData(const PGTextFontData& data, int flags) {
    (void)flags;
    // The system's scalable families that cover the Latin letters, in name
    // order; those known already stay where they are.
    std::vector<std::string> families;
    HDC dc = CreateCompatibleDC(nullptr);
    LOGFONT filter{};
    filter.lfCharSet = ANSI_CHARSET;
    // The callback captures nothing, so it converts to the function pointer the call wants; the
    // vector reaches it through the LPARAM. Returning 1 keeps the enumeration going.
    EnumFontFamiliesEx(
        dc, &filter,
        [](const LOGFONT* font, const TEXTMETRIC*, DWORD type, LPARAM out) {
            if (type & TRUETYPE_FONTTYPE)
                reinterpret_cast<std::vector<std::string>*>(out)->emplace_back(font->lfFaceName);
            return 1;
        },
        reinterpret_cast<LPARAM>(&families), 0);
    DeleteDC(dc);
    // A copy of the names, with the lock already released, because addFont below takes the same
    // lock for each new font.
    const PList<PString> known = data.getChoiceNames();
    for (const std::string& name : families)
        if (!known.contains(name.c_str())) data.addFont(name.c_str(), 0);
}

PList<PString> PGTextFontData::getChoiceNames() const {
    auto& f = textFonts();
    std::lock_guard<std::mutex> g(f.m);
    PList<PString> r;
    for (auto& font : f.fonts) r.add(font.first.c_str());
    return r;
}

PList<PString> PChoiceStringData::getPossibleStrings() const { return source_ ? source_->getChoiceNames() : possible_; }

// The text already held is accepted before the list is consulted, so a setting that names an entry
// the library lacks can be given its own text back. A listed text still passes the base's range
// check.
int PChoiceStringData::setString(const PString& text) {
    if (text == getString()) return 0;
    return getPossibleStrings().contains(text) ? PSetting::setString(text) : 1;
}

int PChoiceStringData::getSelectedInd() const {
    PList<PString> possible = getPossibleStrings();
    PString current = getString();
    for (int i = 0; i < possible.length(); ++i)
        if (possible[i] == current) return i;
    return -1;
}

int PChoiceStringData::setSelectedInd(int index) {
    PList<PString> possible = getPossibleStrings();
    if (index < 0 || index >= possible.length()) return 1;
    return PSetting::setString(possible[index]);
}

namespace {
struct SegmentColors {
    int needles = 0;
    PString text;
};
auto& segmentColors() { return platform::processState<platform::Guarded<SegmentColors>>(); }
}  // namespace

const PSegmentColorData gSegmentColorData;

void PSegmentColorData::setSegmentColor(int needles) const {
    auto& c = segmentColors();
    std::lock_guard<std::mutex> g(c.m);
    c.needles = needles > 0 ? needles : 0;
}

int PSegmentColorData::getSegmentColor() const {
    auto& c = segmentColors();
    std::lock_guard<std::mutex> g(c.m);
    return c.needles;
}

void PSegmentColorData::removeSegmentColor(int from) const {
    auto& c = segmentColors();
    std::lock_guard<std::mutex> g(c.m);
    // With 10 needles, from 4 leaves needles 1 to 4 and from 12 leaves all 10; a negative from
    // leaves none.
    c.needles = std::max(0, std::min(c.needles, from));
}

void PSegmentColorData::setText(const PString& text) const {
    auto& c = segmentColors();
    std::lock_guard<std::mutex> g(c.m);
    c.text = text;
}

PString PSegmentColorData::getText() const {
    auto& c = segmentColors();
    std::lock_guard<std::mutex> g(c.m);
    return c.text;
}

PLockStitchData::PLockStitchData() {
    for (const char* t : kLockStitchTexts) add(t);
}
PLockStitchData gLockStitchStartData;
PLockStitchData gLockStitchEndData;

PList<PString> ThreadSetting::getPossibleStrings() const {
    PList<PString> r;
    // The count is read once, before the loop, so a change on another thread cannot alter the list
    // half way. With 3 needles the texts are 1, 2 and 3.
    for (int needle = 1, n = gSegmentColorData.getSegmentColor(); needle <= n; ++needle)
        r.add(std::to_string(needle).c_str());
    return r;
}

int ThreadSetting::getSelectedInd() const { return getThreadId().needle - 1; }

int ThreadSetting::setSelectedInd(int index) {
    // The largest int is refused because adding 1 would overflow; 2147483646 still gives needle
    // 2147483647.
    if (index < 0 || index >= 2147483647) return 1;
    setRaw(ThreadIdentifier{index + 1});
    return 0;
}
