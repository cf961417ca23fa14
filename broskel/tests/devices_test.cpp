// Device kinds and device creation: the kinds offered per platform, the
// 842-byte records built from the wizard's answers, names and their numbers.
#include "BroskelFixture.h"
#include "broskel/ComponentManager.h"
#include "broskel/ObjectDictionary.h"
#include "testing/corvane/RecordingDeviceBackEnd.h"
#include "testing/platform/TestPaths.h"
#include "win32/sysinfo.h"
#include <fstream>
#include <sstream>

namespace {

// Tests fill a dictionary as the wizard would, pass it to create and then look at the records that
// the recording back end received. The library must be started first, as the component manager
// belongs to it.
class DevicesTest : public BroskelTest {
protected:
    DevicesTest() { EXPECT_EQ(InitBroskel(), 1); }
    // Keeps the result until the manager is unlocked, so a failed creation does not leave it
    // locked for the next call.
    int create(CObjectDictionary& d) {
        IIOComponentManager m(lockComponentManager());
        int r = m.CreateDevice(&d);
        unlockComponentManager();
        return r;
    }
    // Starts from an empty map, so what is in it afterwards is what the platform is offered. The
    // rows come out in ascending order because the table, not the map, is walked.
    std::vector<int> offeredRows() {
        CDeviceTypeMap types;
        IIOComponentManager m(lockComponentManager());
        EXPECT_EQ(m.UpdateDeviceTypes(types), 0);
        unlockComponentManager();
        std::vector<int> rows;
        for (int i = 0; i < kDeviceKindCount; ++i)
            if (types.count(kDeviceKinds[i].kind)) rows.push_back(i);
        // The map holds plain pointers, and the caller deletes the objects.
        for (auto& [k, v] : types) delete v;
        return rows;
    }
    // Reads up to the first zero byte, so the text in the record must be terminated.
    static std::string text(const DeviceRecord& r, size_t at) { return reinterpret_cast<const char*>(&r[at]); }
    // Two bytes, low one first: 9600 is stored as 0x80 0x25, and 128 + 37 * 256 gives 9600 again.
    static int word(const DeviceRecord& r, size_t at) { return r[at] | r[at + 1] << 8; }

