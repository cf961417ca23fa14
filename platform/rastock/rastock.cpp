#include "rastock/rastock.h"
#include "fosmere/ClientDataStream.h"
#include "rastock/ClientActions.h"
#include <algorithm>
#include <climits>
#include <cmath>
#include <variant>

namespace {
// The layout of every version: type, entry, exit, fill angle, then the
// number of angle lines and each line's east and west ends.
constexpr int kMaxClientType = 33;
// More angle lines than any outline could carry: the data is not a client's.
constexpr int kMaxAngleLines = 100000;
}  // namespace

GenericClientAction::~GenericClientAction() { delete setting_; }

class GenericStitchClient::Memento : public StitchClientMemento {
public:
    explicit Memento(const GenericStitchClient& c) : owner(&c), state(c) {}
    const GenericStitchClient* owner;
    GenericStitchClient state;
    // A wave line the edit changed, as it was before.
    SimplePath* wave = nullptr;
    std::unique_ptr<SimplePath::Memento> waveBefore;
};

PString getLineTagEastBeadString(int tag) { return tag == LT_AngleLine ? "East" : PString::format("East %d", tag); }

PString getLineTagWestBeadString(int tag) { return tag == LT_AngleLine ? "West" : PString::format("West %d", tag); }

int hitAngleLine(const DPoint& a, const DPoint& b, double distance, const DPoint& location) {
    DPoint d = b - a;
    double len2 = d.x * d.x + d.y * d.y;
    double t = len2 > 0 ? ((location.x - a.x) * d.x + (location.y - a.y) * d.y) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return location.distance(a + d * t) <= distance ? 1 : 0;
}

int GenericStitchClient::testBeads(const StitchClientPath& path, const IndependentBeadHitTest& test, LipBeadPair& pair,
                                   int& index, int& tag) const {
    (void)path;
    for (size_t i = 0; i < lipBeads_.size(); ++i)
        if (test.hitTest(lipBeads_[i].first.getPos()) || test.hitTest(lipBeads_[i].second.getPos())) {
            pair = lipBeads_[i];
            index = static_cast<int>(i);
            tag = lipBeads_[i].tag;
            return 1;
        }
    return 0;
}

