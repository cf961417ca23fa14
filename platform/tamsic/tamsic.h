// Settings and their bags, the global setting labels and effects.
#pragma once
#include "besko/PHandle.h"
#include "besko/PList.h"
#include "besko/PString.h"
#include <cstdint>
#include <variant>

// A setting's label: its identity. Labels compare by id. A label's kind
// (getClassName) decides which setting view shows it on a settings ribbon.
class PLabel {
public:
    PLabel(int16_t id, const char* name) : id_(id), name_(name) {}
    PLabel(const PLabel&) = default;
    PLabel& operator=(const PLabel&) = default;
    virtual ~PLabel() = default;
    // The label's kind: "PLabel" for a plain label, which no view shows.
    virtual PString getClassName() const { return "PLabel"; }
    int16_t getId() const { return id_; }
    const PString& getLabel() const { return name_; }
    void setLabel(const PString& s) { name_ = s; }
    // Whether a view draws the label's text beside its control.
    int isDisplayLabel() const { return display_; }
    void setDisplayLabel(int on) { display_ = on ? 1 : 0; }
    // A second, shorter text where the view has little room (empty: the
    // label's own text serves).
    virtual void setShortLabel(const PString& s) { short_ = s; }
    const PString& getShortLabel() const { return short_; }
    // Whether the label is meant for the settings ribbon.
    int isRibbonView() const { return ribbon_; }
    void setRibbonView(int on) { ribbon_ = on ? 1 : 0; }
    int isReadOnly() const { return readOnly_; }
    void setReadOnly(int on) { readOnly_ = on ? 1 : 0; }
    // How the values of several segments combine when shown together: 0 each
    // keeps its own, 1 they are summed, any other value they are shown apart.
    int getHandleType() const { return handleType_; }
    void setHandleType(int type) { handleType_ = type; }
    bool operator==(const PLabel& o) const { return id_ == o.id_; }
    bool operator!=(const PLabel& o) const { return id_ != o.id_; }

private:
    int16_t id_;
    PString name_;
    PString short_;
    int display_ = 1;
    int ribbon_ = 0;
    int readOnly_ = 0;
    int handleType_ = 0;
};

// Starts the settings library: its global labels carry the library's own
// names until the program gives them its texts. Answers 0.
int initSettings();
// Ends the settings library: the global labels return to the library's own
// names.
void endSettings();

// A thread as a setting holds it: the needle it sits on (from 1).
struct ThreadIdentifier {
    int needle = 1;
    bool operator==(const ThreadIdentifier& o) const { return needle == o.needle; }
};

class PSettingMemento;

// Receives a setting's possible texts one by one (the setting's
// _getPossibleStrings).
class IChoicesContainer {
public:
    virtual ~IChoicesContainer() = default;
    // One possible text.
    virtual void addChoice(const PString& text) = 0;
    // Before the first text.
    virtual void beginChoices() {}
    // After the last text.
    virtual void endChoices() {}
};

// One setting: a label and a value (a choice index, a number in base units,
// a text or a thread). Texts are set with setString and setStringInUnits,
// which answer 0 when the setting took the text and 1, with the value
// unchanged, when it is not a value of the setting.
class PSetting {
public:
    using Value = std::variant<int, double, PString, ThreadIdentifier>;
    PSetting(const PLabel* label, Value v) : label_(label), value_(std::move(v)) {}
    virtual ~PSetting() = default;
    virtual PSetting* copy() const { return new PSetting(*this); }
    const PLabel* getLabel() const { return label_; }
    const Value& getValue() const { return value_; }
    // Label and value only.
    int isEqual(const PSetting& o) const;
    // Takes o's value; fills a memento when asked; nonzero when the value changed.
    int setValue(const PSetting& o, PSettingMemento** memento = nullptr);
    int restoreValue(PSettingMemento* memento);
    // The thread of a thread setting (needle 1 otherwise).
    ThreadIdentifier getThreadIdentifier() const;

    // The value as text: the choice's text, the number, the text, the needle.
    virtual PString getString() const;
    // 0 when the text became the value; 1 (value unchanged) otherwise.
    virtual int setString(const PString& text);
    // The texts the value may take (empty for a free value).
    virtual PList<PString> getPossibleStrings() const { return PList<PString>(); }
    // The choices' fixed names (picture names), one per possible text.
    virtual PList<PString> getPossibleHardCodedStrings() const { return PList<PString>(); }
    // The chosen index of a choice value; -1 for other values.
    virtual int getSelectedInd() const;
    // 0 when the index became the value; 1 outside the choices.
    virtual int setSelectedInd(int index);
    // The value as text in the user's units (see PMeasureData).
    virtual PString getStringInUnits(double masterDensity, int densityUnits, int measureUnits, int embroideryUnits,
                                     int absoluteDensity) const;
    // As setString, the text in the user's units.
    virtual int setStringInUnits(const PString& text, double masterDensity, int densityUnits, int measureUnits,
                                 int embroideryUnits, int absoluteDensity);
    // Hands every possible text to the container in turn.
    void _getPossibleStrings(IChoicesContainer& container) const;

protected:
    void setRaw(Value v) { value_ = std::move(v); }

private:
    const PLabel* label_;
    Value value_;
};

