// The stitch-client library: one generic client that serves every stitch
// type, the factory classes that make it per type, the post-process factories
// of the types that have one, and the readers and writers of every stored
// layout, each knowing the client format and version it serves.
#pragma once
#include "besko/PGUIDWrapper.h"
#include "fosmere/PathSegGlobals.h"
#include "jorlane/PickContexts.h"
#include "jorlane/StitchClient.h"
#include <array>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

struct SequinPointData;  // umbrel/SequinPoints.h

// What a generic client's actions do (the tag of a GenericClientAction).
enum GenericClientActionTag {
    SCA_SetEntryPoint = 1,
    SCA_SetExitPoint = 2,
    SCA_SetFillAngle = 3,
    SCA_AddAngleLine = 4,
    SCA_SetAngleLine = 5,
    SCA_DeleteAngleLine = 6,
    SCA_SetSetting = 7,
    SCA_SetWaves = 8,
};

// The labels of a tagged line's two beads.
PString getLineTagEastBeadString(int tag);
PString getLineTagWestBeadString(int tag);
// Nonzero when the location lies within the distance of the segment a..b.
int hitAngleLine(const DPoint& a, const DPoint& b, double distance, const DPoint& location);

// A line across the shape by its east and west places, with its tag.
struct TaggedLine {
    StitchClientGenericPoint east;
    StitchClientGenericPoint west;
    int tag = LT_AngleLine;
    bool operator==(const TaggedLine& o) const { return east == o.east && west == o.west && tag == o.tag; }
};

// A pair of lip beads by their places, with its tag (0 to 2).
struct LipBeadPair {
    StitchClientGenericPoint first;
    StitchClientGenericPoint second;
    int tag = 0;
    bool operator==(const LipBeadPair& o) const { return first == o.first && second == o.second && tag == o.tag; }
};

// A sequin on the path; its kind (point type) 0 to 3: 1 is a sequin of the
// second kind.
struct SequinPoint {
    StitchClientGenericPoint point;
    unsigned char kind = 0;
    bool operator==(const SequinPoint& o) const { return point == o.point && kind == o.kind; }
};

// A sequin client's look: sizes in millimetres, shapes by identifier.
struct SequinSettings {
    double size = 3, width = 3, length = 3, hole = 1;
    PGUIDWrapper shape = PGUIDWrapper::circle();
    int proportional = 0;  // 1: sequins resize proportionally
    int direction = 0;     // 1: turned the other way
    double secondSize = 2, secondHole = 0.5;
    PGUIDWrapper secondShape = PGUIDWrapper::circle();
    bool operator==(const SequinSettings& o) const {
        return size == o.size && width == o.width && length == o.length && hole == o.hole && shape == o.shape &&
               proportional == o.proportional && direction == o.direction && secondSize == o.secondSize &&
               secondHole == o.secondHole && secondShape == o.secondShape;
    }
};

// An action: its tag and the arguments the tag uses (a point for the entry
// and exit, an angle in radians, an angle line and its index, a setting).
class GenericClientAction : public StitchClientBaseAction {
public:
    GenericClientAction(GenericClientActionTag tag, const DPoint& p) : tag_(tag), point_(p) {}
    GenericClientAction(GenericClientActionTag tag, double value) : tag_(tag), value_(value) {}
    GenericClientAction(GenericClientActionTag tag, int index, const StitchClientAngleLine& line = {})
        : tag_(tag), index_(index), line_(line) {}
    // Takes a copy of the setting.
    explicit GenericClientAction(const PSetting& setting) : tag_(SCA_SetSetting), setting_(setting.copy()) {}
    GenericClientAction(const GenericClientAction&) = delete;
    GenericClientAction& operator=(const GenericClientAction&) = delete;
    ~GenericClientAction() override;
    int getTag() const override { return tag_; }
    const DPoint& getPoint() const { return point_; }
    double getValue() const { return value_; }
    int getIndex() const { return index_; }
    const StitchClientAngleLine& getLine() const { return line_; }
    const PSetting* getSetting() const { return setting_; }

private:
    GenericClientActionTag tag_;
    DPoint point_;
    double value_ = 0;
    int index_ = -1;
    StitchClientAngleLine line_;
    PSetting* setting_ = nullptr;  // owned
};

