// Stands in for the forty settings pages until their page classes are built:
// in every row of the sheet's page table a page over that row's real layout.
// It binds one label per value field of the layout's template (an edit, a
// list of choices, a check box with the push-like include box that shares its
// spot), named by the caption next to the field in template order, and shows
// each in the layout's own control. The labels are the stand-in's own: the settings library holds few
// of the real pages' labels yet. Segments of a few stitch types hold a
// setting of every field of the pages their type shows.
#pragma once
#include "stitchsettings/SettingsSheet.h"
#include "tamsic/tamsic.h"
#include <memory>
#include <vector>

class GenericStitchClient;
class PathSeg;

enum class LayoutFieldKind { Edit, Choice, Check };

// One value field of a layout: its label, its control, the caption beside it
// and, for a check box, its include box (0: none).
struct LayoutField {
    const PLabel* label;
    LayoutFieldKind kind;
    int control;
    int caption;
    int includeBox;
};

// The fields of the row's page, in template order. An edit whose caption
// names a count ("Number", "Count", "Repeat") is summed over segments.
const std::vector<LayoutField>& layoutPageFields(SettingsPage row);
// The dialog template of the row's layout.
int layoutPageTemplate(SettingsPage row);
// Puts the stand-in page of every row into the sheet's page table (no
// companion links).
void fillPageTableWithLayoutPages();
// A new setting of the field, owned by the caller; segments of different
// variants hold different values: numbers, choices and Yes/No alike.
PSetting* layoutFieldSetting(const LayoutField& field, int variant);

// The stitch types of the segments, by their stitch client type.
enum class LayoutStitchType { Satin = 0, ComplexFill = 1, Run = 8, LaserCut = 24 };
// The pages whose fields a segment of the type holds, in table order.
const std::vector<SettingsPage>& layoutPagesOf(LayoutStitchType type);

// Selected segments: path segments, each with a stitch client of its type
// holding a setting of every field of the type's pages.
class LayoutSegments {
public:
    LayoutSegments();
    ~LayoutSegments();
    LayoutSegments(const LayoutSegments&) = delete;
    LayoutSegments& operator=(const LayoutSegments&) = delete;
    // A segment of the type whose values follow the variant.
    PathSeg& add(LayoutStitchType type, int variant);
    int length() const { return static_cast<int>(segments_.size()); }
    // Every setting of the segments in selection order, as the segment
    // settings command collects them (the segments keep them).
    PList<PSetting*> settings() const;

private:
    std::vector<std::unique_ptr<GenericStitchClient>> clients_;
    std::vector<std::unique_ptr<PathSeg>> segments_;
};
