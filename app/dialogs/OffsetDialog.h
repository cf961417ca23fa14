// "Offset": the options of the offset tool. The type (beside each segment,
// or enclosing it), the corner and end shapes, area offset, copy offset
// with its repeat count, node reduction and, optionally, a typed distance.
// The dialog reads and writes the tool's nine values; the offsetting is the
// tool's.
#pragma once
#include "kestrow/PControl.h"
#include "kestrow/PDialog.h"

class OffsetDialog : public PDialog {
public:
    enum : int {
        kSpecifyDistance = 3301,
        kDistanceEdit = 3302,
        kTypeGroup = 3303,
        kSideOfSegment = 3304,
        kEnclosedSegment = 3305,
        kCornerGroup = 3306,
        kCornerMiter = 3307,
        kCornerRound = 3308,
        kCornerBevel = 3309,
        kEndsGroup = 3310,
        kEndNone = 3311,
        kEndMiter = 3312,
        kEndRound = 3313,
        kEndBevel = 3314,
        kAreaOffset = 3315,
        kCopyOffset = 3316,
        kReduceNodes = 3317,
        kRepeatsEdit = 3318,
        kRepeatsLabel = 3319
    };
    static constexpr const char* kTemplate = "OFFSETDLG";

    // The parent design window's units: its horizontal ruler in millimetres
    // (metric nonzero) or inches, and its design units per tenth of a
    // millimetre.
    struct Units {
        int metric = 1;
        double unitFactor = 1.0;
    };

    // The caller's values (not owned) in this order: specify-distance flag,
    // distance (design units, positive), corner shape (0 miter, 1 bevel, 2
    // round), offset type (0 side, 1 enclosed), end shape (0 none, 1 miter, 2
    // round, 3 bevel), copy-offset, area-offset and reduce-nodes flags, and
    // the repeat count.
    OffsetDialog(PWindowObject* parent, const Units& units, int* specifyDistance, double* distance, int* cornerShape,
                 int* offsetType, int* endShape, int* copyOffset, int* areaOffset, int* reduceNodes, int* repeats,
                 PAppInterface* app = nullptr);
    ~OffsetDialog() override;
    const char* getClassName() const override { return "OffsetDialog"; }

    int setupWindow() override;
    // OK: a typed distance that is no positive finite length (within 2^30
    // design units) keeps the dialog open on the distance edit.
    void okEvent() override;
    void transfer(int direction) override;
    int processNotificationEvent(PEvent& e) override;

    // The typed distance in design units; false for text that is no
    // positive finite length or lies beyond 2^30 design units.
    static bool readDistance(const PString& text, const Units& units, double& designUnits);

private:
    bool checked(const PCheckBox* box) const;
    void enableEnds(int on);
    void enableRepeats(int on);

    Units units_;
    int* specifyDistance_;
    double* distance_;
    int* cornerShape_;
    int* offsetType_;
    int* endShape_;
    int* copyOffset_;
    int* areaOffset_;
    int* reduceNodes_;
    int* repeats_;
    PRadioButton* side_ = nullptr;
    PRadioButton* enclosed_ = nullptr;
    PRadioButton* corners_[3] = {};
    PRadioButton* ends_[4] = {};
    PCheckBox* copy_ = nullptr;
    PCheckBox* specify_ = nullptr;
    PCheckBox* area_ = nullptr;
    PCheckBox* reduce_ = nullptr;
    PEdit* distanceEdit_ = nullptr;
    PStatic* repeatsLabel_ = nullptr;
    PEdit* repeatsEdit_ = nullptr;
};
