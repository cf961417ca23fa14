// The profile contexts: groups of lasting settings that read themselves from
// a profile, hold their values while the program runs and write them back.
// Every value comes from one row of contexts.def; the accessors, fields and
// the profile reading and writing are generated from it.
#pragma once
#include "besko/PString.h"
#include "win32/wintypes.h"

class PProfile;

// Common base, so an owner can load or store any group through one pair of calls. The derived
// classes that hold values also have a visitValues template; a template cannot be virtual, so it
// is not reachable through this base.
class PProfileContext {
public:
    virtual ~PProfileContext() = default;
    // Each reads or writes its section (the prefix followed by the context's
    // section name); a missing key keeps the default. 0 without a profile.
    virtual int readProfile(PProfile* profile, const PString& prefix) = 0;
    virtual int writeProfile(PProfile* profile, const PString& prefix) = 0;
};

// ---- generation ----
#define CORRITH_UNPAREN(...) __VA_ARGS__
// Sizes the float arrays and bounds the index checks of their accessors, so both change together.
#define CORRITH_FLOAT4_COUNT 4

// The field macros turn a row's default into a member initialiser, so a new object already holds
// the value that a missing key keeps. FLAG and INT both store a plain int; only their accessors
// differ.
#define CORRITH_FIELD_FLAG(Name, dflt) int m_##Name = dflt;
#define CORRITH_FIELD_INT(Name, dflt) int m_##Name = dflt;
#define CORRITH_FIELD_BYTE(Name, dflt) unsigned char m_##Name = dflt;
#define CORRITH_FIELD_DOUBLE(Name, dflt) double m_##Name = dflt;
// COLORREF packs a colour as 0x00BBGGRR, so a default of pure red is written 0x000000FF.
#define CORRITH_FIELD_COLOR(Name, dflt) COLORREF m_##Name = dflt;
#define CORRITH_FIELD_TEXT(Name, dflt) PString m_##Name = PString(dflt);
// The default is one parenthesised list, such as (1, 2, 3, 4), because bare commas would split it
// into several macro arguments. CORRITH_UNPAREN placed before it becomes a macro call that drops
// the parentheses, leaving {1, 2, 3, 4}.
#define CORRITH_FIELD_FLOAT4(Name, dflt) float m_##Name[CORRITH_FLOAT4_COUNT] = {CORRITH_UNPAREN dflt};

// A FLAG row named Grid gives isGrid, getGrid and setGrid over m_Grid. The value is not reduced to
// 0 or 1: after setGrid(5) both getters return 5, so test it for nonzero and do not compare it
// with 1.
#define CORRITH_ACCESS_FLAG(Name, dflt)          \
    virtual int is##Name() { return m_##Name; }  \
    virtual int get##Name() { return m_##Name; } \
    virtual void set##Name(int v) { m_##Name = v; }
#define CORRITH_ACCESS_INT(Name, dflt)           \
    virtual int get##Name() { return m_##Name; } \
    virtual void set##Name(int v) { m_##Name = v; }
// The argument converts to unsigned char at the call, so an int of 256 arrives as 0 and 257 as 1.
#define CORRITH_ACCESS_BYTE(Name, dflt)                    \
    virtual unsigned char get##Name() { return m_##Name; } \
    virtual void set##Name(unsigned char v) { m_##Name = v; }
#define CORRITH_ACCESS_DOUBLE(Name, dflt)           \
    virtual double get##Name() { return m_##Name; } \
    virtual void set##Name(double v) { m_##Name = v; }
#define CORRITH_ACCESS_COLOR(Name, dflt)              \
    virtual COLORREF get##Name() { return m_##Name; } \
    virtual void set##Name(COLORREF v) { m_##Name = v; }
// Returned by value, so the caller's text does not change with a later set.
#define CORRITH_ACCESS_TEXT(Name, dflt)              \
    virtual PString get##Name() { return m_##Name; } \
    virtual void set##Name(const PString& v) { m_##Name = v; }
// An index outside 0..3 reads 0 and is not stored.
#define CORRITH_ACCESS_FLOAT4(Name, dflt)                                                                              \
    virtual float get##Name(int index) { return index >= 0 && index < CORRITH_FLOAT4_COUNT ? m_##Name[index] : 0.0f; } \
    virtual void set##Name(float value, int index) {                                                                   \
        if (index >= 0 && index < CORRITH_FLOAT4_COUNT) m_##Name[index] = value;                                       \
    }

