// Every value of the profile contexts, from the same table the contexts are
// generated from: defaults from an empty profile, a write and a read back in
// the right section under the right key, and bounded reading of bad values.
#include "corrith/corrith.h"
#include "hestor/PProfile.h"
#include "testing/platform/TempDir.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <map>
#include <string>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

using TempFolder = TempDir;

// One overload per kind of value, so that the table's defaults and the held values can be compared
// as strings. Both sides must use the same conversion, or equal values would give different texts.
std::string text(int v) { return std::to_string(v); }
std::string text(unsigned char v) { return std::to_string(v); }
std::string text(COLORREF v) { return std::to_string(v); }
std::string text(double v) { return PString::fromDouble(v).str(); }
std::string text(const PString& v) { return v.str(); }
std::string text(const float (&v)[CORRITH_FLOAT4_COUNT]) {
    std::string r;
    // The ";" follows the last float too. The write test recognises an array by that final
    // character, and floatsText must produce the same format.
    for (float f : v) r += PString::fromDouble(f).str() + ";";
    return r;
}
std::string floatsText(std::initializer_list<float> l) {
    std::string r;
    for (float f : l) r += PString::fromDouble(f).str() + ";";
    return r;
}

// The section of each owner of rows in the table.
const std::map<std::string, std::string>& ownerSections() {
    // Written out by hand instead of being taken from each class's kSection, so a section renamed
    // in a class shows up as a difference. Three owners share "Workstation Context", so their keys
    // must not clash.
    static const std::map<std::string, std::string> m = {
        {"Machine", "Machine Context"},
        {"Design", "Design Context"},
        {"Workstation", "Workstation Context"},
        {"StitchPointSize", "Workstation Context"},
        {"ButtonSize", "Workstation Context"},
        {"User", "User Context"},
        {"UnitPreferences", "User Context::Units"},
        {"MelcoCondensed", "User Context::Melco Condensed"},
        {"DrawingSpeed", "User Context::Drawing Speed"},
        {"Language", "User Context::Language"},
        {"DrawMode", "User Context::Default Draw Mode"},
        {"Company", "User Context::Company"},
        {"StitchException", "User Context::Stitch Exception"},
        {"Mordrel", "User Context::Mordrel"},
        {"MoveCopy", "Independent Context::Move Copy"},
        {"Template", "Independent Context::Template"},
        {"Database", "Independent Context::Database"},
    };
    return m;
}

// Each of these casts or converts the default to the value's own type first, so the right text
// form is chosen whatever literal the table holds.
#define EXPECT_TEXT_FLAG(d) text(static_cast<int>(d))
#define EXPECT_TEXT_INT(d) text(static_cast<int>(d))
#define EXPECT_TEXT_BYTE(d) text(static_cast<unsigned char>(d))
#define EXPECT_TEXT_COLOR(d) text(static_cast<COLORREF>(d))
#define EXPECT_TEXT_DOUBLE(d) text(static_cast<double>(d))
#define EXPECT_TEXT_TEXT(d) std::string(d)
// A four-float default has to come in parentheses, because its commas would otherwise split it
// into several macro arguments; they are taken off here for the braced list.
#define EXPECT_TEXT_FLOAT4(d) floatsText({CORRITH_UNPAREN d})

// section|key -> the table's default, as text.
std::map<std::string, std::string> tableDefaults() {
    std::map<std::string, std::string> m;
// Makes one map entry from a row: the owner's name finds the section and the kind selects an
// EXPECT_TEXT_ macro. at() throws for an owner missing from ownerSections, so a new owner needs an
// entry there.
#define X(owner, kind, Name, key, dflt) m[ownerSections().at(#owner) + "|" + key] = EXPECT_TEXT_##kind(dflt);
#include "corrith/contexts.def"
#undef X
    return m;
}

// Every context and setting object, as the application holds them.
struct Contexts {
    PProfileMachineContext machine;
    PProfileDesignContext design;
    PProfileWorkstationContext workstation;
    PProfileUserContext user;
    PProfileIndependentContext independent;
    PProfileButtonSize buttons;