int GenericStitchClient::getWaveCount() const {
    if (std::isnan(waveNumber_) || waveNumber_ <= 0) return 0;
    if (waveNumber_ >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(waveNumber_);
}

void GenericStitchClient::updateEntryExit(const StitchClientPath& path) {
    const SimplePath* first = path.getPath(0);
    if (!first || first->numTriples() < 2) return;
    StitchClientPathPosition start(0, first->getAnchorPosition(0));
    StitchClientPathPosition end = first->isClosedSimplePath()
                                       ? start
                                       : StitchClientPathPosition(0, first->getAnchorPosition(first->numTriples() - 1));
    entryPos_ = StitchClientGenericPoint(start);
    exitPos_ = StitchClientGenericPoint(end);
    path.locatePosition(start, entry_);
    path.locatePosition(end, exit_);
}

StitchClientMemento* GenericStitchClient::applyNamedAction(const NamedClientAction& a) {
    const auto& pos = a.getPositions();
    const auto& pts = a.getPoints();
    const auto& ints = a.getInts();
    auto finite = [](const DPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); };
    auto validAll = [&] {
        for (const StitchClientPathPosition& p : pos)
            if (!p.isValid()) return false;
        return true;
    };
    auto indexIn = [&](size_t count) { return ints.size() == 1 && ints[0] >= 0 && size_t(ints[0]) < count; };
    std::vector<SequinPoint>& sequins = manualSequin_ ? manualSequins_ : sequins_;
    bool ok = false;
    switch (a.getEffect()) {
    case ClientActionEffect::Entry:
    case ClientActionEffect::Exit: ok = pos.size() == 1 && pts.size() == 1 && validAll() && finite(pts[0]); break;
    case ClientActionEffect::Inner: ok = pts.size() == 1 && finite(pts[0]) && !innerPoints_.empty(); break;
    case ClientActionEffect::FillLine: ok = pos.size() == 2 && validAll(); break;
    case ClientActionEffect::LineMove:
    case ClientActionEffect::LineCopy: ok = pos.size() == 2 && validAll() && indexIn(taggedLines_.size()); break;
    case ClientActionEffect::SliceMove:
    case ClientActionEffect::SliceCopy: ok = pos.size() == 2 && validAll() && indexIn(sliceLines_.size()); break;
    case ClientActionEffect::LineDelete: ok = indexIn(taggedLines_.size()); break;
    case ClientActionEffect::LineAdd: {
        ok = !ints.empty() && pos.size() == 2 * ints.size() && validAll();
        for (int tag : ints) ok = ok && tag >= LT_AngleLine && tag <= LT_Capped2Corner;
        break;
    }
    case ClientActionEffect::SliceDelete: ok = indexIn(sliceLines_.size()); break;
    case ClientActionEffect::Sequin: ok = pos.size() == 1 && validAll() && indexIn(sequins.size()); break;
    case ClientActionEffect::Rhinestone: ok = pos.size() == 1 && validAll() && indexIn(rhinestones_.size()); break;
    case ClientActionEffect::Corner:
        ok = pos.size() == 1 && pts.size() == 1 && validAll() && finite(pts[0]) && indexIn(corners_.size());
        break;
    case ClientActionEffect::MultiSequin: {
        ok = pos.size() == ints.size() && validAll();
        for (int i : ints) ok = ok && i >= 0 && size_t(i) < sequins.size();
        break;
    }
    case ClientActionEffect::SetLineTag:
        ok = ints.size() == 2 && ints[1] >= 0 && size_t(ints[1]) < taggedLines_.size();
        break;
    case ClientActionEffect::SetFillAngle: ok = std::isfinite(a.getValue()); break;
    case ClientActionEffect::SwapBeads: ok = pos.size() == 2 && validAll(); break;
    case ClientActionEffect::LipDelete: ok = indexIn(lipBeads_.size()); break;
    case ClientActionEffect::LipTag: ok = ints.size() == 2 && ints[1] >= 0 && size_t(ints[1]) < lipBeads_.size(); break;
    case ClientActionEffect::LipPick: ok = pos.size() == 2 && validAll() && indexIn(lipBeads_.size()); break;
    case ClientActionEffect::AddSequin: ok = pos.size() == 1 && validAll() && ints.size() == 1; break;
    case ClientActionEffect::DeleteSequin:
    case ClientActionEffect::SetSequinType: {
        size_t n = a.getEffect() == ClientActionEffect::SetSequinType ? ints.size() - 1 : ints.size();
        ok = !ints.empty() && (a.getEffect() == ClientActionEffect::DeleteSequin || ints.size() >= 2);
        for (size_t i = 0; ok && i < n; ++i) ok = ints[i] >= 0 && size_t(ints[i]) < sequins.size();
        break;
    }
    case ClientActionEffect::AddRhinestone: ok = pos.size() == 1 && validAll(); break;
    case ClientActionEffect::DeleteRhinestone: ok = indexIn(rhinestones_.size()); break;
    case ClientActionEffect::AddCorner: ok = pos.size() == 1 && validAll(); break;
    case ClientActionEffect::DeleteCorner:
        ok = pos.size() == 1 &&
             std::find(corners_.begin(), corners_.end(), StitchClientGenericPoint(pos[0])) != corners_.end();
        break;
    case ClientActionEffect::Wave: {
        auto* wave = dynamic_cast<const WaveClientAction*>(&a);
        SimplePath* path = wave && wave->getOperation() ? &wave->getOperation()->getPath() : nullptr;
        ok = path && (path == wave1_ || path == wave2_ ||
                      std::find(dogWaves_.begin(), dogWaves_.end(), path) != dogWaves_.end());
        if (!ok) return nullptr;
        auto* m = new Memento(*this);
        m->wave = path;
        m->waveBefore = path->createMemento();
        if (wave->getOperation()->execute() != 0) {
            delete m;
            return nullptr;
        }
        return m;
    }
    }
    if (!ok) return nullptr;
    auto* m = new Memento(*this);
    auto line = [&](int tag) {
        return TaggedLine{StitchClientGenericPoint(pos[0]), StitchClientGenericPoint(pos[1]), tag};
    };
    switch (a.getEffect()) {
    case ClientActionEffect::Entry:
        entryPos_ = StitchClientGenericPoint(pos[0]);
        entry_ = pts[0];
        break;
    case ClientActionEffect::Exit:
        exitPos_ = StitchClientGenericPoint(pos[0]);
        exit_ = pts[0];
        break;
    case ClientActionEffect::Inner: innerPoints_[0] = pts[0]; break;
    case ClientActionEffect::FillLine:
        fillEast_ = StitchClientGenericPoint(pos[0]);
        fillWest_ = StitchClientGenericPoint(pos[1]);
        break;
    case ClientActionEffect::LineMove: taggedLines_[size_t(ints[0])] = line(taggedLines_[size_t(ints[0])].tag); break;
    case ClientActionEffect::LineCopy: taggedLines_.push_back(line(taggedLines_[size_t(ints[0])].tag)); break;
    case ClientActionEffect::SliceMove: sliceLines_[size_t(ints[0])] = line(sliceLines_[size_t(ints[0])].tag); break;
    case ClientActionEffect::SliceCopy: sliceLines_.push_back(line(sliceLines_[size_t(ints[0])].tag)); break;
    case ClientActionEffect::LineDelete: taggedLines_.erase(taggedLines_.begin() + ints[0]); break;
    case ClientActionEffect::LineAdd:
        for (size_t i = 0; i < ints.size(); ++i)
            taggedLines_.push_back(
                TaggedLine{StitchClientGenericPoint(pos[2 * i]), StitchClientGenericPoint(pos[2 * i + 1]), ints[i]});
        break;
    case ClientActionEffect::SliceDelete: sliceLines_.erase(sliceLines_.begin() + ints[0]); break;
    case ClientActionEffect::Sequin: sequins[size_t(ints[0])].point = StitchClientGenericPoint(pos[0]); break;
    case ClientActionEffect::MultiSequin:
        for (size_t i = 0; i < ints.size(); ++i) sequins[size_t(ints[i])].point = StitchClientGenericPoint(pos[i]);
        break;
    case ClientActionEffect::Rhinestone: rhinestones_[size_t(ints[0])] = StitchClientGenericPoint(pos[0]); break;
    case ClientActionEffect::Corner: corners_[size_t(ints[0])] = StitchClientGenericPoint(pos[0]); break;
    case ClientActionEffect::Wave: break;
    case ClientActionEffect::SetLineTag: taggedLines_[size_t(ints[1])].tag = ints[0]; break;
    case ClientActionEffect::SetFillAngle: fillAngle_ = a.getValue() * M_PI / 180.0; break;
    case ClientActionEffect::SwapBeads:
        fillEast_ = StitchClientGenericPoint(pos[0]);
        fillWest_ = StitchClientGenericPoint(pos[1]);
        break;
    case ClientActionEffect::LipDelete: lipBeads_.erase(lipBeads_.begin() + ints[0]); break;
    case ClientActionEffect::LipTag: lipBeads_[size_t(ints[1])].tag = ints[0]; break;
    case ClientActionEffect::LipPick:
        lipBeads_[size_t(ints[0])].first = StitchClientGenericPoint(pos[0]);
        lipBeads_[size_t(ints[0])].second = StitchClientGenericPoint(pos[1]);
        break;
    case ClientActionEffect::AddSequin:
        sequins.push_back(SequinPoint{StitchClientGenericPoint(pos[0]), static_cast<unsigned char>(ints[0])});
        break;
    case ClientActionEffect::DeleteSequin: {
        std::vector<int> doomed = ints;
        std::sort(doomed.begin(), doomed.end());
        doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
        for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) sequins.erase(sequins.begin() + *it);
        break;
    }
    case ClientActionEffect::SetSequinType:
        for (size_t i = 0; i + 1 < ints.size(); ++i)
            sequins[size_t(ints[i])].kind = static_cast<unsigned char>(ints.back());
        break;
    case ClientActionEffect::AddRhinestone: rhinestones_.push_back(StitchClientGenericPoint(pos[0])); break;
    case ClientActionEffect::DeleteRhinestone: rhinestones_.erase(rhinestones_.begin() + ints[0]); break;
    case ClientActionEffect::AddCorner: corners_.push_back(StitchClientGenericPoint(pos[0])); break;
    case ClientActionEffect::DeleteCorner:
        corners_.erase(std::find(corners_.begin(), corners_.end(), StitchClientGenericPoint(pos[0])));
        break;
    }
    return m;
}