// Pastes the row's kind onto the macro name: kind INT selects CORRITH_ACCESS_INT. A new kind
// therefore needs both an ACCESS and a FIELD macro of that name. The key is used only when
// visiting.
#define CORRITH_ACCESS(kind, Name, key, dflt) CORRITH_ACCESS_##kind(Name, dflt)
#define CORRITH_FIELD(kind, Name, key, dflt) CORRITH_FIELD_##kind(Name, dflt)
// Passes the field itself, not a copy, so a visitor taking a reference can fill it in and one
// taking a value can write it out. The visitor must accept each field type used by the rows: int,
// unsigned char, double, COLORREF, PString or an array of four floats.
#define CORRITH_VISIT(kind, Name, key, dflt) v(key, m_##Name);

// Only declares the two overrides; a class that uses it needs both bodies defined elsewhere. The
// semicolons are included, so it is used without one.
#define CORRITH_PROFILE_OPS                                             \
    int readProfile(PProfile* profile, const PString& prefix) override; \
    int writeProfile(PProfile* profile, const PString& prefix) override;

// ---- setting objects ----

// The display names of the languages and draw modes, filled by the program
// from its string resources; not stored in the profile.
class PProfileUserData {
public:
    // Also the array size, so valid language numbers run from 0 to 17.
    static constexpr int kLanguages = 18;
    // Valid draw modes run from 0 to 6.
    static constexpr int kDrawModes = 7;
    virtual ~PProfileUserData() = default;
    void setLanguageText(int language, const PString& text);
    PString getLanguageText(int language) const;
    void setDrawModeText(int mode, const PString& text);
    PString getDrawModeText(int mode) const;

private:
    PString languages_[kLanguages];
    PString drawModes_[kDrawModes];
};

// Holds the unit choices as small stored numbers. Its accessors are written by hand, because the
// stored numbers are not the codes of the enum: SPI density is stored as 2, while its code is 6.
// Use getDensityUnits and getEmbroideryUnits where a code is wanted.
class PUnitPreferences : public PProfileContext {
public:
    static constexpr const char* kSection = "User Context::Units";
    // Unit codes of the quantity texts: lengths, and densities (spacing in
    // millimetres is the settings' own density unit).
    enum : int {
        // Lengths take 2 to 4 and densities 5 to 7, so a code alone tells which sort of unit it
        // is.
        kMillimetres = 2,
        kPoints = 3,
        kInches = 4,
        kDensitySpacingMillimetres = 5,
        kDensitySPI = 6,
        kDensityPoints = 7
    };
    CORRITH_PROFILE_OPS
    virtual int isMetric() { return m_Metric ? 1 : 0; }
    // Derived from the same field as isMetric, so exactly one of the two is 1; any nonzero stored
    // value counts as metric.
    virtual int isImperial() { return m_Metric ? 0 : 1; }
    virtual void setMetric() { m_Metric = 1; }
    virtual void setImperial() { m_Metric = 0; }
    // The three questions compare exactly: for a stored 7 they all answer 0, although
    // getDensityUnits falls back to millimetres. Code that must always get a unit should ask for
    // the code.
    virtual int isDensityMillimetres() { return m_DensityUnit == 0; }
    virtual int isDensityPoints() { return m_DensityUnit == 1; }
    virtual int isDensitySPI() { return m_DensityUnit == 2; }
    virtual void setDensityMillimetres() { m_DensityUnit = 0; }
    virtual void setDensityPoints() { m_DensityUnit = 1; }
    virtual void setDensitySPI() { m_DensityUnit = 2; }
    // The density-unit code; a stored choice out of range counts as millimetres.
    virtual int getDensityUnits();
    // A separate choice from the density unit, with its own numbering: 2 means inches here and SPI
    // there.
    virtual int isEmbroideryMillimetres() { return m_EmbroideryUnit == 0; }
    virtual int isEmbroideryPoints() { return m_EmbroideryUnit == 1; }
    virtual int isEmbroideryInches() { return m_EmbroideryUnit == 2; }
    virtual void setEmbroideryMillimetres() { m_EmbroideryUnit = 0; }
    virtual void setEmbroideryPoints() { m_EmbroideryUnit = 1; }
    virtual void setEmbroideryInches() { m_EmbroideryUnit = 2; }
    // The embroidery-unit code; a stored choice out of range counts as millimetres.
    virtual int getEmbroideryUnits();
    // Answers 0 or 1, while the setter keeps the number it was given, and that raw number is what
    // visitValues hands out.
    virtual int isAbsoluteDensity() { return m_AbsoluteDensity ? 1 : 0; }
    virtual void setAbsoluteDensity(int on) { m_AbsoluteDensity = on; }
    // Calls the visitor once per row with the key and the field. It is not const because a visitor
    // may assign to the fields.
    template <class V>
    void visitValues(V& v) {
#define CORRITH_ROW_UnitPreferences CORRITH_VISIT
#include "corrith/contexts_rows.h"
    }

protected:
// The same rows are expanded again, now as fields. This definition differs from the one above, so
// the row macro must be undefined between the two, and the rows header must not guard against
// repeated inclusion.
#define CORRITH_ROW_UnitPreferences CORRITH_FIELD
#include "corrith/contexts_rows.h"
};

