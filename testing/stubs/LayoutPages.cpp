/*
 * Builds a working page for each row of the settings page table from the layout templates alone.
 * Each template's controls are turned once into a list of fields, every field with a label of its
 * own. Pages look up their settings by these labels, and the segments made here carry settings
 * built on the same labels, which is how the two meet. On a page, bindSettings fills the values
 * that setupWindow then ties to the controls, so it has to run first. The template list, the
 * factory list and the field lists are all indexed by the row's number and must keep the same
 * order.
 */
#include "testing/stubs/LayoutPages.h"
#include "fosmere/GenericSegment.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "rastock/rastock.h"
#include "settingslayouts/LayoutTemplates.h"
#include "settingslayouts/PSAppliqueBase.h"
#include "settingslayouts/PSAutoBoringBase.h"
#include "settingslayouts/PSCarveBase.h"
#include "settingslayouts/PSCascadeFillBase.h"
#include "settingslayouts/PSChainBase.h"
#include "settingslayouts/PSChenBase.h"
#include "settingslayouts/PSChenEffectBase.h"
#include "settingslayouts/PSCmdBase.h"
#include "settingslayouts/PSComplexSequinFillBase.h"
#include "settingslayouts/PSConnectionBase.h"
#include "settingslayouts/PSControlBase.h"
#include "settingslayouts/PSCornerBase.h"
#include "settingslayouts/PSCrossBase.h"
#include "settingslayouts/PSDogstitchBase.h"
#include "settingslayouts/PSDogstitchEffectBase.h"
#include "settingslayouts/PSEStitchBase.h"
#include "settingslayouts/PSFillBase.h"
#include "settingslayouts/PSFillEffectsBase.h"
#include "settingslayouts/PSFractalFillBase.h"
#include "settingslayouts/PSGTextAuxBase.h"
#include "settingslayouts/PSGTextBase.h"
#include "settingslayouts/PSLaserBitmapCutBase.h"
#include "settingslayouts/PSLaserCutBase.h"
#include "settingslayouts/PSLaserFillRasterBase.h"
#include "settingslayouts/PSMossBase.h"
#include "settingslayouts/PSProgFillBase.h"
#include "settingslayouts/PSPullCompBase.h"
#include "settingslayouts/PSPushCompBase.h"
#include "settingslayouts/PSQCBase.h"
#include "settingslayouts/PSRhinestoneBase.h"
#include "settingslayouts/PSRhinestoneFillBase.h"
#include "settingslayouts/PSRunBase.h"
#include "settingslayouts/PSSatinEffectBase.h"
#include "settingslayouts/PSSequinBase.h"
#include "settingslayouts/PSSpiroBase.h"
#include "settingslayouts/PSSteilBase.h"
#include "settingslayouts/PSStitchBase.h"
#include "settingslayouts/PSTatamiBase.h"
#include "settingslayouts/PSUnderBase.h"
#include "settingslayouts/PSWaveBase.h"
#include <array>
#include <map>
#include <set>
#include <string>

namespace {
using P = SettingsPage;

// The template of each row's layout, in table order.
constexpr std::array<int, kSettingsPageCount> kTemplates{
    87, 89, 53,  81, 83, 64, 79, 67, 68, 54, 90, 94, 211, 212, 213, 77, 100, 56, 76, 72,
    91, 60, 214, 74, 92, 52, 93, 65, 63, 98, 61, 85, 66,  57,  215, 95, 97,  96, 99, 216,
};

// Shared by all Choice fields. layoutFieldSetting picks an entry with variant % 4, so the number
// of entries here and that divisor have to change together.
const PSettingChoices kChoices(PSettingChoices::Shape{"First|Second|Third|Fourth", "", 1, -1, "", 0, {0, 0}, 0});

// Static controls of any other kind are passed over, so they never give a field its name.
bool isCaption(const LayoutControl& c) {
    return c.bind == LayoutBind::Static &&
           (c.kind == LayoutKind::LText || c.kind == LayoutKind::RText || c.kind == LayoutKind::CText);
}

// A plain, case-sensitive search for part of a word: "Repeats" matches, "COUNT" does not. A match
// makes the edit field a plain number instead of a measure.
bool namesACount(const std::string& caption) {
    for (const char* word : {"Number", "number", "Count", "count", "Repeat", "repeat"})
        if (caption.find(word) != std::string::npos) return true;
    return false;
}

// Every row's fields with the labels they own; made once, like the settings
// library's own labels, and never changed.
struct AllFields {
    // Indexed by the row's number. The fields point to labels that the list below owns.
    std::array<std::vector<LayoutField>, kSettingsPageCount> rows;
    // Held by pointer so that a label stays at its address while the list grows.
    std::vector<std::unique_ptr<PLabel>> labels;