    // Lists only the objects that are read and written by a call of their own. Nested setting
    // objects are reached through their context, but no context passes the calls on to buttons, so
    // it stands here itself.
    std::vector<PProfileContext*> all() { return {&machine, &design, &workstation, &user, &independent, &buttons}; }
    void read(PProfile& p, const PString& prefix) {
        for (auto* c : all()) EXPECT_EQ(c->readProfile(&p, prefix), 1);
    }
    void write(PProfile& p, const PString& prefix) {
        for (auto* c : all()) EXPECT_EQ(c->writeProfile(&p, prefix), 1);
    }

    // Hands over each object with its concrete type, which visitValues and kSection need. Nested
    // objects are named as well, since a context visits just its own values. A holder left out
    // would make values() smaller than tableDefaults() and fail the comparison.
    template <class F>
    void forEachValueHolder(F f) {
        f(machine);
        f(design);
        f(workstation);
        f(*workstation.getStitchPointSize());
        f(buttons);
        f(user);
        f(*user.getUnitPreferences());
        f(*user.getMelcoCondensedSettings());
        f(*user.getDrawingSpeedSettings());
        f(*user.getLanguageSettings());
        f(*user.getDefaultDrawModeSettings());
        f(*user.getCompanySetting());
        f(*user.getStitchExceptionSettings());
        f(*user.getMordrelSetting());
        f(*independent.getMoveCopySettings());
        f(*independent.getTemplateSettings());
        f(*independent.getDatabaseSettings());
    }

    // section|key -> the value held now, as text.
    std::map<std::string, std::string> values() {
        std::map<std::string, std::string> m;
        forEachValueHolder([&](auto& holder) {
            std::string section = std::decay_t<decltype(holder)>::kSection;
            auto collect = [&](const char* key, auto& v) {
                // Two values with the same section and key would overwrite each other in the file,
                // and the map alone would hide that by keeping the later one.
                EXPECT_EQ(m.count(section + "|" + key), 0u) << "two values under " << section << "|" << key;
                m[section + "|" + key] = text(v);
            };
            holder.visitValues(collect);
        });
        return m;
    }

    // Gives every value a new one, different from its default and from the
    // others of its kind.
    void changeAll() {
        // One counter runs through all holders, so the steps differ and a value stored under
        // another one's key can be noticed.
        int n = 0;
        forEachValueHolder([&](auto& holder) {
            struct Changer {
                int& n;
                void operator()(const char*, int& v) { v += 11 + n++; }
                // Wraps at 256: 250 with n = 3 becomes 270 - 256 = 14. The old value would come
                // back only if 17 + n were a multiple of 256.
                void operator()(const char*, unsigned char& v) { v = static_cast<unsigned char>(v + 17 + n++); }
                void operator()(const char*, COLORREF& v) {
                    // The mask keeps the colour within the 24 bits that reading preserves. As the
                    // factor 0x010203 is odd, the colour returns to its old value only when 1 + n
                    // is a multiple of 2^24.
                    v = (v + 0x010203u * static_cast<COLORREF>(1 + n++)) & 0xFFFFFFu;
                }
                // The added 1e-9 makes the test depend on all digits being written; a text cut to
                // six decimals would read back as another number.
                void operator()(const char*, double& v) { v += 0.1 * (1 + n++) + 1e-9; }
                void operator()(const char*, PString& v) { v = PString::format("C:\\Vanth\\folder %d\\x", n++); }
                void operator()(const char*, float (&v)[CORRITH_FLOAT4_COUNT]) {
                    for (float& f : v) f += 0.3f * static_cast<float>(1 + n++);
                }
            } changer{n};
            holder.visitValues(changer);
        });
    }
};

TEST(ProfileContextTable, EveryValueReadsItsDefaultFromAnEmptyProfile) {
    TempFolder tmp;
    PProfile empty(tmp.file("qrdcfg.ini"));
    Contexts c;
    c.changeAll();  // reading must put the defaults back, not keep what was held
    // A new object already holds the defaults, and reading an empty profile must not alter them.
    // Comparing whole maps also finds a value under a wrong section or key, or one known to one
    // side only.
    Contexts fresh;
    fresh.read(empty, "");
    EXPECT_EQ(fresh.values(), tableDefaults());
    c.read(empty, "");
    // A context that had other values keeps them: a missing key is no value.
    EXPECT_NE(c.values(), tableDefaults());
}