class PSettingMemento {
public:
    explicit PSettingMemento(PSetting::Value v) : old(std::move(v)) {}
    PSetting::Value old;
};

// A bag of settings; it owns deep copies, except a bag made over a list.
class PSetBag {
public:
    PSetBag() = default;
    // A bag over the settings of a list: they stay their owner's (the bag
    // never frees them), and setSettings changes them in place.
    explicit PSetBag(const PList<PSetting*>& settings) : settings_(settings), owns_(false) {}
    // A copy owns deep copies, whatever the bag it copies.
    PSetBag(const PSetBag& o);
    PSetBag& operator=(const PSetBag& o);
    ~PSetBag();
    // Takes ownership (a bag over a list only refers to it).
    void add(PSetting* s) { settings_.add(s); }
    void empty();
    // Takes the setting out of the bag, freeing it when the bag owns it.
    void remove(PSetting* s);
    // Each setting of the bag takes the value of the first setting of the
    // source with its label; the others keep theirs. Answers how many
    // settings found a source.
    int setSettings(const PList<PSetting*>& source);
    int length() const { return settings_.length(); }
    PSetting* get(int i) const { return settings_[i]; }
    const PList<PSetting*>& getSettings() const { return settings_; }
    // Exchanges the settings (and who owns them) with the other bag; no
    // setting is copied or freed.
    void swap(PSetBag& o) {
        std::swap(settings_, o.settings_);
        std::swap(owns_, o.owns_);
    }
    // The settings with the label, in bag order.
    PList<PSetting*> getSettingsMatching(const PLabel* label) const;
    PSetting* findFirst(const PLabel* label) const;

private:
    PList<PSetting*> settings_;
    bool owns_ = true;
};

// What matchSetting does with a setting and the source setting of its label.
class MatchedAction {
public:
    virtual ~MatchedAction() = default;
    // Called once per setting of the target that found a source.
    virtual void matched(PSetting& target, const PSetting& source) = 0;
};

// The target setting takes the source's value.
class DefaultMatchedAction : public MatchedAction {
public:
    void matched(PSetting& target, const PSetting& source) override { target.setValue(source); }
};

// Hands each setting of target, with the first setting of source of the same
// label, to the action; settings without a source are left alone. Answers
// how many settings found one.
int matchSetting(const PList<PSetting*>& target, const PList<PSetting*>& source, MatchedAction& action);
// Appends to 'to' a new copy of every setting of 'from', in order; the
// caller owns the copies (freeSettingList).
void copySettingList(const PList<PSetting*>& from, PList<PSetting*>& to);
// Deletes every setting of the list and empties it.
void freeSettingList(PList<PSetting*>& list);

// An effect: a named preset of settings for some stitch types.
class PFEffect : public PSetBag {
public:
    PFEffect() = default;
    // Loads the effect of that name into this one; negative on failure.
    int loadEffect(const PString& name);
    const PString& getName() const { return name_; }
    void setName(const PString& n) { name_ = n; }
    const PList<int>& getStitchTypes() const { return types_; }
    void setStitchTypes(const PList<int>& t) { types_ = t; }

    // The effect library: effects stored by name (process-wide).
    static void storeEffect(const PFEffect& effect);
    static void clearEffects();

private:
    PString name_;
    PList<int> types_;
};

// ---- Choice lists, label kinds and the global labels ----

// The choices of a list setting: their texts (which the program may replace
// at start-up), the picture name of each, and how views show them.
class PSettingChoices {
public:
    struct Shape {
        const char* texts;  // joined by "|"
        const char* pictureNames;
        int useStrings;
        int imagesResID;
        const char* menuString;
        int menuIDBase;
        int tooltipIDs[2];
        int initialValue;
    };
    explicit PSettingChoices(const Shape& shape) : shape_(shape) {}
    PSettingChoices(const PSettingChoices&) = delete;
    PSettingChoices& operator=(const PSettingChoices&) = delete;