    AllFields() {
        // The ids run on across all rows, so no two labels share one. An int16_t leaves room for
        // 12768 of them, 20000 to 32767.
        int16_t nextId = 20000;
        for (int r = 0; r < kSettingsPageCount; ++r) {
            const LayoutTemplateData* data = nullptr;
            // A row whose template is not found keeps an empty field list, and its page then binds
            // nothing.
            for (const LayoutTemplateData& d : layoutTemplates())
                if (d.number == kTemplates[static_cast<size_t>(r)]) data = &d;
            if (data) addFields(*data, rows[static_cast<size_t>(r)], nextId);
        }
    }

    // Works in two passes: it first pairs off the include boxes, then walks the controls in
    // template order and makes one field for each edit, combo and check box. nextId is a reference
    // so that the next row carries on the numbering.
    void addFields(const LayoutTemplateData& d, std::vector<LayoutField>& out, int16_t& nextId) {
        // A push-like check box that shares its spot with another check box
        // is that box's include box.
        std::set<int> includeBoxes;
        // From a control's id to the id of its include box.
        std::map<int, int> includeOf;
        auto pushLike = [&](int id) {
            for (const LayoutControl& c : d.controls)
                if (c.id == id) return c.bind == LayoutBind::Check && (c.styles & kPushLike) != 0;
            return false;
        };
        // Exactly one of the two must be push-like. For the pair 12 and 34 with 34 push-like, 12
        // gets 34 as its include box and 34 makes no field of its own. When both or neither are
        // push-like, the pair is ignored.
        for (auto [a, b] : d.sameSpot) {
            if (pushLike(a) && !pushLike(b)) includeOf[b] = a, includeBoxes.insert(a);
            if (pushLike(b) && !pushLike(a)) includeOf[a] = b, includeBoxes.insert(b);
        }
        // A caption serves one field only. In the order edit, text, edit, the first edit takes the
        // text after it and the second is left without a caption.
        std::set<int> usedCaptions;
        const auto& cs = d.controls;
        for (size_t i = 0; i < cs.size(); ++i) {
            const LayoutControl& c = cs[i];
            if (c.kind == LayoutKind::Absent || includeBoxes.count(c.id)) continue;
            LayoutFieldKind kind;
            if (c.bind == LayoutBind::Edit)
                kind = LayoutFieldKind::Edit;
            else if (c.bind == LayoutBind::Combo)
                kind = LayoutFieldKind::Choice;
            else if (c.bind == LayoutBind::Check)
                kind = LayoutFieldKind::Check;
            else
                continue;
            // The caption is the free one right before the field, else right after it.
            const LayoutControl* caption = nullptr;
            // Neighbours are taken from the full control list, so a control that makes no field
            // still separates a text from the field beyond it.
            if (i > 0 && isCaption(cs[i - 1]) && !usedCaptions.count(cs[i - 1].id))
                caption = &cs[i - 1];
            else if (i + 1 < cs.size() && isCaption(cs[i + 1]) && !usedCaptions.count(cs[i + 1].id))
                caption = &cs[i + 1];
            if (caption) usedCaptions.insert(caption->id);
            // Without a caption the field is named after its control id, such as "#12".
            std::string name = caption ? caption->text : "#" + std::to_string(c.id);
            std::unique_ptr<PLabel> label;
            if (kind == LayoutFieldKind::Edit) {
                label = std::make_unique<PEditLabel>(nextId, name.c_str());
                // Handle type 1 marks a plain number; layoutFieldSetting checks it to decide which
                // kind of setting to make.
                if (namesACount(name)) label->setHandleType(1);
            } else {
                PLabelTraits traits;
                traits.choices = kind == LayoutFieldKind::Check ? &gNoYesData : &kChoices;
                if (kind == LayoutFieldKind::Check)
                    label = std::make_unique<PCheckLabel>(nextId, name.c_str(), traits);
                else
                    label = std::make_unique<PComboLabel>(nextId, name.c_str(), traits);
            }
            ++nextId;
            auto include = includeOf.find(c.id);
            // The pointer is taken before the label moves into the list below; the move passes on
            // ownership and leaves the label where it is. A 0 for the caption or the include box
            // means there is none.
            out.push_back(LayoutField{label.get(), kind, c.id, caption ? caption->id : 0,
                                      include == includeOf.end() ? 0 : include->second});
            labels.push_back(std::move(label));
        }
    }
};

// Made on the first call and kept until the program ends, so pages and settings can hold on to the
// labels and lists without owning them.
const AllFields& allFields() {
    static const AllFields fields;
    return fields;
}

// The stand-in page of a row over the row's layout.
template <class Layout>
class LayoutPage : public Layout {
public:
    // The layouts' constructors differ in their arguments, so whatever follows the row is passed
    // straight on. Each field gets a slot in values_, null until bindSettings finds its setting.
    template <class... Args>
    explicit LayoutPage(SettingsPage row, Args... args)
        : Layout(args...), fields_(layoutPageFields(row)), values_(fields_.size(), nullptr) {}