// Expands its rows three times: as accessors, visits and fields. A new value thus needs a row and
// no edit here. The row macro's name, not the class name, ties the class to its rows.
class PMelcoCondensedSettings : public PProfileContext {
public:
    static constexpr const char* kSection = "User Context::Melco Condensed";
    CORRITH_PROFILE_OPS
#define CORRITH_ROW_MelcoCondensed CORRITH_ACCESS
#include "corrith/contexts_rows.h"
    template <class V>
    void visitValues(V& v) {
#define CORRITH_ROW_MelcoCondensed CORRITH_VISIT
#include "corrith/contexts_rows.h"
    }

protected:
// The fields may follow the accessors that use them, because member function bodies are compiled
// as if the class were already complete.
#define CORRITH_ROW_MelcoCondensed CORRITH_FIELD
#include "corrith/contexts_rows.h"
};

// The generated accessors are virtual, so adding, removing or reordering rows changes the class's
// virtual table as well as its fields; all code using the class must be rebuilt together.
class PDrawingSpeedSettings : public PProfileContext {
public:
    static constexpr const char* kSection = "User Context::Drawing Speed";
    CORRITH_PROFILE_OPS
#define CORRITH_ROW_DrawingSpeed CORRITH_ACCESS
#include "corrith/contexts_rows.h"
    template <class V>
    void visitValues(V& v) {
#define CORRITH_ROW_DrawingSpeed CORRITH_VISIT
#include "corrith/contexts_rows.h"
    }

protected:
#define CORRITH_ROW_DrawingSpeed CORRITH_FIELD
#include "corrith/contexts_rows.h"
};

// Joins two sources: the values come from the profile, the display names from a PProfileUserData
// that the program fills. A language is identified by its number; the display name depends on the
// loaded texts.
class PLanguageSettings : public PProfileContext {
public:
    static constexpr const char* kSection = "User Context::Language";
    // The names object is borrowed, not owned, and must outlive this one. Without an argument the
    // pointer is null.
    explicit PLanguageSettings(const PProfileUserData* names = nullptr) : names_(names) {}
    CORRITH_PROFILE_OPS
#define CORRITH_ROW_Language CORRITH_ACCESS
#include "corrith/contexts_rows.h"
    virtual int getNumLanguages() { return PProfileUserData::kLanguages; }
    // The display name of a language (from the user data), "" when unknown.
    virtual PString getLanguageName(int language);
    // The number of the language with this display name, -1 when none.
    virtual int findLanguage(const PString& name);
    // The three-letter code of a language ("ENG" for an unknown number), as
    // the language resource files are named.
    virtual PString getLanguageCode(int language);
    // Visits the stored values only; the display names are not among them.
    template <class V>
    void visitValues(V& v) {
#define CORRITH_ROW_Language CORRITH_VISIT
#include "corrith/contexts_rows.h"
    }

protected:
#define CORRITH_ROW_Language CORRITH_FIELD
#include "corrith/contexts_rows.h"
private:
    // Const, because names are only looked up from here; they are filled through the user data
    // itself.
    const PProfileUserData* names_;
};