StitchClientMemento* GenericStitchClient::applyAction(const StitchClientBaseAction& action) {
    if (auto* named = dynamic_cast<const NamedClientAction*>(&action)) return applyNamedAction(*named);
    auto* a = dynamic_cast<const GenericClientAction*>(&action);
    if (!a) return nullptr;
    int n = static_cast<int>(angleLines_.size());
    bool indexed = a->getIndex() >= 0 && a->getIndex() < n;
    const DPoint& p = a->getPoint();
    bool finitePoint = std::isfinite(p.x) && std::isfinite(p.y);
    switch (a->getTag()) {
    case SCA_SetEntryPoint:
    case SCA_SetExitPoint:
        if (!finitePoint) return nullptr;
        break;
    case SCA_SetFillAngle:
        if (!std::isfinite(a->getValue())) return nullptr;
        break;
    case SCA_SetAngleLine:
    case SCA_DeleteAngleLine:
        if (!indexed) return nullptr;
        break;
    case SCA_SetSetting:
        if (!a->getSetting() || !a->getSetting()->getLabel()) return nullptr;
        break;
    case SCA_AddAngleLine: break;
    default: return nullptr;
    }
    auto* m = new Memento(*this);
    switch (a->getTag()) {
    case SCA_SetEntryPoint: entry_ = p; break;
    case SCA_SetExitPoint: exit_ = p; break;
    case SCA_SetFillAngle: fillAngle_ = a->getValue(); break;
    case SCA_AddAngleLine: angleLines_.push_back(a->getLine()); break;
    case SCA_SetAngleLine: angleLines_[size_t(a->getIndex())] = a->getLine(); break;
    case SCA_DeleteAngleLine: angleLines_.erase(angleLines_.begin() + a->getIndex()); break;
    case SCA_SetSetting: {
        PList<PSetting*> one;
        one.add(const_cast<PSetting*>(a->getSetting()));
        setSettingList(one);
        break;
    }
    }
    return m;
}

