// The framework's archive: the persistent-object format byte for byte, and a
// loader bounded by the bytes it is given.
#include "mfc/CArchive.h"
#include "mfc/CObArray.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// A small serialisable class: one 32-bit value and a name.
class Probe : public CObject {
    // The class can only be loaded by name because this line and IMPLEMENT_SERIAL below register
    // it together.
    DECLARE_SERIAL(Probe)
public:
    void Serialize(CArchive& ar) override {
        // Both branches must name the fields in the same order, since the archive stores no field
        // names. A record is four bytes of value, then the name with its length prefix.
        if (ar.IsStoring()) {
            ar << value << name;
        } else {
            ar >> value >> name;
        }
    }
    int32_t value = 0;
    CString name;
};
// The 1 is the schema written into each class header. A stored header with schema 2 is refused
// with badSchema in the damaged-input test.
IMPLEMENT_SERIAL(Probe, CObject, 1)

std::string bytes(std::initializer_list<int> list) {
    std::string s;
    // Bytes are appended one at a time so that zeros stay in the string; building it from a C
    // string would stop at the first one.
    for (int b : list) s += static_cast<char>(b);
    return s;
}

template <typename F>
std::string stored(F&& f) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    f(ar);
    // The archive is closed before the bytes are taken, so that nothing it may still hold back is
    // missing from the result.
    ar.Close();
    return file.written();
}