    // Returns 0 when at least one field has a setting in the list and 1 when none has, which is
    // also the answer for a row without fields.
    int bindSettings(const PList<PSetting*>& list) override {
        bool any = false;
        for (size_t i = 0; i < fields_.size(); ++i) {
            this->bindSetting(list, values_[i], fields_[i].label);
            any = any || values_[i];
        }
        return any ? 0 : 1;
    }

    // Runs the layout's own setup first, then ties each value to its control, caption and include
    // box, found by id. A control that is missing or of another class than the field's kind needs
    // is passed on as null.
    int setupWindow() override {
        Layout::setupWindow();
        for (size_t i = 0; i < fields_.size(); ++i) {
            const LayoutField& f = fields_[i];
            PControl* caption = control(f.caption);
            switch (f.kind) {
            case LayoutFieldKind::Edit: this->bindEdit(values_[i], control(f.control), caption); break;
            case LayoutFieldKind::Choice:
                this->bindListCombo(values_[i], dynamic_cast<PComboBox*>(control(f.control)), caption);
                break;
            case LayoutFieldKind::Check:
                this->bindCheckBox(values_[i], dynamic_cast<PCheckBox*>(control(f.control)),
                                   dynamic_cast<PCheckBox*>(control(f.includeBox)), caption);
                break;
            }
        }
        return 1;
    }

    // The label tells which setting in the list belongs to the field. The controls are not looked
    // up again here.
    void loadSettings(const PList<PSetting*>& list) override {
        for (size_t i = 0; i < fields_.size(); ++i) {
            const LayoutField& f = fields_[i];
            switch (f.kind) {
            case LayoutFieldKind::Edit: this->loadEditText(list, values_[i], f.label); break;
            case LayoutFieldKind::Choice: this->loadComboChoice(list, values_[i], f.label); break;
            case LayoutFieldKind::Check: this->loadCheckBox(list, values_[i], f.label); break;
            }
        }
    }

private:
    // The layout's control object of the id; null for 0 or an id it made none for.
    PControl* control(int id) const {
        // Without this check, a child whose own id is 0 would be taken for a missing caption or
        // include box.
        if (!id) return nullptr;
        for (PWindowObject* child : this->getChildren())
            if (auto* c = dynamic_cast<PControl*>(child); c && c->getId() == id) return c;
        return nullptr;
    }

