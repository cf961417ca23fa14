#include "rastock/rastock.h"
#include "fosmere/ClientDataStream.h"
#include "rastock/ClientActions.h"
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
};

StitchClientMemento* GenericStitchClient::applyNamedAction(const NamedClientAction& a) {
    const auto& pos = a.getPositions();
    const auto& pts = a.getPoints();
    auto finite = [](const DPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); };
    switch (a.getEffect()) {
    case ClientActionEffect::Entry:
    case ClientActionEffect::Exit:
        if (pos.size() != 1 || pts.size() != 1 || !pos[0].isValid() || !finite(pts[0])) return nullptr;
        break;
    case ClientActionEffect::Inner:
        if (pts.size() != 1 || !finite(pts[0]) || innerPoints_.empty()) return nullptr;
        break;
    case ClientActionEffect::FillLine:
        if (pos.size() != 2 || !pos[0].isValid() || !pos[1].isValid()) return nullptr;
        break;
    }
    auto* m = new Memento(*this);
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
        count->count = static_cast<int>(angleLines_.size());
    else if (auto* lines = dynamic_cast<StitchClientQuery_GetAngleLines*>(&q))
        lines->lines = angleLines_;
    else if (auto* fill = dynamic_cast<StitchClientQuery_GetFillAngleLine*>(&q))
        fill->angle = fillAngle_;
    else if (auto* colours = dynamic_cast<StitchClientQuery_GetColours*>(&q))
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
        innerPoints_ != o.innerPoints_)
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