// The trim and lock stitches a client was told to make at its ends, as the
// automatic trim and lock-stitch command sets them.
struct TrimLockStitch {
    int trim = 0;
    int alwaysTrim = 0;
    int startLock = 0;
    int endLock = 0;
    const PSetBag* lockStyle = nullptr;  // not owned
    const PSetBag* lockStyle2 = nullptr;
    int trimAtDistance = 0;
    double trimDistance = 0;
    int trimLockQueryFlag = 0;
    int aroundTrim = 0;
    bool operator==(const TrimLockStitch& o) const {
        return trim == o.trim && alwaysTrim == o.alwaysTrim && startLock == o.startLock && endLock == o.endLock &&
               lockStyle == o.lockStyle && lockStyle2 == o.lockStyle2 && trimAtDistance == o.trimAtDistance &&
               trimDistance == o.trimDistance && trimLockQueryFlag == o.trimLockQueryFlag && aroundTrim == o.aroundTrim;
    }
};

// Gives a client new wave lines made from the location-triple lists (scale:
// design units per tenth of a millimetre times ten, kept for the stitches):
// a wave fill its first and last wave line (the first list only when the
// second is empty), a fur stitch one wave line per list. The client keeps
// the new lines.
class SetWaveClientAction : public StitchClientBaseAction {
public:
    SetWaveClientAction(double scale, std::vector<std::vector<SimplePathLocationTriple>> lines, int furStitch)
        : scale_(scale), lines_(std::move(lines)), fur_(furStitch) {}
    int getTag() const override { return SCA_SetWaves; }
    double getScale() const { return scale_; }
    const std::vector<std::vector<SimplePathLocationTriple>>& getLines() const { return lines_; }
    int isFurStitch() const { return fur_; }

private:
    double scale_;
    std::vector<std::vector<SimplePathLocationTriple>> lines_;
    int fur_;
};