    // Has to stay declared before values_, because the constructor sizes values_ from it and
    // members are initialised in the order of declaration.
    const std::vector<LayoutField>& fields_;
    std::vector<PSetting*> values_;
};

// The row is a template argument, so each page type gets a plain function whose address fits into
// the factory table.
template <P Row, class Layout>
PSPage* makePage(PWindowObject* parent, const SettingsPageArgs&) {
    return new LayoutPage<Layout>(Row, parent, 0);
}
// This layout's constructor also takes the run pattern, the one thing a page here uses from the
// arguments.
template <>
PSPage* makePage<P::Programmed, PSProgFillBase>(PWindowObject* parent, const SettingsPageArgs& args) {
    return new LayoutPage<PSProgFillBase>(P::Programmed, parent, args.runPattern, 0);
}
// This layout's constructor takes the parent and no further argument.
template <>
PSPage* makePage<P::LaserControl, PSControlBase>(PWindowObject* parent, const SettingsPageArgs&) {
    return new LayoutPage<PSControlBase>(P::LaserControl, parent);
}

// Must list the rows in the order of their numbers, as kTemplates does: the table is filled by
// position, so two swapped lines would give each row the other's page.
constexpr std::array<SettingsPageFactory, kSettingsPageCount> kFactories{
    makePage<P::Text, PSGTextBase>,
    makePage<P::TextEffects, PSGTextAuxBase>,
    makePage<P::ComplexFills, PSFillBase>,
    makePage<P::ComplexFillEffects, PSFillEffectsBase>,
    makePage<P::Steil, PSSteilBase>,
    makePage<P::Satin, PSTatamiBase>,
    makePage<P::SatinEffects, PSSatinEffectBase>,
    makePage<P::FurStitch, PSDogstitchBase>,
    makePage<P::FurStitchEffects, PSDogstitchEffectBase>,
    makePage<P::Run, PSRunBase>,
    makePage<P::Sequin, PSSequinBase>,
    makePage<P::SequinFill, PSComplexSequinFillBase>,
    makePage<P::Rhinestone, PSRhinestoneBase>,
    makePage<P::RhinestoneFill, PSRhinestoneFillBase>,
    makePage<P::AutoBoring, PSAutoBoringBase>,
    makePage<P::PullComp, PSPullCompBase>,
    makePage<P::PushComp, PSPushCompBase>,
    makePage<P::Underlay, PSUnderBase>,
    makePage<P::CustomCorner, PSCornerBase>,
    makePage<P::Programmed, PSProgFillBase>,
    makePage<P::Wave, PSWaveBase>,
    makePage<P::CarvedTile, PSCarveBase>,
    makePage<P::FractalFill, PSFractalFillBase>,
    makePage<P::Applique, PSAppliqueBase>,
    makePage<P::EStitch, PSEStitchBase>,
    makePage<P::Chenille, PSChenBase>,
    makePage<P::SpiroChenille, PSSpiroBase>,
    makePage<P::ChenilleEffects, PSChenEffectBase>,
    makePage<P::Moss, PSMossBase>,
    makePage<P::Chain, PSChainBase>,
    makePage<P::QualityControl, PSQCBase>,
    makePage<P::CrossStitch, PSCrossBase>,
    makePage<P::CascadeFill, PSCascadeFillBase>,
    makePage<P::Commands, PSCmdBase>,
    makePage<P::StitchSegment, PSStitchBase>,
    makePage<P::LaserCut, PSLaserCutBase>,
    makePage<P::LaserBitmap, PSLaserBitmapCutBase>,
    makePage<P::Raster, PSLaserFillRasterBase>,
    makePage<P::Connections, PSConnectionBase>,
    makePage<P::LaserControl, PSControlBase>,
};
}  // namespace

// The row is used as an index without a range check. The reference stays valid until the program
// ends.
const std::vector<LayoutField>& layoutPageFields(SettingsPage row) {
    return allFields().rows[static_cast<size_t>(row)];
}

