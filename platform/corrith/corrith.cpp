/*
 * Carries the values of the profile contexts to and from a profile and answers lookups of units,
 * languages and draw modes. A context's visitValues hands each value, with its key, to a Reader or
 * Writer, whose overload for the value's type does the conversion. The workstation, user and
 * independent contexts pass the same profile and prefix on to the setting objects they hold.
 * Language and draw mode names sit in the user context's one PProfileUserData, to which both
 * settings objects point.
 */
#include "corrith/corrith.h"
#include "hestor/PProfile.h"
#include "kestrow/PWindowObject.h"
#include "win32/ini.h"
#include <algorithm>

IConsoleApp* getConsoleApp() { return dynamic_cast<IConsoleApp*>(getApplication()); }

namespace {
// Texts longer than this are cut when read (paths are far shorter).
constexpr int kMaxText = 1024;

PString indexedKey(const char* key, int i) { return PString(key) + PString::fromInt(i); }

// Passes the value held now as the fallback, so a key absent from the profile leaves it alone.
// Defaults thus come from a newly made object, not from reading.
struct Reader {
    PProfile* p;
    PString s;
    void operator()(const char* key, int& v) { v = p->getIntVal(s, key, v); }
    void operator()(const char* key, unsigned char& v) {
        // An 8-bit value out of range in the file is limited, not wrapped.
        v = static_cast<unsigned char>(std::clamp(p->getIntVal(s, key, v), 0, 255));
    }
    void operator()(const char* key, double& v) { v = p->getDoubleVal(s, key, v); }
    void operator()(const char* key, COLORREF& v) {
        // Drops the top byte and keeps 24 bits: -1 in the file becomes 0xFFFFFF.
        v = static_cast<COLORREF>(p->getIntVal(s, key, static_cast<int>(v))) & 0x00FFFFFFu;
    }
    void operator()(const char* key, PString& v) { v = p->getString(s, key, v, kMaxText); }
    void operator()(const char* key, float (&v)[CORRITH_FLOAT4_COUNT]) {
        // Each element has its own key and fallback ("StatRange2" for i = 2), so one bad element
        // does not disturb the others.
        for (int i = 0; i < CORRITH_FLOAT4_COUNT; ++i)
            v[i] = static_cast<float>(p->getDoubleVal(s, indexedKey(key, i), v[i]));
    }
};

// Counterpart of Reader: for each type both must build the same key and agree on the stored form,
// or the value is lost on the next read.
struct Writer {
    PProfile* p;
    PString s;
    void operator()(const char* key, int v) { p->setIntVal(s, key, v); }
    void operator()(const char* key, unsigned char v) { p->setIntVal(s, key, v); }
    // The shortest text that reads back as the same number.
    void operator()(const char* key, double v) { p->setString(s, key, PString::fromDouble(v)); }
    void operator()(const char* key, COLORREF v) { p->setIntVal(s, key, static_cast<int>(v)); }
    void operator()(const char* key, const PString& v) { p->setString(s, key, v); }
    void operator()(const char* key, const float (&v)[CORRITH_FLOAT4_COUNT]) {
        for (int i = 0; i < CORRITH_FLOAT4_COUNT; ++i) p->setString(s, indexedKey(key, i), PString::fromDouble(v[i]));
    }
};

// visitValues takes any visitor, so it is a template and cannot be virtual; the concrete class C
// has to be known here. The result is 0 only without a profile, as missing keys are no failure.
template <class C>
int readAll(C& c, PProfile* p, const PString& prefix) {
    if (!p) return 0;
    Reader r{p, prefix + C::kSection};
    c.visitValues(r);
    return 1;
}
template <class C>
int writeAll(C& c, PProfile* p, const PString& prefix) {
    if (!p) return 0;
    // A context's values reach the file in one write.
    platform::ini::WriteBatch batch;
    Writer w{p, prefix + C::kSection};
    c.visitValues(w);
    return 1;
}

// Indexed by language number, so the order matters: 0 is ENG, 2 is FRA, 17 is FAR. Raising
// kLanguages without adding a code would leave a null pointer at the end.
const char* const kLanguageCodes[PProfileUserData::kLanguages] = {"ENG", "DEU", "FRA", "ITA", "ESP", "PTG",
                                                                  "CHS", "JPN", "KOR", "TRK", "ARA", "THA",
                                                                  "ELL", "CHT", "CSY", "RUS", "HEB", "FAR"};
}  // namespace