// A stitch client of one type: its settings, entry and exit points, angle
// lines and fill angle (radians). Every action answers a memento holding the
// whole earlier state, so undo puts it back exactly.
class GenericStitchClient : public StitchClientBase {
public:
    explicit GenericStitchClient(int clientType) : type_(clientType) {}
    GenericStitchClient(const GenericStitchClient&) = default;
    GenericStitchClient& operator=(const GenericStitchClient&) = default;
    int getClientType() const override { return type_; }
    // Settings, places, lines and wave lines copied; null for a kind derived
    // from this one, whose own state a copy would drop.
    std::unique_ptr<StitchClientBase> clone() const override;
    const DPoint& getEntryPoint() const { return entry_; }
    void setEntryPoint(const DPoint& p) { entry_ = p; }
    const DPoint& getExitPoint() const { return exit_; }
    void setExitPoint(const DPoint& p) { exit_ = p; }
    double getFillAngle() const { return fillAngle_; }
    void setFillAngle(double a) { fillAngle_ = a; }
    const std::vector<StitchClientAngleLine>& getAngleLines() const { return angleLines_; }
    void setAngleLines(const std::vector<StitchClientAngleLine>& l) { angleLines_ = l; }
    const PSetBag& getSettings() const { return settings_; }
    // The entry and exit beads: their places on the path and the offsets
    // they are drawn at from there.
    const StitchClientGenericPoint& getEntryGenericPoint() const { return entryPos_; }
    const StitchClientGenericPoint& getExitGenericPoint() const { return exitPos_; }
    const DVector& getEntryOffset() const { return entryOffset_; }
    const DVector& getExitOffset() const { return exitOffset_; }
    void setEntry(const StitchClientGenericPoint& pos, const DPoint& p, const DVector& offset = DVector()) {
        entryPos_ = pos;
        entry_ = p;
        entryOffset_ = offset;
    }
    void setExit(const StitchClientGenericPoint& pos, const DPoint& p, const DVector& offset = DVector()) {
        exitPos_ = pos;
        exit_ = p;
        exitOffset_ = offset;
    }
    // A fill's one angle line, by its east and west places on the path.
    const StitchClientGenericPoint& getFillLineEast() const { return fillEast_; }
    const StitchClientGenericPoint& getFillLineWest() const { return fillWest_; }
    void setFillLine(const StitchClientGenericPoint& east, const StitchClientGenericPoint& west) {
        fillEast_ = east;
        fillWest_ = west;
    }
    // Tagged lines and slice lines (tatami and dog stitch), in list order.
    const std::vector<TaggedLine>& getTaggedLines() const { return taggedLines_; }
    void setTaggedLines(const std::vector<TaggedLine>& l) { taggedLines_ = l; }
    const std::vector<TaggedLine>& getSliceLines() const { return sliceLines_; }
    void setSliceLines(const std::vector<TaggedLine>& l) { sliceLines_ = l; }
    // Where a line's end lies: a place on the path, or on one of the
    // client's angle lines (jorlane/SliceLinePlaces.h); 0, or 1 when it
    // lies nowhere the client knows.
    int locateLinePlace(const StitchClientPath& path, const StitchClientPathPosition& pos, DPoint& out) const;
    // Lip-bead pairs (tatami and dog stitch).
    const std::vector<LipBeadPair>& getLipBeads() const { return lipBeads_; }
    void setLipBeads(const std::vector<LipBeadPair>& l) { lipBeads_ = l; }
    // The first pair with a bead the hit test accepts: nonzero with the
    // pair, its index and tag filled.
    int testBeads(const StitchClientPath& path, const IndependentBeadHitTest& test, LipBeadPair& pair, int& index,
                  int& tag) const;
    // The rhinestones' fit-to-line setting; -1 when the client has none.
    int getFitToLine() const { return fitToLine_; }
    void setFitToLine(int v) { fitToLine_ = v; }
    // The display id of a tagged line's tag.
    int getDisplayId(int tag) const { return (type_ == 20 ? 20 : 10) + tag; }
    // The fill type (a wave fill: 3 for the complex fill, 1 for the sequin
    // and rhinestone fills) and the wave number with the two wave lines (not
    // owned).
    int getFillType() const { return fillType_; }
    void setFillType(int t) { fillType_ = t; }
    double getWaveNumber() const { return waveNumber_; }
    // The wave number as a count of wave lines: the fraction dropped (2.7
    // is 2), NaN and values below 1 none, values beyond an int the largest.
    int getWaveCount() const;
    void setWaveNumber(double n) { waveNumber_ = n; }
    SimplePath* getWavePath(int i) const { return i == 0 ? wave1_ : wave2_; }
    void setWavePaths(SimplePath* first, SimplePath* second) {
        wave1_ = first;
        wave2_ = second;
    }
    int isWaveFill() const { return fillType_ == (type_ == 1 ? 3 : 1) ? 1 : 0; }
    // A dog stitch's wave lines (not owned).
    const std::vector<SimplePath*>& getDogWavePaths() const { return dogWaves_; }
    void setDogWavePaths(const std::vector<SimplePath*>& w) { dogWaves_ = w; }
    // Wave lines made from the vertex triples, which the client then owns:
    // a fur stitch's every line, a fill's first two.
    void setOwnWaveLines(const std::vector<std::vector<SimplePathVertexTriple>>& lines);
    // Whether a satin path, run or steil sews its sub-paths as branches of
    // one another (1) or one after another (0).
    int getBranching() const { return branching_; }
    // The run style (0 to 5).
    int getRunStyle() const { return runStyle_; }
    void setRunStyle(int s) { runStyle_ = s; }
    // Puts the entry at the start of the first contour and the exit at its
    // end (its start when closed).
    void updateEntryExit(const StitchClientPath& path);
    // Whether an auto-boring client shows its angle line.
    int isShowingAngleLine() const { return showingAngleLine_; }
    void setShowingAngleLine(int on) { showingAngleLine_ = on ? 1 : 0; }
    // Sequins: placed by the client, or by hand in manual mode.
    int isManualSequin() const { return manualSequin_; }
    void setManualSequin(int on) { manualSequin_ = on ? 1 : 0; }
    const std::vector<SequinPoint>& getSequinPoints() const { return sequins_; }
    void setSequinPoints(const std::vector<SequinPoint>& p) { sequins_ = p; }
    const std::vector<SequinPoint>& getManualSequinPoints() const { return manualSequins_; }
    void setManualSequinPoints(const std::vector<SequinPoint>& p) { manualSequins_ = p; }
    // The list the sequin edits act on (the manual one in manual mode).
    const std::vector<SequinPoint>& getEditedSequinPoints() const { return manualSequin_ ? manualSequins_ : sequins_; }
    // What the automatic sequins were laid from (the path and the settings
    // that place them), so that they are laid again only when that changes
    // and sequins moved by hand survive other regeneration; empty when not
    // known (a client read from a file keeps its sequins).
    const std::vector<double>& getSequinSource() const { return sequinSource_; }
    void setSequinSource(std::vector<double> source) { sequinSource_ = std::move(source); }
    const SequinSettings& getSequinSettings() const { return sequinSettings_; }
    void setSequinSettings(const SequinSettings& s) { sequinSettings_ = s; }
    // Rhinestones: corner beads, those placed by hand and their size (mm).
    const std::vector<StitchClientGenericPoint>& getRhinestoneCorners() const { return corners_; }
    void setRhinestoneCorners(const std::vector<StitchClientGenericPoint>& c) { corners_ = c; }
    const std::vector<StitchClientGenericPoint>& getManualRhinestonePoints() const { return rhinestones_; }
    void setManualRhinestonePoints(const std::vector<StitchClientGenericPoint>& r) { rhinestones_ = r; }
    double getRhinestoneSize() const { return rhinestoneSize_; }
    void setRhinestoneSize(double mm) { rhinestoneSize_ = mm; }
    // An enhanced star's inner centre points.
    const std::vector<DPoint>& getInnerPoints() const { return innerPoints_; }
    void setInnerPoints(const std::vector<DPoint>& points) { innerPoints_ = points; }
    const StitchClientQuery_GetColours::Result& getColours() const { return colours_; }
    void setColours(const StitchClientQuery_GetColours::Result& c) override { colours_ = c; }