int GenericStitchClient::undoAction(const StitchClientMemento& memento) {
    auto* m = dynamic_cast<const Memento*>(&memento);
    if (!m || m->owner != this) return 1;
    *this = m->state;
    if (m->wave && m->waveBefore) m->wave->undo(*m->waveBefore);
    return 0;
}

int GenericStitchClient::query(StitchClientQuery& q) const {
    if (auto* start = dynamic_cast<StitchClientQuery_GetStart*>(&q))
        start->point = entry_;
    else if (auto* stop = dynamic_cast<StitchClientQuery_GetStop*>(&q))
        stop->point = exit_;
    else if (auto* settable = dynamic_cast<StitchClientQuery_StartStopSettable*>(&q))
        settable->settable = 1;
    else if (auto* count = dynamic_cast<StitchClientQuery_NumAngleLines*>(&q))
        count->count = static_cast<int>(taggedLines_.size());
    else if (auto* lines = dynamic_cast<StitchClientQuery_GetAngleLines*>(&q)) {
        lines->lines.clear();
        for (const TaggedLine& l : taggedLines_) lines->lines.push_back({{l.east, l.west}, LineTag(l.tag)});
    } else if (auto* fill = dynamic_cast<StitchClientQuery_GetFillAngleLine*>(&q)) {
        if (!fillEast_.getPos().isValid() || !fillWest_.getPos().isValid()) return 1;
        fill->first = fillEast_;
        fill->second = fillWest_;
    } else if (auto* colours = dynamic_cast<StitchClientQuery_GetColours*>(&q))
        colours->result = colours_;
    else
        return 1;
    return 0;
}

void GenericStitchClient::setSettingList(const PList<PSetting*>& settings) {
    PSetBag next;
    for (int i = 0; i < settings_.length(); ++i) {
        const PSetting* mine = settings_.get(i);
        bool replaced = false;
        for (int k = 0; k < settings.length(); ++k)
            if (settings[k] && settings[k]->getLabel() && mine->getLabel() &&
                *settings[k]->getLabel() == *mine->getLabel())
                replaced = true;
        if (!replaced) next.add(mine->copy());
    }
    for (int k = 0; k < settings.length(); ++k)
        if (settings[k] && settings[k]->getLabel() && !next.findFirst(settings[k]->getLabel()))
            next.add(settings[k]->copy());
    settings_ = next;
}

double GenericStitchClient::getNumber(const PLabel& label, double fallback) const {
    const PSetting* s = getSetting(label);
    if (!s) return fallback;
    if (auto* d = std::get_if<double>(&s->getValue())) return *d;
    if (auto* i = std::get_if<int>(&s->getValue())) return *i;
    return fallback;
}