// Built like the language settings: stored values from the rows, display names from borrowed user
// data.
class PDefaultDrawModeSettings : public PProfileContext {
public:
    static constexpr const char* kSection = "User Context::Default Draw Mode";
    // The same lifetime rule holds as for the language settings: the names must outlive this
    // object.
    explicit PDefaultDrawModeSettings(const PProfileUserData* names = nullptr) : names_(names) {}
    CORRITH_PROFILE_OPS
#define CORRITH_ROW_DrawMode CORRITH_ACCESS
#include "corrith/contexts_rows.h"
    virtual int getNumDrawModes() { return PProfileUserData::kDrawModes; }
    virtual PString getDrawModeName(int mode);
    // The number of the draw mode with this display name, -1 when none.
    virtual int findDrawMode(const PString& name);
    template <class V>
    void visitValues(V& v) {
#define CORRITH_ROW_DrawMode CORRITH_VISIT
#include "corrith/contexts_rows.h"
    }

protected:
#define CORRITH_ROW_DrawMode CORRITH_FIELD
#include "corrith/contexts_rows.h"
private:
    // Null when the object was built without names.
    const PProfileUserData* names_;
};

class PCompanySetting : public PProfileContext {
public:
    static constexpr const char* kSection = "User Context::Company";
    CORRITH_PROFILE_OPS
#define CORRITH_ROW_Company CORRITH_ACCESS
#include "corrith/contexts_rows.h"
    template <class V>
    void visitValues(V& v) {
#define CORRITH_ROW_Company CORRITH_VISIT
#include "corrith/contexts_rows.h"
    }

protected:
#define CORRITH_ROW_Company CORRITH_FIELD
#include "corrith/contexts_rows.h"
};

class PStitchExceptionSettings : public PProfileContext {
public:
    static constexpr const char* kSection = "User Context::Stitch Exception";
    CORRITH_PROFILE_OPS
#define CORRITH_ROW_StitchException CORRITH_ACCESS
#include "corrith/contexts_rows.h"
    template <class V>
    void visitValues(V& v) {
#define CORRITH_ROW_StitchException CORRITH_VISIT
#include "corrith/contexts_rows.h"
    }

protected:
// Protected, so a derived class can reach the fields directly; doing so bypasses any overridden
// accessor.
#define CORRITH_ROW_StitchException CORRITH_FIELD
#include "corrith/contexts_rows.h"
};

class PMordrelSetting : public PProfileContext {
public:
    static constexpr const char* kSection = "User Context::Mordrel";
    CORRITH_PROFILE_OPS
#define CORRITH_ROW_Mordrel CORRITH_ACCESS
#include "corrith/contexts_rows.h"
    template <class V>
    void visitValues(V& v) {
#define CORRITH_ROW_Mordrel CORRITH_VISIT
#include "corrith/contexts_rows.h"
    }

protected:
#define CORRITH_ROW_Mordrel CORRITH_FIELD
#include "corrith/contexts_rows.h"
};

// Belongs to the independent context, as its section name shows, so its values lie apart from the
// user sections.
class PMoveCopySettings : public PProfileContext {
public:
    static constexpr const char* kSection = "Independent Context::Move Copy";
    CORRITH_PROFILE_OPS
#define CORRITH_ROW_MoveCopy CORRITH_ACCESS
#include "corrith/contexts_rows.h"
    template <class V>
    void visitValues(V& v) {
#define CORRITH_ROW_MoveCopy CORRITH_VISIT
#include "corrith/contexts_rows.h"
    }

protected:
#define CORRITH_ROW_MoveCopy CORRITH_FIELD
#include "corrith/contexts_rows.h"
};

class PTemplateSettings : public PProfileContext {
public:
    static constexpr const char* kSection = "Independent Context::Template";
    CORRITH_PROFILE_OPS
#define CORRITH_ROW_Template CORRITH_ACCESS
#include "corrith/contexts_rows.h"
    template <class V>
    void visitValues(V& v) {
#define CORRITH_ROW_Template CORRITH_VISIT
#include "corrith/contexts_rows.h"
    }

protected:
#define CORRITH_ROW_Template CORRITH_FIELD
#include "corrith/contexts_rows.h"
};

// Handed out by PProfileIndependentContext together with the move-copy and template settings.
class PDatabaseSettings : public PProfileContext {
public:
    static constexpr const char* kSection = "Independent Context::Database";
    CORRITH_PROFILE_OPS
#define CORRITH_ROW_Database CORRITH_ACCESS
#include "corrith/contexts_rows.h"
    template <class V>
    void visitValues(V& v) {
#define CORRITH_ROW_Database CORRITH_VISIT
#include "corrith/contexts_rows.h"
    }

protected:
#define CORRITH_ROW_Database CORRITH_FIELD
#include "corrith/contexts_rows.h"
};