// For classes whose values all lie in one section. Contexts that hold other setting objects define
// the two methods themselves further down.
#define CORRITH_DEFINE_PROFILE_OPS(Class)                                                            \
    int Class::readProfile(PProfile* p, const PString& prefix) { return readAll(*this, p, prefix); } \
    int Class::writeProfile(PProfile* p, const PString& prefix) { return writeAll(*this, p, prefix); }

CORRITH_DEFINE_PROFILE_OPS(PUnitPreferences)
CORRITH_DEFINE_PROFILE_OPS(PMelcoCondensedSettings)
CORRITH_DEFINE_PROFILE_OPS(PDrawingSpeedSettings)
CORRITH_DEFINE_PROFILE_OPS(PLanguageSettings)
CORRITH_DEFINE_PROFILE_OPS(PDefaultDrawModeSettings)
CORRITH_DEFINE_PROFILE_OPS(PCompanySetting)
CORRITH_DEFINE_PROFILE_OPS(PStitchExceptionSettings)
CORRITH_DEFINE_PROFILE_OPS(PMordrelSetting)
CORRITH_DEFINE_PROFILE_OPS(PMoveCopySettings)
CORRITH_DEFINE_PROFILE_OPS(PTemplateSettings)
CORRITH_DEFINE_PROFILE_OPS(PDatabaseSettings)
CORRITH_DEFINE_PROFILE_OPS(PStitchPointSize)
CORRITH_DEFINE_PROFILE_OPS(PProfileButtonSize)
CORRITH_DEFINE_PROFILE_OPS(PProfileMachineContext)
CORRITH_DEFINE_PROFILE_OPS(PProfileDesignContext)

// ---- user data ----
void PProfileUserData::setLanguageText(int language, const PString& text) {
    if (language >= 0 && language < kLanguages) languages_[language] = text;
}
PString PProfileUserData::getLanguageText(int language) const {
    return language >= 0 && language < kLanguages ? languages_[language] : PString();
}
void PProfileUserData::setDrawModeText(int mode, const PString& text) {
    if (mode >= 0 && mode < kDrawModes) drawModes_[mode] = text;
}
PString PProfileUserData::getDrawModeText(int mode) const {
    return mode >= 0 && mode < kDrawModes ? drawModes_[mode] : PString();
}

// ---- unit preferences ----
int PUnitPreferences::getDensityUnits() {
    // Any stored number except 1 and 2, even a bad one from the file, counts as millimetres.
    switch (m_DensityUnit) {
    case 1: return kDensityPoints;
    case 2: return kDensitySPI;
    default: return kDensitySpacingMillimetres;
    }
}
int PUnitPreferences::getEmbroideryUnits() {
    switch (m_EmbroideryUnit) {
    case 1: return kPoints;
    case 2: return kInches;
    default: return kMillimetres;
    }
}

// ---- languages and draw modes ----
PString PLanguageSettings::getLanguageName(int language) {
    return names_ ? names_->getLanguageText(language) : PString();
}

int PLanguageSettings::findLanguage(const PString& name) {
    // A language without a name holds an empty text, so an empty search would match the first such
    // language. Comparison is exact, and the lowest number wins among equal names.
    if (!names_ || name.isEmpty()) return -1;
    for (int i = 0; i < PProfileUserData::kLanguages; ++i)
        if (names_->getLanguageText(i) == name) return i;
    return -1;
}