TEST(ProfileContextTable, EveryValueSurvivesAWriteAndARead) {
    TempFolder tmp;
    PProfile profile(tmp.file("qrdcfg.ini"));
    Contexts written;
    written.changeAll();
    auto expected = written.values();
    ASSERT_NE(expected, tableDefaults());
    // Guards the test itself: a value that changeAll left at its default would pass the comparison
    // below without ever having been written.
    for (const auto& [k, v] : expected) EXPECT_NE(v, tableDefaults().at(k)) << k;
    written.write(profile, "");

    Contexts read;
    read.read(profile, "");
    EXPECT_EQ(read.values(), expected);
    // Each value is in its own section under its own key.
    for (const auto& [k, v] : expected) {
        auto bar = k.find('|');
        std::string section = k.substr(0, bar), key = k.substr(bar + 1);
        // An array has no entry under its bare key, so its first element is looked up. back()
        // needs a non-empty text, which changeAll provides for every kind.
        if (v.back() == ';') key += "0";  // four floats: key0 .. key3
        EXPECT_EQ(profile.hasKey(section, key), 1) << k;
    }
}

TEST(ProfileContextTable, ThePrefixNamesOtherSections) {
    TempFolder tmp;
    PProfile profile(tmp.file("qrdcfg.ini"));
    Contexts written;
    written.changeAll();
    // The prefix is joined to the section name as it is, so its trailing space becomes part of
    // "Saved Workstation Context".
    written.write(profile, "Saved ");
    EXPECT_EQ(profile.hasKey("Saved Workstation Context", "UndoLimit"), 1);
    EXPECT_EQ(profile.hasKey("Saved User Context::Mordrel", "useOldAgent"), 1);
    EXPECT_EQ(profile.hasKey("Workstation Context", "UndoLimit"), 0);

    Contexts plain, prefixed;
    plain.read(profile, "");
    prefixed.read(profile, "Saved ");
    EXPECT_EQ(plain.values(), tableDefaults());
    EXPECT_EQ(prefixed.values(), written.values());
}

TEST(ProfileContextTable, WithoutAProfileNothingIsReadOrWritten) {
    Contexts c;
    for (auto* ctx : c.all()) {
        EXPECT_EQ(ctx->readProfile(nullptr, ""), 0);
        EXPECT_EQ(ctx->writeProfile(nullptr, ""), 0);
    }
    EXPECT_EQ(c.values(), tableDefaults());
}

// The keys that other parts of the program read from the same sections
// directly, with the defaults they assume.
TEST(ProfileContextTable, TheDirectlyReadKeysKeepTheirSectionsAndDefaults) {
    TempFolder tmp;
    PProfile profile(tmp.file("qrdcfg.ini"));
    Contexts c;
    c.read(profile, "");
    EXPECT_EQ(c.user.getMelcoCondensedSettings()->getAllowSaveAs(), 0);
    EXPECT_EQ(c.user.getMelcoCondensedSettings()->getSaveComplexFill(), 1);
    EXPECT_EQ(c.user.getMordrelSetting()->getUseOldAgent(), 0);
    c.write(profile, "");
    struct Key {
        const char* section;
        const char* key;
        int value;
    };
    const Key keys[] = {
        {"User Context::Melco Condensed", "allowSaveAs", 0},
        {"User Context::Melco Condensed", "saveComplexFill", 1},
        {"User Context::Mordrel", "useOldAgent", 0},
    };
    // -7 is none of the expected values, so getting it would show that the key was not written.
    for (const auto& k : keys) EXPECT_EQ(profile.getIntVal(k.section, k.key, -7), k.value) << k.key;

    // The program's own keys in the context sections survive the contexts'
    // writing, and the contexts take the switches that the program reads.
    profile.setString("Workstation Context", "helpPath", "D:\\Help");
    profile.setIntVal("Workstation Context", "digitizerInstalled", 1);
    profile.setIntVal("Workstation Context", "PrintMaxBuffer", 4096);
    profile.setIntVal("Design Context", "AppliqueCutFileType", 3);
    profile.setIntVal("User Context::Mordrel", "useOldAgent", 1);
    profile.setIntVal("User Context::Melco Condensed", "allowSaveAs", 1);
    // A full load and save with the extra keys in place. Writer sets only the keys it is handed,
    // so the others must hold their values afterwards.
    Contexts again;
    again.read(profile, "");
    EXPECT_EQ(again.user.getMordrelSetting()->isUseOldAgent(), 1);
    EXPECT_EQ(again.user.getMelcoCondensedSettings()->isAllowSaveAs(), 1);
    again.write(profile, "");
    EXPECT_EQ(profile.getString("Workstation Context", "helpPath", "..."), PString("D:\\Help"));
    EXPECT_EQ(profile.getIntVal("Workstation Context", "digitizerInstalled", 0), 1);
    // The fallback differs from the stored value here and in the checks beside it, so a lost key
    // cannot pass for a kept one.
    EXPECT_EQ(profile.getIntVal("Workstation Context", "PrintMaxBuffer", 8192), 4096);
    EXPECT_EQ(profile.getIntVal("Design Context", "AppliqueCutFileType", 1), 3);
}