// The size of the stitch points: large, medium or small (one of them).
class PStitchPointSize : public PProfileContext {
public:
    // The same section as PProfileButtonSize and PProfileWorkstationContext. Under one prefix the
    // keys of all three must differ, or they would overwrite each other's values.
    static constexpr const char* kSection = "Workstation Context";
    CORRITH_PROFILE_OPS
    virtual int isLarge() { return m_Size == 0; }
    // One field holds the choice, so at most one of the three questions answers yes; a stored 3
    // gives no to all.
    virtual int isMedium() { return m_Size == 1; }
    virtual int isSmall() { return m_Size == 2; }
    // Zero means large here but small in PProfileButtonSize, so the raw numbers must not be passed
    // between the two.
    virtual void setLarge() { m_Size = 0; }
    virtual void setMedium() { m_Size = 1; }
    virtual void setSmall() { m_Size = 2; }
    template <class V>
    void visitValues(V& v) {
#define CORRITH_ROW_StitchPointSize CORRITH_VISIT
#include "corrith/contexts_rows.h"
    }

protected:
#define CORRITH_ROW_StitchPointSize CORRITH_FIELD
#include "corrith/contexts_rows.h"
};

// The size of the tool-bar buttons. A stored value that is neither large nor
// small answers no to both questions.
class PProfileButtonSize : public PProfileContext {
public:
    static constexpr const char* kSection = "Workstation Context";
    CORRITH_PROFILE_OPS
    virtual int isLarge() { return m_Size == 1; }
    virtual int isSmall() { return m_Size == 0; }
    // The numbering runs the other way from the stitch points: 1 is large, 0 is small.
    virtual void setLarge() { m_Size = 1; }
    virtual void setSmall() { m_Size = 0; }
    template <class V>
    void visitValues(V& v) {
#define CORRITH_ROW_ButtonSize CORRITH_VISIT
#include "corrith/contexts_rows.h"
    }

protected:
// The field is called m_Size as in PStitchPointSize, but each class has its own rows and its own
// copy.
#define CORRITH_ROW_ButtonSize CORRITH_FIELD
#include "corrith/contexts_rows.h"
};

// ---- the contexts ----

class PProfileMachineContext : public PProfileContext {
public:
    static constexpr const char* kSection = "Machine Context";
    CORRITH_PROFILE_OPS
#define CORRITH_ROW_Machine CORRITH_ACCESS
#include "corrith/contexts_rows.h"
    template <class V>
    void visitValues(V& v) {
#define CORRITH_ROW_Machine CORRITH_VISIT
#include "corrith/contexts_rows.h"
    }

protected:
#define CORRITH_ROW_Machine CORRITH_FIELD
#include "corrith/contexts_rows.h"
};

class PProfileDesignContext : public PProfileContext {
public:
    static constexpr const char* kSection = "Design Context";
    CORRITH_PROFILE_OPS
#define CORRITH_ROW_Design CORRITH_ACCESS
#include "corrith/contexts_rows.h"
    template <class V>
    void visitValues(V& v) {
#define CORRITH_ROW_Design CORRITH_VISIT
#include "corrith/contexts_rows.h"
    }

protected:
#define CORRITH_ROW_Design CORRITH_FIELD
#include "corrith/contexts_rows.h"
};