// The cause of the archive exception loading throws; 0 when none.
template <typename F>
int loadCause(const std::string& data, F&& f) {
    CMemFile file(data);
    CArchive ar(&file, CArchive::load);
    try {
        f(ar);
    } catch (CArchiveException* e) {
        // The cause is copied first because Delete frees the exception. An exception of another
        // type is not caught here and fails the calling test.
        const int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return 0;
}

TEST(Archive, CountsAndStringLengthsTakeTheirShortestForm) {
    // Lengths up to 254 take one byte. 255 takes the mark 0xFF and a 16-bit length, low byte
    // first. 0xFFFE cannot use that form, because 0xFF 0xFFFE already marks 16-bit characters, so
    // it moves on to 0xFF 0xFFFF and a 32-bit length.
    struct Case {
        size_t length;
        std::string prefix;
    } cases[] = {
        {0, bytes({0})},
        {254, bytes({0xFE})},
        {255, bytes({0xFF, 0xFF, 0x00})},
        {0xFFFD, bytes({0xFF, 0xFD, 0xFF})},
        {0xFFFE, bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
    };
    for (const Case& c : cases) {
        const CString text(std::string(c.length, 'a'));
        const std::string out = stored([&](CArchive& ar) { ar << text; });
        EXPECT_EQ(out.substr(0, c.prefix.size()), c.prefix) << c.length;
        // The total leaves no room for a terminator: 254 characters make 1 + 254 = 255 bytes.
        EXPECT_EQ(out.size(), c.prefix.size() + c.length) << c.length;
        CString back;
        EXPECT_EQ(loadCause(out, [&](CArchive& ar) { ar >> back; }), 0);
        EXPECT_EQ(back.GetLength(), static_cast<int>(c.length));
    }
    // A bare count has no character-width mark to avoid, so 0xFFFE still fits the 16-bit form.
    // Only 0xFFFF is taken, as the sign that 32 bits follow.
    EXPECT_EQ(stored([](CArchive& ar) { ar.WriteCount(0xFFFE); }), bytes({0xFE, 0xFF}));
    EXPECT_EQ(stored([](CArchive& ar) { ar.WriteCount(0xFFFF); }), bytes({0xFF, 0xFF, 0xFF, 0xFF, 0, 0}));
}

TEST(Archive, SixteenBitStringsAreReadAsUtf8) {
    // 0xFF 0xFFFE marks 16-bit characters; then the length in characters.
    const std::string data = bytes({0xFF, 0xFE, 0xFF, 3, 'A', 0, 0xE9, 0, 0xAC, 0x20});
    CString s;
    ASSERT_EQ(loadCause(data, [&](CArchive& ar) { ar >> s; }), 0);
    // Three characters become six bytes: 'A' stays one, 0x00E9 becomes C3 A9 and 0x20AC becomes E2
    // 82 AC.
    EXPECT_EQ(std::string(s.GetString()), "A\xC3\xA9\xE2\x82\xAC");
}

TEST(Archive, ObjectsCarryTheirClassOnceAndShareOneIndex) {
    Probe a, b;
    a.value = 7;
    a.name = "x";
    b.value = 9;
    const std::string out = stored([&](CArchive& ar) {
        ar.WriteObject(&a);
        ar.WriteObject(&b);
        ar.WriteObject(&a);
    });
    // A new class is introduced by 0xFFFF, its schema 1, the name's length 5 and the name without
    // a terminator, eleven bytes in all.
    const std::string header = bytes({0xFF, 0xFF, 1, 0, 5, 0}) + "Probe";
    // The offset of 6 used below skips the contents of the first object: four bytes for 7, one for
    // the name's length and one for "x".
    EXPECT_EQ(out.substr(0, header.size()), header);
    // Class 1, object 2; the second object names class 1 (0x8001) and is 3;
    // the third record refers back to object 2.
    EXPECT_EQ(out.substr(header.size() + 6, 2), bytes({0x01, 0x80}));
    // The repeated object is only its two-byte index; its fields are not stored again.
    EXPECT_EQ(out.substr(out.size() - 2), bytes({0x02, 0x00}));

    CMemFile file(out);
    CArchive ar(&file, CArchive::load);
    auto* first = static_cast<Probe*>(ar.ReadObject(RUNTIME_CLASS(Probe)));
    auto* second = static_cast<Probe*>(ar.ReadObject(RUNTIME_CLASS(Probe)));
    CObject* again = ar.ReadObject(RUNTIME_CLASS(Probe));
    EXPECT_EQ(first->value, 7);
    EXPECT_EQ(std::string(first->name.GetString()), "x");
    EXPECT_EQ(second->value, 9);
    // The same pointer must come back, so only two objects exist and each is deleted once below.
    // Deleting the third result as well would free the first object twice.
    EXPECT_EQ(again, first);
    delete first;
    delete second;
}

TEST(Archive, DamagedInputThrowsBeforeMakingAnything) {
    struct Case {
        const char* what;
        std::string data;
        int cause;
    } cases[] = {
        {"short value", bytes({1, 2}), CArchiveException::endOfFile},
        {"string longer than the file", bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}),
         CArchiveException::endOfFile},
        {"unknown class", bytes({0xFF, 0xFF, 1, 0, 3, 0}) + "Foo", CArchiveException::badClass},
        {"other schema", bytes({0xFF, 0xFF, 2, 0, 5, 0}) + "Probe", CArchiveException::badSchema},
        {"class never introduced", bytes({0x05, 0x80}), CArchiveException::badIndex},
        {"object never read", bytes({0x05, 0x00}), CArchiveException::badIndex},
        {"class name too long", bytes({0xFF, 0xFF, 1, 0, 0xFF, 0x7F}), CArchiveException::badClass},
    };
    // Two bytes are given where an int32_t needs four.
    EXPECT_EQ(loadCause(cases[0].data,
                        [](CArchive& ar) {
                            int32_t v;
                            ar >> v;
                        }),
              CArchiveException::endOfFile);
    // The prefix announces 0x7FFFFFFF characters but a single one follows, so the loader has to
    // compare the length with the bytes left instead of trusting it.
    EXPECT_EQ(loadCause(cases[1].data,
                        [](CArchive& ar) {
                            CString s;
                            ar >> s;
                        }),
              CArchiveException::endOfFile);
    // The first two cases are read as a plain value and a string above; the rest are object
    // records. The delete frees an object only if a damaged record is wrongly accepted, since a
    // throw skips it.
    for (size_t i = 2; i < sizeof cases / sizeof cases[0]; ++i)
        EXPECT_EQ(loadCause(cases[i].data, [](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(Probe)); }),
                  cases[i].cause)
            << cases[i].what;
}

TEST(Archive, AnOwnerRefusesReferencesToObjectsItAlreadyHolds) {
    Probe a;
    // The second write of the same object becomes a back reference, which ReadObject would answer
    // with the first pointer.
    const std::string out = stored([&](CArchive& ar) {
        ar.WriteObject(&a);
        ar.WriteObject(&a);
        ar.WriteObject(nullptr);
    });
    CMemFile file(out);
    CArchive ar(&file, CArchive::load);
    CObject* first = ar.ReadNewObject(RUNTIME_CLASS(Probe));
    EXPECT_NE(first, nullptr);
    try {
        // A caller that owns what it reads would delete the object twice if the reference were
        // resolved, so ReadNewObject must throw badIndex.
        ar.ReadNewObject(RUNTIME_CLASS(Probe));
        ADD_FAILURE() << "a back reference was taken";
    } catch (CArchiveException* e) {
        EXPECT_EQ(e->m_cause, CArchiveException::badIndex);
        e->Delete();
    }
    delete first;
}

}  // namespace