    // The trim and lock stitches last set, and the five answers of the
    // trim/lock-stitch query (by default: an end lock can be sewn, nothing
    // else).
    const TrimLockStitch& getTrimLockStitch() const { return trimLock_; }
    void setTrimLockAnswers(const std::array<int, 5>& answers) { trimLockAnswers_ = answers; }

    StitchClientMemento* applyAction(const StitchClientBaseAction& action) override;
    // The compound queries (CompoundQueries.h): 0 answered, 1 not.
    int answerCompoundQuery(StitchClientQuery& q) const;
    // The edits of the named actions (ClientActions.h); null when refused.
    StitchClientMemento* applyNamedAction(const class NamedClientAction& action);
    int undoAction(const StitchClientMemento& memento) override;
    int query(StitchClientQuery& q) const override;
    const PSetting* getSetting(const PLabel& label) const override { return settings_.findFirst(&label); }
    void setSettingList(const PList<PSetting*>& settings) override;
    // The two wave lines of a wave fill (where set), then a dog stitch's.
    void getWavePaths(std::vector<SimplePath*>& paths) const override {
        for (SimplePath* p : {wave1_, wave2_})
            if (p) paths.push_back(p);
        paths.insert(paths.end(), dogWaves_.begin(), dogWaves_.end());
    }
    void getSettingList(PList<PSetting*>& list) override {
        for (int i = 0; i < settings_.length(); ++i) list.add(settings_.get(i));
    }
    // The numeric setting with the label, or fallback when there is none.
    double getNumber(const PLabel& label, double fallback) const;
    // Everything but the wave lines (paths the client does not own) and
    // what the stored layout and settings already keep; empty for a client
    // as its factory makes it.
    std::vector<uint8_t> saveEdits() const override;
    int restoreEdits(const std::vector<uint8_t>& bytes) override;

