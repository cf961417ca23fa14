// Effect sets (presets): a named list of effects a new design is given. The
// library keeps one file per set in the preset folder ("<name>.preset", our
// own text format, read back bounded and checked); until a folder is set
// (tests that need no files) it keeps the sets in process memory. The
// effects themselves (PFEffect::loadEffect, storeEffect) lie beside them, one
// file each ("<name>.effect"), kept in memory the same way.
#pragma once
#include "besko/PList.h"
#include "besko/PString.h"
#include "tamsic/tamsic.h"
#include <string>

class PFEffectSet {
public:
    // A preset file larger than this is not read.
    static constexpr size_t kMaxFileBytes = 256 * 1024;
    // A set names at most this many effects.
    static constexpr int kMaxEffects = 1024;

    PFEffectSet() = default;
    explicit PFEffectSet(const PString& name) : name_(name) {}

    const PString& getName() const { return name_; }
    void setName(const PString& name) { name_ = name; }
    const PList<PString>& getEffects() const { return effects_; }
    void setEffects(const PList<PString>& effects) { effects_ = effects; }

    // Appends the names of the stored sets, in name order; answers 0.
    static int getEffectSets(PList<PString>& names);
    // Fills 'set' with the stored set of that name (letter case ignored):
    // 0, or -1 when there is none or it cannot be read (the set as it was).
    static int loadEffectSet(const PString& name, PFEffectSet& set);
    // Stores the set, replacing one of its name: 0, or -1 when the name is
    // not a file name of its own (empty, or holding "/", "\" or "..") or
    // writing failed (the stored set is then as it was).
    static int saveEffectSet(const PFEffectSet& set);
    static void clearEffectSets();

    // The preset folder ("" keeps the sets in memory).
    static void setFolder(const std::string& folder);
    static std::string getFolder();

    // The file's text, and reading it back: 0, or -1 for a text that is not
    // a whole preset file (the set is then left as it was).
    static std::string toText(const PFEffectSet& set);
    static int fromText(const std::string& text, PFEffectSet& set);

    // ---- effects ----
    // Stores the effect in the preset folder, replacing one of its name: 0,
    // or -1 when the name is not a file name of its own (empty, or holding
    // "/", "\" or "..") or writing failed (the stored effect is then as it
    // was). PFEffect::storeEffect is this without the answer.
    static int saveEffect(const PFEffect& effect);
    // An effect file larger than this is not read; an effect names at most
    // this many stitch types.
    static constexpr size_t kMaxEffectFileBytes = 1 << 20;
    static constexpr int kMaxEffectStitchTypes = 256;
    // The effect file's text, and reading it back: 0, or -1 for a text that
    // is not a whole effect file (the effect is then left as it was).
    static std::string effectToText(const PFEffect& effect);
    static int effectFromText(const std::string& text, PFEffect& effect);

private:
    PString name_;
    PList<PString> effects_;
};
