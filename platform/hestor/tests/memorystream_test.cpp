// The memory stream: numbers little-endian, and every read checked against
// the bytes left: a read past the end takes nothing and fails every later
// read.
#include "hestor/MemoryStream.h"
#include <gtest/gtest.h>

TEST(MemoryStream, ReadsBackWhatWasWrittenLittleEndian) {
    MemoryStream out;
    out.writeLong(static_cast<int32_t>(0xFEEDBAAC));
    out.writeDouble(-2.5);
    out.write("xyz", 3);
    EXPECT_EQ(out.tellp(), 15u);
    EXPECT_EQ(out.getBytes().substr(0, 4), std::string("\xAC\xBA\xED\xFE", 4));
    MemoryStream in(out.data(), out.tellp());
    int32_t l = 0;
    double d = 0;
    char s[3];
    EXPECT_EQ(in.readLong(l), 0);
    EXPECT_EQ(in.readDouble(d), 0);
    EXPECT_EQ(in.read(s, 3), 0);
    EXPECT_EQ(l, static_cast<int32_t>(0xFEEDBAAC));
    EXPECT_EQ(d, -2.5);
    EXPECT_EQ(std::string(s, 3), "xyz");
    EXPECT_EQ(in.bytesLeft(), 0u);
}

TEST(MemoryStream, AReadBeyondTheBytesTakesNothingAndFailsTheRest) {
    MemoryStream in("\1\0\0\0\2\0", 6);
    int32_t a = 0, b = 9;
    EXPECT_EQ(in.readLong(a), 0);
    EXPECT_EQ(in.readLong(b), 1);
    EXPECT_EQ(b, 9);
    EXPECT_EQ(in.tellg(), 4u);
    char c;
    EXPECT_EQ(in.read(&c, 1), 1);  // failed for good
    EXPECT_TRUE(in.failed());

    // A count is refused when the bytes left cannot hold its entries.
    MemoryStream counts("\x03\0\0\0abc\x04\0\0\0abc", 14);
    int32_t n = 0;
    EXPECT_EQ(counts.readCount(n, 100, 1), 0);
    EXPECT_EQ(n, 3);
    counts.seekg(7);
    EXPECT_EQ(counts.readCount(n, 100, 1), 1);
    MemoryStream negative("\xff\xff\xff\xff", 4);
    EXPECT_EQ(negative.readCount(n, 100, 1), 1);
}