    bool operator==(const GenericStitchClient& o) const;
    bool operator!=(const GenericStitchClient& o) const { return !(*this == o); }

    // Each a new action owned by the caller.
    static StitchClientBaseAction* createSetEntryPointAction(const DPoint& p) {
        return new GenericClientAction(SCA_SetEntryPoint, p);
    }
    static StitchClientBaseAction* createSetExitPointAction(const DPoint& p) {
        return new GenericClientAction(SCA_SetExitPoint, p);
    }
    static StitchClientBaseAction* createSetFillAngleAction(double radians) {
        return new GenericClientAction(SCA_SetFillAngle, radians);
    }
    static StitchClientBaseAction* createAddAngleLine(const StitchClientAngleLine& line) {
        return new GenericClientAction(SCA_AddAngleLine, -1, line);
    }
    static StitchClientBaseAction* createSetAngleLine(int index, const StitchClientAngleLine& line) {
        return new GenericClientAction(SCA_SetAngleLine, index, line);
    }
    static StitchClientBaseAction* createDeleteAngleLine(int index) {
        return new GenericClientAction(SCA_DeleteAngleLine, index);
    }

private:
    class Memento;
    // Drops the tagged lines marked, with every line that rests on one of
    // them; the places on those kept are renumbered.
    void dropTaggedLines(std::vector<bool> gone);
    int type_;
    DPoint entry_;
    DPoint exit_;
    double fillAngle_ = 0;
    std::vector<StitchClientAngleLine> angleLines_;
    StitchClientGenericPoint entryPos_, exitPos_;
    DVector entryOffset_, exitOffset_;
    StitchClientGenericPoint fillEast_, fillWest_;
    std::vector<DPoint> innerPoints_;
    std::vector<TaggedLine> taggedLines_, sliceLines_;
    std::vector<LipBeadPair> lipBeads_;
    int fitToLine_ = -1;
    int fillType_ = 0;
    double waveNumber_ = 0;
    SimplePath* wave1_ = nullptr;
    SimplePath* wave2_ = nullptr;
    std::vector<SimplePath*> dogWaves_;
    // The wave lines a set-wave action made: shared with the states the
    // mementos keep, so a line lives while a client or a memento shows it.
    std::vector<std::shared_ptr<SimplePath>> madeWaves_;
    int runStyle_ = 0;
    int branching_ = 0;
    int showingAngleLine_ = 1;
    int manualSequin_ = 0;
    std::vector<SequinPoint> sequins_, manualSequins_;
    std::vector<double> sequinSource_;
    SequinSettings sequinSettings_;
    std::vector<StitchClientGenericPoint> corners_, rhinestones_;
    double rhinestoneSize_ = 4;
    PSetBag settings_;
    StitchClientQuery_GetColours::Result colours_;
    TrimLockStitch trimLock_;
    std::array<int, 5> trimLockAnswers_{1, 0, 0, 0, 0};
};

// Gives a client the settings its stitch type starts with: the type's
// defaults (client_settings.def), with the current style's values where the
// settings registered for the type's tool type have them. Settings the
// client holds already give way to them; a file's stored settings, set
// after, take their place again.
void giveTypeSettings(GenericStitchClient& client);

// The reader of one stored layout of one client: it reads only clients of
// its own type.
class GenericClientReader : public StitchClientReader {
public:
    GenericClientReader(const char* client, long format, long version, int clientType)
        : client_(client), format_(format), version_(version), type_(clientType) {}
    GenericClientReader(const GenericClientReader&) = delete;
    GenericClientReader& operator=(const GenericClientReader&) = delete;
    StitchClientBase* read(ClientDataStream& in, const ClientFormatId& id) override;
    const char* getClientName() const { return client_; }
    ClientFormatId getFormatId() const { return ClientFormatId(format_, version_); }
    int getClientType() const { return type_; }

private:
    const char* client_;
    long format_;
    long version_;
    int type_;
};