TEST(ProfileContextTable, BadValuesInTheFileAreBounded) {
    TempFolder tmp;
    // The temporary stream is destroyed at the end of this statement, so the file is flushed and
    // closed before the profile opens it.
    std::ofstream(tmp.file("qrdcfg.ini"))
        << "[Machine Context]\nCodesToStops=300\nForceTrmJmp=-4\nColourChangeFirst=junk\n"
        << "[Workstation Context]\nDefaultStitchColour=-1\nStatRange2=abc\n"
        << "FontPath=" << std::string(3000, 'f') << "\n";
    PProfile profile(tmp.file("qrdcfg.ini"));
    Contexts c;
    c.read(profile, "");
    // 300 is clamped to the top of the byte range; wrapping would have given 300 - 256 = 44.
    EXPECT_EQ(c.machine.getCodesToStops(), 255);
    EXPECT_EQ(c.machine.getForceTrmJmp(), 0);
    EXPECT_EQ(c.machine.getColourChangeFirst(), 0);  // not a number: the default
    EXPECT_EQ(c.workstation.getDefaultStitchColour(), 0xFFFFFFu);
    // Only element 2 has a key in this file, and its text is no number, so the 4.0 already held
    // remains.
    EXPECT_FLOAT_EQ(c.workstation.getStatRange(2), 4.0f);
    EXPECT_EQ(c.workstation.getFontPath().length(), 1023);
}

TEST(ProfileContextTable, StatRangeHasFourIndexes) {
    PProfileWorkstationContext w;
    struct Case {
        int index;
        float set;
        float expected;
    };
    // Both ends of the range and the indexes just outside. A refused index stores nothing and
    // reads as 0, so 3.0 set at -1 or 4 comes back as 0.
    const Case cases[] = {{0, 0.5f, 0.5f}, {3, 9.5f, 9.5f}, {-1, 3.0f, 0.0f}, {4, 3.0f, 0.0f}};
    for (const auto& c : cases) {
        // The value comes first, then the index. Swapped arguments would still compile, as int and
        // float convert to each other.
        w.setStatRange(c.set, c.index);
        EXPECT_FLOAT_EQ(w.getStatRange(c.index), c.expected) << c.index;
    }
    EXPECT_FLOAT_EQ(w.getStatRange(1), 2.0f);  // untouched by the refused indexes
    EXPECT_FLOAT_EQ(w.getStatRange(2), 4.0f);
}