int layoutPageTemplate(SettingsPage row) { return kTemplates[static_cast<size_t>(row)]; }

// Overwrites the maker of every row, whatever was set before, and does not keep the old ones.
void fillPageTableWithLayoutPages() {
    auto& makers = settingsPageMakers();
    for (size_t i = 0; i < makers.size(); ++i) makers[i] = SettingsPageMaker{kFactories[i], nullptr};
}

// Makes a new setting on each call, with a value that follows from variant, which should be 0 or
// more since a negative one gives negative remainders. Variant 7 gives a count of 3, a measure of
// 2.5, choice 3 and check 1. Variants 0 and 4 differ only in counts (1 and 5), and the whole
// pattern repeats after 20.
PSetting* layoutFieldSetting(const LayoutField& field, int variant) {
    switch (field.kind) {
    case LayoutFieldKind::Edit:
        if (field.label->getHandleType() == 1) return new PSetting(field.label, static_cast<double>(variant % 5 + 1));
        return new PMeasureData(field.label, 1.0 + (variant % 4) * 0.5, 0.0, 100.0);
    case LayoutFieldKind::Choice: return new PListData(field.label, &kChoices, variant % 4);
    case LayoutFieldKind::Check: return new PListData(field.label, &gNoYesData, variant % 2);
    }
    return nullptr;
}

// The rows whose fields a segment of this type carries. Commands is on all four lists, so segments
// of different types still have some labels in common, while a row such as Satin belongs to one
// type.
const std::vector<SettingsPage>& layoutPagesOf(LayoutStitchType type) {
    static const std::vector<SettingsPage> satin{P::Satin,        P::SatinEffects,   P::PullComp, P::Underlay,
                                                 P::CustomCorner, P::QualityControl, P::Commands};
    static const std::vector<SettingsPage> fill{P::ComplexFills, P::ComplexFillEffects, P::PullComp, P::Underlay,
                                                P::Commands};
    static const std::vector<SettingsPage> run{P::Run, P::QualityControl, P::Commands};
    static const std::vector<SettingsPage> laser{P::LaserCut, P::LaserControl, P::Commands};
    switch (type) {
    case LayoutStitchType::Satin: return satin;
    case LayoutStitchType::ComplexFill: return fill;
    case LayoutStitchType::Run: return run;
    case LayoutStitchType::LaserCut: return laser;
    }
    // Reached only by a value outside the enum, which is treated as a run.
    return run;
}

LayoutSegments::LayoutSegments() = default;
LayoutSegments::~LayoutSegments() {
    // The segments refer to their clients.
    segments_.clear();
    clients_.clear();
}

// Gathers one setting for each field of the type's rows, gives them to a new stitch client and
// hangs that client on a new segment. Calls with the same type but another variant give segments
// with the same labels and, for most variants, different values.
PathSeg& LayoutSegments::add(LayoutStitchType type, int variant) {
    PSetBag values;
    std::set<const PLabel*> held;
    // The set of labels lets one setting for each label into the bag, even if a row were listed
    // twice.
    for (SettingsPage row : layoutPagesOf(type))
        for (const LayoutField& f : layoutPageFields(row))
            if (held.insert(f.label).second) values.add(layoutFieldSetting(f, variant));
    auto client = std::make_unique<GenericStitchClient>(static_cast<int>(type));
    client->setSettingList(values.getSettings());
    auto segment = std::make_unique<PathSeg>();
    // The segment gets a bare pointer; clients_ keeps the client alive for it.
    segment->addStitchClient(client.get());
    clients_.push_back(std::move(client));
    segments_.push_back(std::move(segment));
    // The reference stays good when later calls grow the list, since the list holds pointers, and
    // ends with this object.
    return *segments_.back();
}

// One list is handed to the segments in the order they were added. Without segments it comes back
// empty.
PList<PSetting*> LayoutSegments::settings() const {
    PList<PSetting*> list;
    for (const auto& s : segments_) s->getAllSettingList(list);
    return list;
}