// The writer of one layout: it writes only clients of its own type.
class GenericClientWriter : public StitchClientWriter {
public:
    GenericClientWriter(const char* client, long format, long version, int clientType)
        : client_(client), format_(format), version_(version), type_(clientType) {}
    GenericClientWriter(const GenericClientWriter&) = delete;
    GenericClientWriter& operator=(const GenericClientWriter&) = delete;
    // 0, or 1 for a client of another type or kind.
    int write(const StitchClientBase& client, ClientDataStream& out) override;
    const char* getClientName() const { return client_; }
    ClientFormatId getFormatId() const { return ClientFormatId(format_, version_); }
    int getClientType() const { return type_; }

private:
    const char* client_;
    long format_;
    long version_;
    int type_;
};

// Makes generic clients of one type. Factories are program-wide objects that
// registries and tools refer to: they are never copied.
class GenericStitchClientFactory : public StitchClientFactory {
public:
    static StitchClientBaseAction* createSetEntryPointAction(const DPoint& p) {
        return GenericStitchClient::createSetEntryPointAction(p);
    }
    static StitchClientBaseAction* createSetExitPointAction(const DPoint& p) {
        return GenericStitchClient::createSetExitPointAction(p);
    }
    // An action, owned by the caller, that appends the lines with their tags
    // to a client's tagged lines; a client refuses an empty list, a place
    // off its path or an unknown tag.
    static StitchClientBaseAction* createAddAngleLinesAction(const StitchClientAngleLineList& lines);
    // An action, owned by the caller, that takes every angle line (tagged
    // line of the angle-line tag) off a client; corner lines stay.
    static StitchClientBaseAction* createDeleteAngleLinesAction();
    // An action, owned by the caller, that takes every slice line off a
    // client.
    static StitchClientBaseAction* createDeleteSliceLinesAction();
    // The wave fills' set-wave action: the first line (count and triples)
    // and a second one (count 0 for none). Owned by the caller.
    static StitchClientBaseAction* createSetWaveAction(double scale, int firstCount,
                                                       const std::vector<SimplePathLocationTriple>& first,
                                                       int secondCount,
                                                       const std::vector<SimplePathLocationTriple>& second);
    // The fur stitch's: one wave line per list, with its count.
    static StitchClientBaseAction* createSetWaveAction(double scale, const PList<int>& counts,
                                                       const PList<std::vector<SimplePathLocationTriple>>& lines);
    // The actions of combining and breaking up compound segments, each owned
    // by the caller: one tagged line or slice line by its two places, the
    // exit at a place, sewing branches on (1) or off, the fill angle in
    // radians, and the hand-placed sequins (SequinPointData of
    // CompoundQueries.h) replaced.
    static StitchClientBaseAction* createAddAngleLineAction(const StitchClientPathPosition& first,
                                                            const StitchClientPathPosition& second, int tag);
    static StitchClientBaseAction* createAddSliceLineAction(const StitchClientPathPosition& first,
                                                            const StitchClientPathPosition& second, int tag);
    static StitchClientBaseAction* createSetExitPointAction(const StitchClientPathPosition& position,
                                                            const DPoint& point);
    static StitchClientBaseAction* createSetBranchingAction(int on);
    static StitchClientBaseAction* createSetFillAngleAction(double radians) {
        return GenericStitchClient::createSetFillAngleAction(radians);
    }
    static StitchClientBaseAction* createSetManualSequinsAction(const std::vector<SequinPointData>& sequins);
    // The fill angle line of a fill of the type (complex fill, sequin fill,
    // rhinestone fill, auto boring, lattice chenille; complex fill's for
    // another type) by its two places: the action that replaces the line,
    // owned by the caller. The fill factories answer it for their own type.
    static StitchClientBaseAction* createSetAngleLineActionOf(int clientType, const StitchClientPathPosition& first,
                                                              const StitchClientPathPosition& second);
    explicit GenericStitchClientFactory(int clientType) : type_(clientType) {}
    GenericStitchClientFactory(const GenericStitchClientFactory&) = delete;
    GenericStitchClientFactory& operator=(const GenericStitchClientFactory&) = delete;
    StitchClientBase* createClient(const StitchClientPath& path) override;
    int getClientType() const { return type_; }

private:
    int type_;
};