TEST(ProfileContextTable, ChoiceObjectsAnswerOneChoiceAtATime) {
    PProfileUserContext user;
    PUnitPreferences& u = *user.getUnitPreferences();
    EXPECT_EQ(u.isMetric(), 1);
    EXPECT_EQ(u.isImperial(), 0);
    u.setImperial();
    EXPECT_EQ(u.isMetric(), 0);
    EXPECT_EQ(u.isImperial(), 1);
    // Pairs a setter with the answers expected after it. All cases run on one object, so each
    // setter must also undo the previous choice. The member third means SPI for density and inches
    // for embroidery.
    struct Case {
        void (PUnitPreferences::*set)();
        int mm, pt, third, code;
    };
    const Case density[] = {
        {&PUnitPreferences::setDensityMillimetres, 1, 0, 0, PUnitPreferences::kDensitySpacingMillimetres},
        {&PUnitPreferences::setDensityPoints, 0, 1, 0, PUnitPreferences::kDensityPoints},
        {&PUnitPreferences::setDensitySPI, 0, 0, 1, PUnitPreferences::kDensitySPI}};
    for (const auto& c : density) {
        (u.*c.set)();
        EXPECT_EQ(u.isDensityMillimetres(), c.mm);
        EXPECT_EQ(u.isDensityPoints(), c.pt);
        EXPECT_EQ(u.isDensitySPI(), c.third);
        EXPECT_EQ(u.getDensityUnits(), c.code);
    }
    const Case embroidery[] = {{&PUnitPreferences::setEmbroideryMillimetres, 1, 0, 0, PUnitPreferences::kMillimetres},
                               {&PUnitPreferences::setEmbroideryPoints, 0, 1, 0, PUnitPreferences::kPoints},
                               {&PUnitPreferences::setEmbroideryInches, 0, 0, 1, PUnitPreferences::kInches}};
    for (const auto& c : embroidery) {
        (u.*c.set)();
        EXPECT_EQ(u.isEmbroideryMillimetres(), c.mm);
        EXPECT_EQ(u.isEmbroideryPoints(), c.pt);
        EXPECT_EQ(u.isEmbroideryInches(), c.third);
        EXPECT_EQ(u.getEmbroideryUnits(), c.code);
    }

    PProfileWorkstationContext w;
    PStitchPointSize& s = *w.getStitchPointSize();
    struct Size {
        void (PStitchPointSize::*set)();
        int large, medium, small;
    };
    const Size sizes[] = {{&PStitchPointSize::setLarge, 1, 0, 0},
                          {&PStitchPointSize::setMedium, 0, 1, 0},
                          {&PStitchPointSize::setSmall, 0, 0, 1}};
    for (const auto& c : sizes) {
        (s.*c.set)();
        EXPECT_EQ(s.isLarge(), c.large);
        EXPECT_EQ(s.isMedium(), c.medium);
        EXPECT_EQ(s.isSmall(), c.small);
    }

    // The 3-D view's two switches are also set by names without "Is".
    w.setView3dBgGarment(1);
    w.setView3dActualSize(1);
    EXPECT_EQ(w.getView3dIsBgGarment(), 1);
    EXPECT_EQ(w.isView3dIsActualSize(), 1);
}

TEST(ProfileContextTable, LanguagesHaveCodesAndNamesByNumber) {
    PProfileUserContext user;
    PLanguageSettings& l = *user.getLanguageSettings();
    // The names are set after l was fetched, and l must still find them: it asks the user data at
    // each call.
    user.getUserData()->setLanguageText(1, "Deutsch");
    user.getUserData()->setLanguageText(17, "Farsi");
    struct Case {
        int number;
        const char* code;
        const char* name;
    };
    // 0 has a code but was given no name. 18 and -1 lie just outside the range, where the code
    // falls back to "ENG" and the name to an empty text.
    const Case cases[] = {
        {0, "ENG", ""}, {1, "DEU", "Deutsch"}, {17, "FAR", "Farsi"}, {18, "ENG", ""}, {-1, "ENG", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(l.getLanguageCode(c.number), PString(c.code)) << c.number;
        EXPECT_EQ(l.getLanguageName(c.number), PString(c.name)) << c.number;
    }
    EXPECT_EQ(l.findLanguage("Deutsch"), 1);
    EXPECT_EQ(l.findLanguage("deutsch"), -1);
    // Language 0 has no name here, so a search for the empty text would find 0 if it were not
    // refused.
    EXPECT_EQ(l.findLanguage(""), -1);

    PProfileWorkstationContext w;
    w.setStylePath("C:\\Vanth\\Styles");
    EXPECT_EQ(w.getLanguageStylePath(0), PString("C:\\Vanth\\Styles"));
    EXPECT_EQ(w.getLanguageStylePath(2), PString("C:\\Vanth\\Styles\\FRA"));
    w.setStylePath("/srv/styles/");
    EXPECT_EQ(w.getLanguageStylePath(1), PString("/srv/styles/DEU"));
    // An unknown number gives the folder as it was set, closing slash included, while a known one
    // adds its code after that slash without doubling it.
    EXPECT_EQ(w.getLanguageStylePath(99), PString("/srv/styles/"));
}
}  // namespace