    // The texts of the choices, in value order: the program's text of a
    // value, else the library's ("" for a value neither names).
    PList<PString> getStrings() const;
    // Start-up: the program's texts (process state: a test reset forgets them).
    void setStrings(const PList<PString>& texts) const;
    // Start-up: the program's text of one value.
    void setString(int value, const PString& text) const;
    PList<PString> getHardCodedStrings() const;
    int length() const;
    // The text of choice i; "" outside the list.
    PString getSelectedString(int i) const;
    // What views show of the list; each set by the program at start-up
    // (process state), else the library's own.
    // Whether a picture combo shows the texts beside the pictures.
    int getUseStrings() const;
    void setUseStrings(int on) const;
    // The bitmap resource of the choices' picture strip; -1 for none.
    int getImagesResID() const;
    void setImagesResID(unsigned id) const;
    // The menu a command button drops down and the command of value 0.
    PString getMenuString() const;
    void setMenuString(const PString& name) const;
    int getMenuIDBase() const;
    void setMenuIDBase(int base) const;
    // The tooltip string: 0 for the initial (or mixed) choice, 1 otherwise.
    int getTooltipID(int which) const;
    void setTooltipID(int which, unsigned id) const;
    int getInitialValue() const;
    void setInitialValue(int value) const;
    // The choice index of a setting id (the index itself here); -1 when none.
    int findSettingID(int id) const { return id >= 0 && id < length() ? id : -1; }

private:
    Shape shape_;
};

// A list setting: the value is the index of one of the choices.
class PListData : public PSetting {
public:
    PListData(const PLabel* label, const PSettingChoices* choices, int index)
        : PSetting(label, index), choices_(choices) {}
    PSetting* copy() const override { return new PListData(*this); }
    const PSettingChoices* getData() const { return choices_; }
    PString getString() const override;
    // Takes the choice whose text equals the text (ignoring case).
    int setString(const PString& text) override;
    PList<PString> getPossibleStrings() const override;
    PList<PString> getPossibleHardCodedStrings() const override;
    int setSelectedInd(int index) override;
    // The choice a view shows for the value.
    int getPreferValue() const { return getSelectedInd(); }
    int findSettingID(int id) const { return choices_ ? choices_->findSettingID(id) : -1; }

private:
    const PSettingChoices* choices_;
};

// A library's named entries that a setting may name (the lettering fonts,
// sequin shapes and patterns, connection ends). A setting asks afresh each
// time, so it offers what the library holds now, not what it held when the
// setting was made.
class PChoiceSource {
public:
    virtual ~PChoiceSource() = default;
    // The entries' names, in the library's order.
    virtual PList<PString> getChoiceNames() const = 0;
};

// A text setting that names one of a library's entries (a fill pattern, a
// sequin shape, a font): it takes a listed text, or keeps the one it holds.
// Its possible texts are a fixed list, or those of a library (not owned,
// outliving the setting: the library's global tables).
class PChoiceStringData : public PSetting {
public:
    PChoiceStringData(const PLabel* label, const PString& text, const PList<PString>& possible)
        : PSetting(label, text), possible_(possible) {}
    PChoiceStringData(const PLabel* label, const PString& text, const PChoiceSource* source)
        : PSetting(label, text), source_(source) {}
    PSetting* copy() const override { return new PChoiceStringData(*this); }
    int setString(const PString& text) override;
    PList<PString> getPossibleStrings() const override;
    // The index of the text among the possible ones; -1 when not listed.
    int getSelectedInd() const override;
    // Takes the possible text at the index; 1 (value unchanged) outside them.
    int setSelectedInd(int index) override;

private:
    PList<PString> possible_;
    const PChoiceSource* source_ = nullptr;
};

// How many needles a thread setting offers: the length of the current
// design's thread palette, which the program gives whenever it changes
// (process state: a test reset forgets it, and 0 offers none).
class PSegmentColorData {
public:
    void setSegmentColor(int needles) const;
    int getSegmentColor() const;
    // Forgets the needles from the one at index `from` (0: all of them).
    void removeSegmentColor(int from) const;
    // The text shown before a needle's number ("" for none).
    void setText(const PString& text) const;
    PString getText() const;
};
extern const PSegmentColorData gSegmentColorData;

// The texts of the five lock stitches (none, basic, line, triangle, diamond)
// at a segment's start or end, in that order; the program gives its own at
// start-up, the library's come back when it ends.
class PLockStitchData : public PList<PString> {
public:
    PLockStitchData();
};
extern PLockStitchData gLockStitchStartData;
extern PLockStitchData gLockStitchEndData;

// A segment's thread as a setting: a needle, chosen among the needles of the
// current palette. Choice i is needle i + 1, its text the needle's number, so
// a list of the palette's threads and the choices line up.
class ThreadSetting : public PSetting {
public:
    ThreadSetting(const PLabel* label, ThreadIdentifier thread) : PSetting(label, thread) {}
    PSetting* copy() const override { return new ThreadSetting(*this); }
    ThreadIdentifier getThreadId() const { return getThreadIdentifier(); }
    // "1" to the number of needles gSegmentColorData offers.
    PList<PString> getPossibleStrings() const override;
    // The needle less one.
    int getSelectedInd() const override;
    // Needle index + 1 for any index from 0 (a needle beyond the palette
    // stays a needle of the design); 1, value unchanged, below 0.
    int setSelectedInd(int index) override;
};