class GenericPostProcessFactory : public StitchClientPostProcessFactory {
public:
    explicit GenericPostProcessFactory(int clientType) : type_(clientType) {}
    GenericPostProcessFactory(const GenericPostProcessFactory&) = delete;
    GenericPostProcessFactory& operator=(const GenericPostProcessFactory&) = delete;
    int getClientType() const override { return type_; }
    // For a client that sews, after a segment that stopped somewhere: one
    // action moving the entry to the place of the path nearest that stop.
    StitchClientPostProcess* createPostProcess(const StitchClientPath& path, const DPoint* stop) override;

private:
    int type_;
};

// The factory of one client type; a type whose factory holds more than the
// type has its own form below.
template <int Type>
class TypedStitchClientFactory : public GenericStitchClientFactory {
public:
    TypedStitchClientFactory() : GenericStitchClientFactory(Type) {}
};

// The auto-boring factory makes the boring of one kind: 0 a circle, 1 a
// triangle, 2 a square, the kinds of the boring pattern type's choices.
template <>
class TypedStitchClientFactory<30> : public GenericStitchClientFactory {
public:
    TypedStitchClientFactory() : GenericStitchClientFactory(30) {}
    // The kind its next clients are; a kind outside the choices is kept as
    // the circle.
    void setType(int kind) { kind_ = kind >= 0 && kind <= 2 ? kind : 0; }
    int getType() const { return kind_; }
    // A client of the type whose boring pattern type is the factory's kind.
    StitchClientBase* createClient(const StitchClientPath& path) override;

private:
    int kind_ = 0;
};

#define RASTOCK_FACTORY(Class, type)                                                                      \
    class Class : public TypedStitchClientFactory<type> {                                                 \
    public:                                                                                               \
        static StitchClientBaseAction* createSetAngleLineAction(const StitchClientPathPosition& first,    \
                                                                const StitchClientPathPosition& second) { \
            return createSetAngleLineActionOf(type, first, second);                                       \
        }                                                                                                 \
    };
#define RASTOCK_POSTPROCESS(Class, type)             \
    class Class : public GenericPostProcessFactory { \
    public:                                          \
        Class() : GenericPostProcessFactory(type) {} \
    };
#define RASTOCK_READER(fn, client, format, version, type) StitchClientReader& fn();
#define RASTOCK_WRITER(fn, client, format, version, type) StitchClientWriter& fn();
#include "rastock/clients.def"

// Region carving names its factory and its reader and writer inside its own
// class: the table's member rows, which are all its own.
class RegionCarvingStitchClient {
public:
#define RASTOCK_MEMBER_FACTORY(owner, type)                              \
    class Factory : public GenericStitchClientFactory {                  \
        static_assert(std::is_same_v<owner, RegionCarvingStitchClient>); \
                                                                         \
    public:                                                              \
        Factory() : GenericStitchClientFactory(type) {}                  \
    };
#define RASTOCK_MEMBER_READER(owner, fn, format, version, type) static StitchClientReader& fn();
#define RASTOCK_MEMBER_WRITER(owner, fn, format, version, type) static StitchClientWriter& fn();
#include "rastock/clients.def"
};

namespace rastock {
// Registers with the design library's registries the readers of every
// stored layout of the client format and the writer of its current layout,
// as the stitch-type table lists them. The program's start-up does so for
// each stitch type it registers; the registries' answers are not examined.
void registerClientCoders(long format);
// The readers and writers of every client format of the table: what a
// reader of design files that stands apart from the program (a test, a
// fuzz target) registers to read every client the program reads.
void registerAllClientCoders();
}  // namespace rastock