PString PLanguage::getExtension(int language) {
    if (language <= 0 || language >= PProfileUserData::kLanguages) return PString();
    return kLanguageCodes[language];
}

PString PLanguageSettings::getLanguageCode(int language) {
    if (language < 0 || language >= PProfileUserData::kLanguages) return "ENG";
    return kLanguageCodes[language];
}

PString PDefaultDrawModeSettings::getDrawModeName(int mode) {
    return names_ ? names_->getDrawModeText(mode) : PString();
}

int PDefaultDrawModeSettings::findDrawMode(const PString& name) {
    if (!names_ || name.isEmpty()) return -1;
    for (int i = 0; i < PProfileUserData::kDrawModes; ++i)
        if (names_->getDrawModeText(i) == name) return i;
    return -1;
}

// ---- workstation ----
int PProfileWorkstationContext::readProfile(PProfile* p, const PString& prefix) {
    if (!readAll(*this, p, prefix)) return 0;
    return stitchPointSize_.readProfile(p, prefix);
}

int PProfileWorkstationContext::writeProfile(PProfile* p, const PString& prefix) {
    // Spans the context's own values and the nested object's. The inner calls open batches too, so
    // batches must be able to nest.
    platform::ini::WriteBatch batch;
    if (!writeAll(*this, p, prefix)) return 0;
    return stitchPointSize_.writeProfile(p, prefix);
}

PString PProfileWorkstationContext::getLanguageStylePath(int language) {
    PString folder = getStylePath();
    // An empty folder has to leave here, because the next line reads the character at length() -
    // 1.
    if (language <= 0 || language >= PProfileUserData::kLanguages || folder.isEmpty()) return folder;
    char last = folder[folder.length() - 1];
    // Adds a backslash only if the path has backslashes and no slash: "C:\Vanth\Styles" with 2
    // gives "C:\Vanth\Styles\FRA", but "C:/Vanth\Styles" is continued with a slash.
    if (last != '/' && last != '\\') folder += (folder.findChar('\\') >= 0 && folder.findChar('/') < 0) ? '\\' : '/';
    return folder + kLanguageCodes[language];
}

// ---- user ----
PProfileUserContext::PProfileUserContext() : language_(&userData_), drawMode_(&userData_) {}

int PProfileUserContext::readProfile(PProfile* p, const PString& prefix) {
    if (!readAll(*this, p, prefix)) return 0;
    // Must name the same objects as the list in writeProfile, or a setting would not survive a
    // save and a load. Their results can be ignored: they are 0 only for a null profile, excluded
    // above.
    PProfileContext* objects[] = {&unitPreferences_, &melcoCondensed_, &drawingSpeed_,    &language_,
                                  &drawMode_,        &company_,        &stitchException_, &mordrel_};
    for (auto* o : objects) o->readProfile(p, prefix);
    return 1;
}

int PProfileUserContext::writeProfile(PProfile* p, const PString& prefix) {
    platform::ini::WriteBatch batch;
    if (!writeAll(*this, p, prefix)) return 0;
    PProfileContext* objects[] = {&unitPreferences_, &melcoCondensed_, &drawingSpeed_,    &language_,
                                  &drawMode_,        &company_,        &stitchException_, &mordrel_};
    for (auto* o : objects) o->writeProfile(p, prefix);
    return 1;
}

// ---- independent ----
int PProfileIndependentContext::readProfile(PProfile* p, const PString& prefix) {
    // No readAll runs for this context itself, so the null check that it would bring is made here.
    if (!p) return 0;
    moveCopy_.readProfile(p, prefix);
    template_.readProfile(p, prefix);
    database_.readProfile(p, prefix);
    return 1;
}

int PProfileIndependentContext::writeProfile(PProfile* p, const PString& prefix) {
    if (!p) return 0;
    platform::ini::WriteBatch batch;
    moveCopy_.writeProfile(p, prefix);
    template_.writeProfile(p, prefix);
    database_.writeProfile(p, prefix);
    return 1;
}