    RecordingDeviceBackEnd backEnd_;
};

// Rows 0, 5 and 9 are missing on the NT family, and row 6 is offered on neither platform.
TEST_F(DevicesTest, TheNTFamilyIsOfferedTenMachineKindsAndTheOthersThirteenBesideAFolder) {
    setNT(true);
    EXPECT_EQ(offeredRows(), (std::vector<int>{1, 2, 3, 4, 7, 8, 10, 11, 12, 13, kFolderKindRow}));
    setNT(false);
    EXPECT_EQ(offeredRows(), (std::vector<int>{0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, kFolderKindRow}));
}

TEST_F(DevicesTest, AnOlderStoredTypeIsReplacedAndANewerOneKept) {
    struct Case {
        uint16_t major, minor;
        bool replaced;
    } cases[] = {{0, 9, true}, {1, 0, false}, {2, 0, false}};
    // Version 0.9 is replaced, while 1.0 and 2.0 stay. The first two cases mark the limit: an
    // equal version is not replaced.
    for (const Case& c : cases) {
        CIODeviceType old(kDeviceKinds[8], "old", "g");
        // The version has no setter used here, so it is written through the reference. It must be
        // set before the copy that goes into the map is made.
        const_cast<std::array<uint16_t, 4>&>(old.GetVersion()) = {c.major, c.minor, 0, 0};
        CDeviceTypeMap types{{kDeviceKinds[8].kind, new CIODeviceType(old)}};
        IIOComponentManager m(lockComponentManager());
        EXPECT_EQ(m.UpdateDeviceTypes(types), 0);
        unlockComponentManager();
        // Looked up again after the update, which may have put another object in place of the one
        // made above.
        auto* now = static_cast<CIODeviceType*>(types[kDeviceKinds[8].kind]);
        EXPECT_EQ(now->GetName(), c.replaced ? "Varrowe Serial" : "old") << c.major << "." << c.minor;
        for (auto& [k, v] : types) delete v;
    }
}

TEST_F(DevicesTest, TypeInfoNamesTheKindAndItsMaker) {
    IIOComponentManager m(lockComponentManager());
    CString name, maker;
    EXPECT_EQ(m.GetDeviceTypeInfo(kDeviceKinds[12].kind, name, maker), 0);
    EXPECT_EQ(name, "Varrowe TBF (Bi-Directional Serial)");
    EXPECT_EQ(maker, "Varrowe");
    // Both texts still hold the answers of the call before, so finding them empty shows that an
    // unknown kind clears them.
    EXPECT_EQ(m.GetDeviceTypeInfo(GUID{1, 2, 3, {}}, name, maker), 1);
    EXPECT_TRUE(name.IsEmpty() && maker.IsEmpty());
    unlockComponentManager();
}

// Every kind, from one set of answers, gives its golden record.
TEST_F(DevicesTest, EachKindGivesItsGoldenRecord) {
    // Stops before the folder kind, which has no port and a test of its own.
    for (int i = 0; i < kFolderKindRow; ++i) {
        CObjectDictionary d;
        d.SetGUID("DEVICETYPE", kDeviceKinds[i].kind);
        d.SetDWORD("PORT", 3);
        d.SetString("PORTNAME", "COM3");
        d.SetDWORD("LINDRADATACOLLECTION", 0);
        d.SetDWORD("MACHINEHEADS", 6);
        if (kDeviceKinds[i].wireless) {
            d.SetDWORD("TCPMACHINE", 1);
            d.SetString("IPADDRESS", "192.168.1.37");
        }
        // A failure ends the test here: back() would otherwise give the record of an earlier kind,
        // and the indexes used after the loop need one record per kind in table order.
        ASSERT_EQ(create(d), 0) << i;
        std::ifstream golden(std::string(BROSKEL_GOLDEN_DIR) + "/device" + std::to_string(i) + ".bin",
                             std::ios::binary);
        std::stringstream bytes;
        // A golden that cannot be opened leaves the text empty, so the comparison fails rather
        // than passing unnoticed.
        bytes << golden.rdbuf();
        const DeviceRecord& r = backEnd_.records.back();
        // The size is given because the record contains zero bytes, at which a plain text would
        // end.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.data()), r.size()), bytes.str()) << "kind " << i;
    }
    // What the goldens hold, read back for two kinds.
    const DeviceRecord& serial = backEnd_.records[8];
    EXPECT_EQ(word(serial, 18), 2);     // COM3 as 2
    EXPECT_EQ(word(serial, 22), 9600);  // the kind's default speed
    EXPECT_EQ(word(serial, 24), 6);     // heads
    EXPECT_EQ(serial[26], 1);           // data collection, whatever its value
    EXPECT_EQ(text(serial, 46), "Varrowe Serial COM3");
    EXPECT_EQ(text(serial, 302), "COM3");
    EXPECT_EQ(text(serial, 558), "Varrowe");
    const DeviceRecord& parallel = backEnd_.records[0];
    EXPECT_EQ(word(parallel, 18), 3);  // a parallel port as given
    EXPECT_EQ(parallel[44], 2);
    const DeviceRecord& wireless = backEnd_.records[11];
    EXPECT_EQ(wireless[823], 1);
    // This number is in none of the answers above, unlike the address after it.
    EXPECT_EQ(word(wireless, 824), 4660);
    EXPECT_EQ(text(wireless, 826), "192.168.1.37");
}

TEST_F(DevicesTest, NamesAreNumberedPastTheExistingOnes) {
    struct Case {
        std::vector<std::string> existing;
        const char* given;  // DEVICENAME, or null
        const char* portName;
        std::string expected;
        std::string machine;
    } cases[] = {
        {{"Varrowe Serial COM1"}, nullptr, "COM1", "Varrowe Serial COM1 1", "Varrowe"},
        {{"Shop-2 head"}, "Shop-2 head", "COM1", "Shop-2 head 1", "Shop"},
        {{}, "Embroidery Room", "COM1", "Embroidery Room", "Embroider"},
        {{}, "  lead: x", "COM1", "  lead: x", "lead"},
        // A name is data, never a format.
        {{"Shop %d"}, "Shop %d", "COM1", "Shop %d 1", "Shop"},
        {{"%s%s%s", "%s%s%s 1"}, "%s%s%s", "COM1", "%s%s%s 2", "%s%s%s"},
    };
    // Offset 46 holds the full name, numbered when taken, and offset 558 a short machine name. In
    // these rows the short name skips leading blanks, ends before a blank, hyphen or colon, and
    // has nine characters at most: "Embroidery Room" gives "Embroider".
    for (const Case& c : cases) {
        backEnd_.names = c.existing;
        CObjectDictionary d;
        d.SetGUID("DEVICETYPE", kDeviceKinds[8].kind);
        d.SetDWORD("PORT", 1);
        d.SetString("PORTNAME", c.portName);
        d.SetDWORD("LINDRADATACOLLECTION", 1);
        // Without this key the name is built from the kind and the port name, as in the first row.
        if (c.given) d.SetString("DEVICENAME", c.given);
        ASSERT_EQ(create(d), 0);
        EXPECT_EQ(text(backEnd_.records.back(), 46), c.expected);
        EXPECT_EQ(text(backEnd_.records.back(), 558), c.machine);
    }
}

TEST_F(DevicesTest, BadAnswersFailBeforeARecordIsHandedOn) {
    struct Case {
        const char* what;
        uint32_t port;
        int heads;  // -1: none
        bool kind;
        int result;
    } cases[] = {{"port 0", 0, -1, true, 4},
                 {"no kind", 1, -1, false, 4},
                 {"heads 0", 1, 0, true, 4},
                 {"heads 10001", 1, 10001, true, 4},
                 {"heads 10000", 1, 10000, true, 0}};
    // Each failing row breaks one rule. Heads may be left out, but a given number must lie from 1
    // to 10000, and the last row shows that the upper limit itself is accepted.
    for (const Case& c : cases) {
        // Counted anew for each row, as the back end keeps its records through the loop.
        size_t before = backEnd_.records.size();
        CObjectDictionary d;
        if (c.kind) d.SetGUID("DEVICETYPE", kDeviceKinds[1].kind);
        d.SetDWORD("PORT", c.port);
        if (c.heads >= 0) d.SetDWORD("MACHINEHEADS", static_cast<uint32_t>(c.heads));
        EXPECT_EQ(create(d), c.result) << c.what;
        EXPECT_EQ(backEnd_.records.size(), before + (c.result == 0 ? 1 : 0)) << c.what;
    }
    CObjectDictionary unknown;
    unknown.SetGUID("DEVICETYPE", GUID{9, 9, 9, {}});
    // A kind that is given but unknown answers 1, whereas a missing one answers 4.
    EXPECT_EQ(create(unknown), 1);
}

// A folder device keeps its folder where a port keeps its name, and is
// named after the folder.
TEST_F(DevicesTest, AFolderDeviceNeedsAFolderAndNoPort) {
    // The same dictionary serves three attempts. Setting FOLDER again replaces its value, so the
    // long folder does not spoil the last one.
    CObjectDictionary d;
    d.SetGUID("DEVICETYPE", kDeviceKinds[kFolderKindRow].kind);
    EXPECT_EQ(create(d), 4) << "no folder";
    // The field runs from offset 302 to the next text at 558, which is 256 bytes. A folder of 256
    // characters leaves no room for the terminator.
    d.SetString("FOLDER", CString(std::string(256, 'a')));
    EXPECT_EQ(create(d), 4) << "a folder longer than the record holds";
    d.SetString("FOLDER", "/media/STICK");
    ASSERT_EQ(create(d), 0);
    DeviceEntry e;
    ASSERT_TRUE(readDeviceRecord(backEnd_.records.back(), e));
    // Just the last part of the path goes into the name, while the whole path is kept as the port
    // name.
    EXPECT_EQ(e.name, "USB Stick or Folder STICK");
    EXPECT_EQ(e.kindClass, kFolderKindClass);
    EXPECT_EQ(e.portName, "/media/STICK");
}

// The library's own back end keeps what it creates in the device file, and
// lists it; a file it cannot read whole is neither used nor written over.
TEST_F(DevicesTest, TheLibrarysOwnBackEndKeepsDevicesInTheDeviceFile) {
    // Null selects the library's own back end. It writes to the Devices file in the test's folder,
    // as set by the fixture.
    setDeviceBackEnd(nullptr);
    CObjectDictionary d;
    d.SetGUID("DEVICETYPE", kDeviceKinds[1].kind);
    d.SetDWORD("PORT", 1);
    d.SetString("PORTNAME", "COM1");
    EXPECT_EQ(create(d), 0);
    // The same answers again: the first device is already in the file, so this one is numbered and
    // becomes "Barudan Serial COM1 1".
    EXPECT_EQ(create(d), 0);
    CStringList names;
    ASSERT_EQ(deviceBackEnd().enumerateDeviceNames(names), 0);
    ASSERT_EQ(names.GetCount(), 2);
    EXPECT_EQ(names.GetHead(), "Barudan Serial COM1");
    EXPECT_NE(names.Find("Barudan Serial COM1 1"), nullptr);
    DeviceEntry e;
    ASSERT_TRUE(devicestore::find("Barudan Serial COM1 1", e));
    EXPECT_EQ(e.port, 1u);
    EXPECT_EQ(e.baud, 9600u);

    // A damaged file is kept as it is: nothing listed, nothing created.
    std::ofstream(file("Devices"), std::ios::app) << "Device=00\n";
    // Read inside a lambda so that the stream is closed before the next creation tries to use the
    // file.
    std::string before = [&] {
        std::ifstream in(file("Devices"));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    EXPECT_EQ(deviceBackEnd().enumerateDeviceNames(names), -1);
    // Creation has to list the existing names to number the new one, so a file that cannot be read
    // stops it, and the bytes compared below stay as they were.
    EXPECT_EQ(create(d), 4);
    std::ifstream in(file("Devices"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
    setDeviceBackEnd(&backEnd_);
}

}  // namespace
