// Settings and their bags, the global setting labels and effects.
#pragma once
#include "besko/PHandle.h"
#include "besko/PList.h"
#include "besko/PString.h"
#include <cstdint>
#include <variant>

// A setting's label: its identity. Labels compare by id.
class PLabel {
public:
    PLabel(int16_t id, const char* name) : id_(id), name_(name) {}
    virtual ~PLabel() = default;
    int16_t getId() const { return id_; }
    const PString& getLabel() const { return name_; }
    void setLabel(const PString& s) { name_ = s; }
    bool operator==(const PLabel& o) const { return id_ == o.id_; }
    bool operator!=(const PLabel& o) const { return id_ != o.id_; }

private:
    int16_t id_;
    PString name_;
};

// The global labels the callers name.
extern PLabel gSegmentColor;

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

// One setting: a label and a value (a choice index, a number in base units,
// a text or a thread).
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

private:
    const PLabel* label_;
    Value value_;
};

class PSettingMemento {
public:
    explicit PSettingMemento(PSetting::Value v) : old(std::move(v)) {}
    PSetting::Value old;
};

// A bag of settings; it owns deep copies.
class PSetBag {
public:
    PSetBag() = default;
    PSetBag(const PSetBag& o);
    PSetBag& operator=(const PSetBag& o);
    ~PSetBag();
    // Takes ownership.
    void add(PSetting* s) { settings_.add(s); }
    void empty();
    int length() const { return settings_.length(); }
    PSetting* get(int i) const { return settings_[i]; }
    const PList<PSetting*>& getSettings() const { return settings_; }
    // The settings with the label, in bag order.
    PList<PSetting*> getSettingsMatching(const PLabel* label) const;
    PSetting* findFirst(const PLabel* label) const;

private:
    PList<PSetting*> settings_;
};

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
