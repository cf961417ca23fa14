// Every stitch command through DST and EXP: each is written in its one form,
// trims survive as the machine format says, a command a format has no code
// for never becomes a needle-down stitch, and what the readers find in other
// writers' files (DST sequin records, unknown EXP codes, runs of jumps that
// make a trim) reads as what a machine would do.
#include "firrow/StitchFile.h"
#include <gtest/gtest.h>
#include <random>

namespace {

using Bytes = std::vector<uint8_t>;

// ---- a DST reader of its own, from the record layout alone ----
// Byte 0 holds y+1 y-1 y+9 y-9 x-9 x+9 x-1 x+1 (bit 7 to bit 0), byte 1 the
// same for 3 and 27, byte 2 jump, colour change, y+81 y-81 x-81 x+81 and two
// set bits; byte 2 of 0xF3 ends the file.
enum class Kind { Stitch, Jump, Stop, Sequin };
struct Record {
    int dx, dy;
    Kind kind;
};

std::vector<Record> decodeDSTRecords(const Bytes& file) {
    auto bit = [](uint8_t b, int n) { return (b >> n) & 1; };
    std::vector<Record> out;
    for (size_t at = 512; at + 3 <= file.size() && file[at + 2] != 0xF3; at += 3) {
        const uint8_t b0 = file[at], b1 = file[at + 1], b2 = file[at + 2];
        Record r{};
        r.dx = bit(b0, 0) - bit(b0, 1) + 9 * (bit(b0, 2) - bit(b0, 3)) + 3 * (bit(b1, 0) - bit(b1, 1)) +
               27 * (bit(b1, 2) - bit(b1, 3)) + 81 * (bit(b2, 2) - bit(b2, 3));
        r.dy = bit(b0, 7) - bit(b0, 6) + 9 * (bit(b0, 5) - bit(b0, 4)) + 3 * (bit(b1, 7) - bit(b1, 6)) +
               27 * (bit(b1, 5) - bit(b1, 4)) + 81 * (bit(b2, 5) - bit(b2, 4));
        r.kind = bit(b2, 7) && bit(b2, 6) ? Kind::Stop
                 : bit(b2, 7)             ? Kind::Jump
                 : bit(b2, 6)             ? Kind::Sequin
                                          : Kind::Stitch;
        out.push_back(r);
    }
    return out;
}

// The runs of jump records that end where they began: their lengths.
std::vector<int> closedJumpRuns(const std::vector<Record>& records) {
    std::vector<int> runs;
    size_t i = 0;
    while (i < records.size()) {
        if (records[i].kind != Kind::Jump) {
            ++i;
            continue;
        }
        size_t j = i;
        int x = 0, y = 0;
        while (j < records.size() && records[j].kind == Kind::Jump) {
            x += records[j].dx;
            y += records[j].dy;
            ++j;
            if (x == 0 && y == 0) {
                runs.push_back(int(j - i));
                break;
            }
        }
        i = j;
    }
    return runs;
}

// A DST file of those records, after a header that counts them.
Bytes dstFile(const std::vector<Bytes>& records) {
    Bytes b(512, ' ');
    const std::string head = "LA:t\rST:" + std::to_string(records.size()) + "\rCO:  0\r\x1a";
    std::copy(head.begin(), head.end(), b.begin());
    for (const Bytes& r : records) b.insert(b.end(), r.begin(), r.end());
    b.insert(b.end(), {0x00, 0x00, 0xF3});
    return b;
}

StitchOptions trimsAsJumps(int jumps) {
    StitchOptions o;
    o.setTrimsAsJumps(1);
    o.setJumpsPerTrim(static_cast<short>(jumps));
    return o;
}

Bytes stitchcommandsWrite(int format, const std::vector<PStitch>& stitches,
                          const StitchOptions& machine = StitchOptions()) {
    PStitchFileData d;
    d.label = "t";
    d.stitches = stitches;
    return format == PDFF_DST ? PStitchFile::writeDST(d, machine) : PStitchFile::writeEXP(d, machine);
}

PStitchFileData stitchcommandsRead(int format, const Bytes& bytes, const StitchOptions& machine = StitchOptions()) {
    PStitchFileData d;
    const int r =
        format == PDFF_DST ? PStitchFile::readDST(bytes, d, machine) : PStitchFile::readEXP(bytes, d, machine);
    EXPECT_EQ(r, PStitchFile::Ok);
    return d;
}

TEST(StitchCommands, TrimsSavedAsDSTAreRunsOfJumpsOutAndBackThatReadBackAsTrims) {
    const std::vector<PStitch> design = {PStitch(0, 0),
                                         PStitch(10, 0),
                                         PStitch(20, 0),
                                         PStitch(20, 0, PSF_Trim),
                                         PStitch(120, 50, PSF_Jump),
                                         PStitch(130, 60),
                                         PStitch(130, 60, PSF_Trim),
                                         PStitch(130, 60, PSF_ColorChange, 1),
                                         PStitch(140, 40, PSF_Normal, 1),
                                         PStitch(140, 40, PSF_Trim, 1)};
    for (int jumps : {0, 2, 3, 7}) {
        SCOPED_TRACE(jumps);
        const StitchOptions machine = jumps ? trimsAsJumps(jumps) : StitchOptions();
        const int expectedRun = jumps ? jumps : PStitchFile::kDefaultJumpsPerTrim;
        EXPECT_EQ(PStitchFile::jumpsPerTrim(PDFF_DST, machine), expectedRun);
        const Bytes file = stitchcommandsWrite(PDFF_DST, design, machine);
        // Seen by a reader that knows only the record layout: each trim is
        // one run of the format's length, every record of it a real move
        // (machines skip jumps of no length), and the needle goes down
        // only for the stitches.
        const std::vector<Record> records = decodeDSTRecords(file);
        EXPECT_EQ(closedJumpRuns(records), std::vector<int>(3, expectedRun));
        int down = 0;
        for (const Record& r : records) {
            if (r.kind == Kind::Jump) {
                EXPECT_TRUE(r.dx || r.dy);
            }
            down += r.kind == Kind::Stitch;
        }
        EXPECT_EQ(down, 5);
        // The codec reads its trims back: the design, stitch for stitch.
        EXPECT_EQ(stitchcommandsRead(PDFF_DST, file, machine).stitches, design);
    }
}

TEST(StitchCommands, CommandsWithoutACodeAreNeverNeedleDownStitches) {
    // A frame-out far from the design, a needle-up, a borer and a laser
    // command: the frame goes there with the needle up, and a command that
    // stays where the needle is leaves nothing in the file.
    for (int format : {PDFF_DST, PDFF_EXP}) {
        SCOPED_TRACE(format);
        for (uint8_t flag : {PSF_FrameOut, PSF_NeedleUp, PSF_BorerOn, PSF_LaserOff, PSF_EndRewind, PSF_DropSequin}) {
            SCOPED_TRACE(int(flag));
            const std::vector<PStitch> design = {PStitch(0, 0), PStitch(10, 10), PStitch(500, 300, flag),
                                                 PStitch(500, 300, flag), PStitch(20, 20)};
            const PStitchFileData back = stitchcommandsRead(format, stitchcommandsWrite(format, design));
            for (const PStitch& s : back.stitches)
                if (s.x >= 30 || s.y >= 30) {
                    EXPECT_EQ(s.flags, PSF_Jump) << s.x << "," << s.y;
                }
            EXPECT_EQ(back.stitches.back(), PStitch(20, 20));
            if (format == PDFF_DST) {
                int down = 0;
                for (const Record& r : decodeDSTRecords(stitchcommandsWrite(format, design)))
                    down += r.kind == Kind::Stitch;
                EXPECT_EQ(down, 3);
            }
        }
    }
}

TEST(StitchCommands, DSTSequinRecordsReadAsSequinStartAndEnd) {
    // Records of byte 2 0x43 switch sequin mode on and off: laid out by hand.
    const std::vector<Bytes> records = {
        {0x01, 0x00, 0x03},  // (+1, 0)
        {0x00, 0x00, 0x43},  // sequin on
        {0x01, 0x00, 0x03},  // (+2, 0)
        {0x80, 0x00, 0x43},  // sequin off at (2, 1)
    };
    const Bytes b = dstFile(records);
    const PStitchFileData d = stitchcommandsRead(PDFF_DST, b);
    const std::vector<PStitch> expected = {PStitch(1, 0), PStitch(1, 0, PSF_SequinStart), PStitch(2, 0),
                                           PStitch(2, 1, PSF_SequinEnd)};
    EXPECT_EQ(d.stitches, expected);
    const Bytes written = PStitchFile::writeDST(d);
    EXPECT_EQ(Bytes(written.begin() + 512, written.end()), Bytes(b.begin() + 512, b.end()));
}

TEST(StitchCommands, UnknownEXPCodesAreNeedleUpMovesAndCounted) {
    const Bytes b = {0x0A, 0x00, 0x80, 0x06, 0x05, 0x05, 0x80, 0x40, 0x00, 0xFB, 0x01, 0x01};
    const PStitchFileData d = stitchcommandsRead(PDFF_EXP, b);
    const std::vector<PStitch> expected = {PStitch(10, 0), PStitch(15, 5, PSF_Jump), PStitch(15, 0, PSF_Jump),
                                           PStitch(16, 1)};
    EXPECT_EQ(d.stitches, expected);
    EXPECT_EQ(d.unknownCommands, 2);
}

TEST(StitchCommands, OtherWritersRunsOfJumpsReadAsOneTrim) {
    // Jumps of no length after a stitch: five where the machine counts three
    // are one trim (what a machine that counts them does); two are jumps.
    const Bytes stitch = {0x01, 0x00, 0x03}, still = {0x00, 0x00, 0x83};
    auto file = [&](int stills) {
        std::vector<Bytes> records(1, stitch);
        records.insert(records.end(), size_t(stills), still);
        records.push_back(stitch);
        return dstFile(records);
    };
    EXPECT_EQ(stitchcommandsRead(PDFF_DST, file(5)).stitches,
              (std::vector<PStitch>{PStitch(1, 0), PStitch(1, 0, PSF_Trim), PStitch(2, 0)}));
    EXPECT_EQ(stitchcommandsRead(PDFF_DST, file(2)).stitches,
              (std::vector<PStitch>{PStitch(1, 0), PStitch(1, 0, PSF_Jump), PStitch(1, 0, PSF_Jump), PStitch(2, 0)}));
}

// ---- the seeded property ----

// What a reader gives back for a design, by the table: each stitch in its
// written form's reading, the thread counted from the colour changes.
std::vector<PStitch> throughTheTable(const std::vector<PStitch>& design, int format) {
    std::vector<PStitch> out;
    int x = 0, y = 0, colour = 0;
    bool sequin = false;
    for (const PStitch& s : design) {
        const bool moved = s.x != x || s.y != y;
        PStitchForm form = PStitchFile::writtenForm(s.flags, format);
        if (form == PStitchForm::SequinMode && (s.flags == PSF_SequinStart) == sequin) form = PStitchForm::Move;
        auto put = [&](uint8_t flag) { out.push_back(PStitch(s.x, s.y, flag, static_cast<uint8_t>(colour))); };
        switch (form) {
        case PStitchForm::Stitch: put(PSF_Normal); break;
        case PStitchForm::Jump: put(PSF_Jump); break;
        case PStitchForm::Move:
            if (moved) put(PSF_Jump);
            break;
        case PStitchForm::Trim:
            if (moved) put(PSF_Jump);
            put(PSF_Trim);
            break;
        case PStitchForm::Stop:
            ++colour;
            put(PSF_ColorChange);
            break;
        case PStitchForm::SequinMode:
            put(sequin ? PSF_SequinEnd : PSF_SequinStart);
            sequin = !sequin;
            break;
        }
        x = s.x;
        y = s.y;
    }
    return out;
}

// A random design of n stitches with commands from 'flags', every move
// within one record. A run of jumps that the format's trim would take for a
// trim (trimJumps of them ending where they began) is the format's own
// meaning, not a fault: such designs are not made.
// With trimsInPlace a trim is where the stitch before it is (a trim code
// carries no move, so one that moves reads back as a jump and the trim).
std::vector<PStitch> randomDesign(std::mt19937& rng, int n, const std::vector<uint8_t>& flags, int format,
                                  int trimJumps, bool trimsInPlace) {
    std::vector<PStitch> d;
    std::vector<std::pair<int, int>> run;  // needle-up moves since the last other record
    int x = 0, y = 0, colour = 0;
    bool sequin = false;
    std::uniform_int_distribution<int> move(-121, 121), small(-6, 6), pick(0, int(flags.size()) - 1), coin(0, 3);
    while (int(d.size()) < n) {
        const uint8_t flag = flags[size_t(pick(rng))];
        int dx = coin(rng) == 0 ? move(rng) : small(rng), dy = coin(rng) == 0 ? move(rng) : small(rng);
        if (coin(rng) == 0) dx = dy = 0;
        if (std::abs(x + dx) > 20000) dx = -dx;
        if (std::abs(y + dy) > 20000) dy = -dy;
        PStitchForm form = PStitchFile::writtenForm(flag, format);
        if (form == PStitchForm::SequinMode && (flag == PSF_SequinStart) == sequin) form = PStitchForm::Move;
        if (form == PStitchForm::Trim && trimsInPlace) dx = dy = 0;
        const bool moved = dx || dy;
        // A jump of no length is one only machines that count them see.
        if (form == PStitchForm::Jump && !moved) continue;
        std::vector<std::pair<int, int>> ups = run;
        const bool needleUp = form == PStitchForm::Jump || form == PStitchForm::Move || form == PStitchForm::Trim;
        if (needleUp && moved) ups.push_back({dx, dy});
        if (trimJumps && ups.size() > run.size()) {
            int sx = 0, sy = 0;
            const int k = int(ups.size());
            for (int i = k - 1; i >= 0 && i >= k - trimJumps; --i) {
                sx += ups[size_t(i)].first;
                sy += ups[size_t(i)].second;
            }
            if (k >= trimJumps && sx == 0 && sy == 0) continue;
        }
        x += dx;
        y += dy;
        if (form == PStitchForm::Stop) ++colour;
        if (form == PStitchForm::SequinMode) sequin = !sequin;
        d.push_back(PStitch(static_cast<int16_t>(x), static_cast<int16_t>(y), flag, static_cast<uint8_t>(colour)));
        if (form == PStitchForm::Trim || !needleUp)
            run.clear();
        else
            run = ups;
    }
    return d;
}

TEST(StitchCommands, RandomDesignsOfEveryCommandReadBackAsTheTableSays) {
    std::vector<uint8_t> every;
    for (int f = 0; f <= PSF_LaserOff; ++f) every.push_back(static_cast<uint8_t>(f));
    every.insert(every.end(), {PSF_FirstChenille, PSF_LastChenille, 30, PSF_LastCommand});
    const std::vector<uint8_t> plain = {PSF_Normal, PSF_Normal, PSF_Normal, PSF_Jump, PSF_Trim, PSF_ColorChange};
    struct Format {
        int format;
        StitchOptions machine;
    };
    const Format formats[] = {{PDFF_DST, StitchOptions()},
                              {PDFF_DST, trimsAsJumps(2)},
                              {PDFF_DST, trimsAsJumps(8)},
                              {PDFF_EXP, StitchOptions()},
                              {PDFF_EXP, trimsAsJumps(4)}};
    for (uint32_t seed = 1; seed <= 40; ++seed)
        for (const Format& f : formats) {
            SCOPED_TRACE(testing::Message()
                         << "seed " << seed << " format " << f.format << " jumps " << f.machine.getJumpsPerTrim());
            std::mt19937 rng(seed);
            const int trimJumps = PStitchFile::jumpsPerTrim(f.format, f.machine);
            // Every command: what the table says each reads back as.
            const std::vector<PStitch> design = randomDesign(rng, 400, every, f.format, trimJumps, false);
            EXPECT_EQ(
                stitchcommandsRead(f.format, stitchcommandsWrite(f.format, design, f.machine), f.machine).stitches,
                throughTheTable(design, f.format));
            // The commands both formats carry: the design itself.
            const std::vector<PStitch> kept = randomDesign(rng, 400, plain, f.format, trimJumps, true);
            EXPECT_EQ(stitchcommandsRead(f.format, stitchcommandsWrite(f.format, kept, f.machine), f.machine).stitches,
                      kept);
        }
}

TEST(StitchCommands, TheTableGivesEveryCommandOneForm) {
    // The commands a lock-stitch machine sews are stitches; the stops are
    // stops; nothing else puts the needle down.
    for (int format : {PDFF_DST, PDFF_EXP})
        for (int flag = 0; flag <= PSF_LastCommand + 1; ++flag) {
            SCOPED_TRACE(testing::Message() << format << " " << flag);
            const PStitchForm form = PStitchFile::writtenForm(flag, format);
            const bool sewn = flag == PSF_Normal || flag == PSF_Slow || flag == PSF_Fast || flag == PSF_Chain ||
                              flag == PSF_Moss || (flag >= PSF_FirstChenille && flag <= PSF_LastChenille);
            EXPECT_EQ(form == PStitchForm::Stitch, sewn);
            const bool stop =
                flag == PSF_ColorChange || flag == PSF_Stop || flag == PSF_TwoStop || flag == PSF_ThreeStop;
            EXPECT_EQ(form == PStitchForm::Stop, stop);
            const bool trim = flag == PSF_Trim || flag == PSF_UpperTrim || flag == PSF_TrimJumps;
            EXPECT_EQ(form == PStitchForm::Trim, trim);
            const bool sequin = format == PDFF_DST && (flag == PSF_SequinStart || flag == PSF_SequinEnd);
            EXPECT_EQ(form == PStitchForm::SequinMode, sequin);
        }
}

}  // namespace
