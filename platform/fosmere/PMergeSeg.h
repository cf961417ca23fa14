// A merged stitch block: the stitches of a stitch file placed whole into a
// design, as one segment that moves, turns and sizes as one. It keeps the
// file it came from, the machine format it was read with and the block as
// read (first stitch at the origin), beside the placed stitches it sews.
#pragma once
#include "besko/PString.h"
#include "besko/geometry.h"
#include "firrow/StitchOptions.h"
#include "fosmere/GenericSegment.h"
#include "yarrick/PStcDesign.h"
#include <memory>

class PMergeSeg : public GenericSegment {
public:
    // The block of the file at path (the segment owns it), its centre, low
    // and high corners in design units and its identifier. The segment sews
    // nothing until the block is placed (placeBlock).
    PMergeSeg(const PString& path, std::unique_ptr<PStcDesign> block, const DPoint& centre, const DPoint& low,
              const DPoint& high, int id);
    PMergeSeg(const PMergeSeg& o);
    ~PMergeSeg() override;
    Kind getKind() const override { return MergeKind; }
    std::unique_ptr<GenericSegment> copy() const override;

    const PString& getPath() const { return path_; }
    // The block as read, to recolour before it is placed; never null.
    PStcDesign* getStcDesign() const { return block_.get(); }
    void setMachineFormat(const PString& name, const StitchOptions& options) {
        formatName_ = name;
        options_ = options;
    }
    const PString& getMachineFormatName() const { return formatName_; }
    const StitchOptions& getStitchOptions() const { return options_; }
    const DPoint& getCentre() const { return centre_; }
    // The block's box as placed, before any later transform (design units);
    // flags are kept for the callers (pass 0). Answers 0.
    int getOriginalMinMax(DPoint& min, DPoint& max, int flags) const;

    // The segment sews the block with its origin (first stitch) at the point
    // (stitch units) and takes its box there; k is stitch units per design
    // unit. 0, or 1 when a stitch would leave the 16-bit stitch range
    // (nothing changed).
    int placeBlock(long long originX, long long originY, double k);
    // A segment read back from a design file: where its block was placed,
    // its stitches given apart.
    void restorePlacement(long long originX, long long originY) {
        originX_ = originX;
        originY_ = originY;
    }
    long long getOriginX() const { return originX_; }
    long long getOriginY() const { return originY_; }

    // The first and last stitch placed (design units): 0, or 1 without
    // stitches.
    int getZExtents(DPoint& min, DPoint& max) const override;

private:
    PString path_;
    std::unique_ptr<PStcDesign> block_;
    DPoint centre_, low_, high_;
    PString formatName_;
    StitchOptions options_;
    long long originX_ = 0, originY_ = 0;
};