bool GenericStitchClient::operator==(const GenericStitchClient& o) const {
    if (type_ != o.type_ || entry_ != o.entry_ || exit_ != o.exit_ || fillAngle_ != o.fillAngle_ ||
        !(angleLines_ == o.angleLines_) || !(colours_ == o.colours_) || settings_.length() != o.settings_.length() ||
        !(entryPos_ == o.entryPos_) || !(exitPos_ == o.exitPos_) || entryOffset_ != o.entryOffset_ ||
        exitOffset_ != o.exitOffset_ || !(fillEast_ == o.fillEast_) || !(fillWest_ == o.fillWest_) ||
        innerPoints_ != o.innerPoints_ || taggedLines_ != o.taggedLines_ || sliceLines_ != o.sliceLines_ ||
        lipBeads_ != o.lipBeads_ || fitToLine_ != o.fitToLine_ || fillType_ != o.fillType_ ||
        waveNumber_ != o.waveNumber_ || wave1_ != o.wave1_ || wave2_ != o.wave2_ || dogWaves_ != o.dogWaves_ ||
        runStyle_ != o.runStyle_ || showingAngleLine_ != o.showingAngleLine_ || manualSequin_ != o.manualSequin_ ||
        sequins_ != o.sequins_ || manualSequins_ != o.manualSequins_ || !(sequinSettings_ == o.sequinSettings_) ||
        corners_ != o.corners_ || rhinestones_ != o.rhinestones_ || rhinestoneSize_ != o.rhinestoneSize_)
        return false;
    for (int i = 0; i < settings_.length(); ++i)
        if (!settings_.get(i)->isEqual(*o.settings_.get(i))) return false;
    return true;
}

StitchClientBase* GenericClientReader::read(ClientDataStream& in, const ClientFormatId& id) {
    if (id != getFormatId()) return nullptr;
    int32_t type = -1;
    double v[5] = {};
    if (in.readLong(type) || type < 0 || type > kMaxClientType || type != type_) return nullptr;
    for (double& x : v)
        if (in.readDouble(x)) return nullptr;
    int32_t lines = 0;
    if (in.readLong(lines) || lines < 0 || lines > kMaxAngleLines) return nullptr;
    if (in.getBytes().size() - in.tell() < static_cast<size_t>(lines) * 4 * sizeof(double)) return nullptr;
    std::vector<StitchClientAngleLine> angleLines(static_cast<size_t>(lines));
    for (StitchClientAngleLine& l : angleLines)
        if (in.readDouble(l.east.x) || in.readDouble(l.east.y) || in.readDouble(l.west.x) || in.readDouble(l.west.y))
            return nullptr;
    auto* c = new GenericStitchClient(type);
    c->setAngleLines(angleLines);
    c->setEntryPoint(DPoint(v[0], v[1]));
    c->setExitPoint(DPoint(v[2], v[3]));
    c->setFillAngle(v[4]);
    return c;
}

int GenericClientWriter::write(const StitchClientBase& client, ClientDataStream& out) {
    auto* c = dynamic_cast<const GenericStitchClient*>(&client);
    if (!c || c->getClientType() != type_) return 1;
    out.writeLong(c->getClientType());
    for (double x :
         {c->getEntryPoint().x, c->getEntryPoint().y, c->getExitPoint().x, c->getExitPoint().y, c->getFillAngle()})
        out.writeDouble(x);
    out.writeLong(static_cast<int32_t>(c->getAngleLines().size()));
    for (const StitchClientAngleLine& l : c->getAngleLines())
        for (double x : {l.east.x, l.east.y, l.west.x, l.west.y}) out.writeDouble(x);
    return 0;
}

StitchClientBaseAction* GenericStitchClientFactory::createAddAngleLinesAction(const StitchClientAngleLineList& lines) {
    std::vector<StitchClientPathPosition> positions;
    std::vector<int> tags;
    for (const auto& [ends, tag] : lines) {
        positions.push_back(ends.first.getPos());
        positions.push_back(ends.second.getPos());
        tags.push_back(tag);
    }
    return makeClientAction(ClientActionClass::TaggedLinesAddAction, std::move(positions), {}, std::move(tags));
}

StitchClientBase* GenericStitchClientFactory::createClient(const StitchClientPath& path) {
    (void)path;
    return new GenericStitchClient(type_);
}

// Each reader and writer is one constant object, made at its first use.
#define RASTOCK_READER(fn, client, format, version, type)             \
    StitchClientReader& fn() {                                        \
        static GenericClientReader r(#client, format, version, type); \
        return r;                                                     \
    }
#define RASTOCK_WRITER(fn, client, format, version, type)             \
    StitchClientWriter& fn() {                                        \
        static GenericClientWriter w(#client, format, version, type); \
        return w;                                                     \
    }
#define RASTOCK_MEMBER_READER(owner, fn, format, version, type) RASTOCK_READER(owner::fn, owner, format, version, type)
#define RASTOCK_MEMBER_WRITER(owner, fn, format, version, type) RASTOCK_WRITER(owner::fn, owner, format, version, type)
#include "rastock/clients.def"