// Combines its own generated values with two embedded size objects. Unlike the setting objects of
// the user context, these have no section of their own but use this one.
class PProfileWorkstationContext : public PProfileContext {
public:
    static constexpr const char* kSection = "Workstation Context";
    // Reads or writes the workstation values and the stitch point size.
    CORRITH_PROFILE_OPS
#define CORRITH_ROW_Workstation CORRITH_ACCESS
#include "corrith/contexts_rows.h"
    virtual PStitchPointSize* getStitchPointSize() { return &stitchPointSize_; }
    // The tool-button size; the program's context reads and stores its own.
    virtual PProfileButtonSize* getButtonSize() { return &buttonSize_; }
    // The style folder of a language: the style folder with the language's
    // code as a subfolder; the style folder itself for English or an unknown
    // number.
    virtual PString getLanguageStylePath(int language);
    // The setters of two 3-D view switches are named without "Is".
    virtual void setView3dBgGarment(int v) { setView3dIsBgGarment(v); }
    // Forwards to the generated virtual setter, so overriding setView3dIsActualSize also catches
    // calls made under this name.
    virtual void setView3dActualSize(int v) { setView3dIsActualSize(v); }
    template <class V>
    void visitValues(V& v) {
// Covers the workstation rows only; the two size objects have to be visited separately.
#define CORRITH_ROW_Workstation CORRITH_VISIT
#include "corrith/contexts_rows.h"
    }

protected:
#define CORRITH_ROW_Workstation CORRITH_FIELD
#include "corrith/contexts_rows.h"
    // Embedded by value: the pointer from getStitchPointSize stays valid as long as the context
    // lives and must not be deleted.
    PStitchPointSize stitchPointSize_;
    // getButtonSize is virtual, so a derived context can hand out another object in place of this
    // one.
    PProfileButtonSize buttonSize_;
};

// Owns the user's own values, the setting objects and the display names that two of them can look
// up.
class PProfileUserContext : public PProfileContext {
public:
    static constexpr const char* kSection = "User Context";
    PProfileUserContext();
    // Copying is barred because language_ and drawMode_ hold a names pointer that a member-wise
    // copy would take over unchanged, so the copy could go on pointing into the source object.
    PProfileUserContext(const PProfileUserContext&) = delete;
    PProfileUserContext& operator=(const PProfileUserContext&) = delete;
    // Reads or writes the user values and every setting object.
    CORRITH_PROFILE_OPS
#define CORRITH_ROW_User CORRITH_ACCESS
#include "corrith/contexts_rows.h"
    virtual PUnitPreferences* getUnitPreferences() { return &unitPreferences_; }
    // The getters return pointers to members, so a change made through them takes effect in this
    // context at once, but lasts only after writeProfile.
    virtual PMelcoCondensedSettings* getMelcoCondensedSettings() { return &melcoCondensed_; }
    virtual PDrawingSpeedSettings* getDrawingSpeedSettings() { return &drawingSpeed_; }
    virtual PLanguageSettings* getLanguageSettings() { return &language_; }
    virtual PDefaultDrawModeSettings* getDefaultDrawModeSettings() { return &drawMode_; }
    virtual PCompanySetting* getCompanySetting() { return &company_; }
    virtual PStitchExceptionSettings* getStitchExceptionSettings() { return &stitchException_; }
    virtual PMordrelSetting* getMordrelSetting() { return &mordrel_; }
    // Not virtual, unlike the getters above. The texts have to be filled by the program in each
    // run, since the profile does not keep them.
    PProfileUserData* getUserData() { return &userData_; }
    template <class V>
    void visitValues(V& v) {
// Visits the user rows only; each setting object has its own visitValues for its section.
#define CORRITH_ROW_User CORRITH_VISIT
#include "corrith/contexts_rows.h"
    }

protected:
#define CORRITH_ROW_User CORRITH_FIELD
#include "corrith/contexts_rows.h"
    // Declared before language_ and drawMode_: members are built in this order and destroyed in
    // reverse, so the names exist for the whole life of the objects that may point to them.
    PProfileUserData userData_;
    PUnitPreferences unitPreferences_;
    PMelcoCondensedSettings melcoCondensed_;
    PDrawingSpeedSettings drawingSpeed_;
    PLanguageSettings language_;
    PDefaultDrawModeSettings drawMode_;
    PCompanySetting company_;
    PStitchExceptionSettings stitchException_;
    PMordrelSetting mordrel_;
};

// Holds no values of its own: only its three setting objects.
class PProfileIndependentContext : public PProfileContext {
public:
    // The three setting objects' sections begin with this name followed by "::".
    static constexpr const char* kSection = "Independent Context";
    CORRITH_PROFILE_OPS
    virtual PMoveCopySettings* getMoveCopySettings() { return &moveCopy_; }
    virtual PTemplateSettings* getTemplateSettings() { return &template_; }
    virtual PDatabaseSettings* getDatabaseSettings() { return &database_; }

protected:
    // With no rows here there is no visitValues either; a visitor has to be taken to each of these
    // objects.
    PMoveCopySettings moveCopy_;
    PTemplateSettings template_;
    PDatabaseSettings database_;
};