// A length in millimetres within a range. In units: measure units 2 shows and
// reads millimetres, 4 inches, any other value millimetres as well.
class PMeasureData : public PSetting {
public:
    PMeasureData(const PLabel* label, double mm, double minMm, double maxMm)
        : PSetting(label, mm), min_(minMm), max_(maxMm) {}
    PSetting* copy() const override { return new PMeasureData(*this); }
    int setString(const PString& text) override;
    PString getStringInUnits(double masterDensity, int densityUnits, int measureUnits, int embroideryUnits,
                             int absoluteDensity) const override;
    int setStringInUnits(const PString& text, double masterDensity, int densityUnits, int measureUnits,
                         int embroideryUnits, int absoluteDensity) override;

private:
    double min_;
    double max_;
};

// What the views of each label kind ask of it.
struct PLabelTraits {
    int editWidth = 10;   // input width in character cells
    int sorted = 0;       // list kept sorted
    int patternType = 0;  // fill patterns: 0 standard, 1 carve, 2 programmed
    int fontType = 9;     // fonts: 1 TrueType, 4 printer, 8 embroidery
    int restrictToOneLine = 0;
    int width = 2;  // check boxes: width in character cells
    int bmpWidth = 19;
    int bmpHeight = 19;
    const char* buttonString = "";
    const PSettingChoices* choices = nullptr;
};

// A label of a kind that a settings ribbon shows.
class PViewLabel : public PLabel {
public:
    PViewLabel(int16_t id, const char* name, const PLabelTraits& traits = PLabelTraits())
        : PLabel(id, name), traits_(traits) {
        setRibbonView(1);
    }
    int getEditWidth() const { return traits_.editWidth; }
    int getSorted() const { return traits_.sorted; }
    int getFillPatternType() const { return traits_.patternType; }
    int getFontType() const { return traits_.fontType; }
    void setFontType(int type) { traits_.fontType = type; }
    int shouldRestrictToOneLine() const { return traits_.restrictToOneLine; }
    int getWidth() const { return traits_.width; }
    int getBmpWidth() const { return traits_.bmpWidth; }
    int getBmpHeight() const { return traits_.bmpHeight; }
    PString getButtonString() const { return traits_.buttonString; }
    const PSettingChoices* getChoiceMapper() const { return traits_.choices; }

private:
    PLabelTraits traits_;
};

#define LABEL_KIND(K)                                        \
    class K : public PViewLabel {                            \
    public:                                                  \
        using PViewLabel::PViewLabel;                        \
        PString getClassName() const override { return #K; } \
    };
#include "tamsic/label_kinds.def"
#undef LABEL_KIND

// A setting shown as a picture button with a menu of its choices.
class PCommandButtonLabel : public PViewLabel {
public:
    using PViewLabel::PViewLabel;
    PString getClassName() const override { return "PCommandButtonLabel"; }
    // Whether a click on the button toggles the setting as a check box does:
    // its choices are "No" and "Yes". The start and stop commands answer 0.
    virtual int isToggle() const;
};

#define CHOICES(var, ...) extern const PSettingChoices var;
#include "tamsic/choices.def"
#undef CHOICES
#define LABEL(var, kind, ...) extern kind var;
#include "tamsic/labels.def"
#undef LABEL

// The lettering fonts the settings library knows, with the last TrueType and
// the last embroidery font a user chose (process state).
class PGTextFontData : public PChoiceSource {
public:
    // The known fonts' names, in the order they became known.
    PList<PString> getChoiceNames() const override;
    // 1 for an embroidery font, 0 for any other (a TrueType font).
    int getFontType(const PString& name) const;
    // By index into the list of known fonts; 0 outside it.
    int getFontType(int index) const;
    // Test and start-up set-up: a known font and its type.
    void addFont(const PString& name, int type) const;
    PString getLastTTFont() const;
    void setLastTTFont(const PString& name) const;
    PString getLastEmbFont() const;
    void setLastEmbFont(const PString& name) const;
};
extern const PGTextFontData gGTextFontData;
// Start-up: the TrueType fonts lettering may be set in (the system's
// scalable font families that cover the Latin letters) join the font data,
// each once however often this runs; flags are kept for the callers (pass
// 0).
void initPGTextFontData(const PGTextFontData& data, int flags);

// The fill pattern data list: its first three names are the special fill
// patterns on whose names the fill, satin and fur stitch pages key rules.
extern const PList<PString> gFillPatternData;
