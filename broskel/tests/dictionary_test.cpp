// The wizard's dictionary of typed answers.
#include "broskel/DeviceKinds.h"
#include "broskel/ObjectDictionary.h"
#include <gtest/gtest.h>

namespace {

// Counts its destructions, so that owning is seen.
struct CountedObject : CDWORDObject {
    explicit CountedObject(int* count) : count_(count) {}
    ~CountedObject() override { ++*count_; }
    // Points to a counter of the test's, which has to outlive the dictionary holding the object.
    int* count_;
};

TEST(ObjectDictionary, ValuesKeepTheirKindAndAreReplacedByAnotherKind) {
    CObjectDictionary d;
    EXPECT_EQ(d.SetString("PORT", "COM1"), 0);
    EXPECT_EQ(d.SetDWORD("PORT", 3), 0);
    CString text = "untouched";
    // The number has replaced the string under the same key, so asking for a string answers 13 and
    // leaves the caller's text as it was.
    EXPECT_EQ(d.GetString("PORT", text), 13);
    EXPECT_EQ(text, "untouched");
    uint32_t port = 0;
    EXPECT_EQ(d.GetDWORD("PORT", port), 0);
    EXPECT_EQ(port, 3u);
    EXPECT_EQ(d.SetString("NAME", "a"), 0);
    EXPECT_EQ(d.SetString("NAME", "b"), 0);
    // PORT and NAME: setting a key again replaces its value and adds no entry.
    EXPECT_EQ(d.GetCount(), 2);
    EXPECT_EQ(d.GetString("NAME", text), 0);
    EXPECT_EQ(text, "b");
    float f = 7;
    EXPECT_EQ(d.GetFloat("name", f), 5);  // keys are exact
    EXPECT_EQ(f, 7);
    GUID g = kDeviceKinds[8].kind, back{};
    EXPECT_EQ(d.SetGUID("DEVICETYPE", g), 0);
    EXPECT_EQ(d.GetGUID("DEVICETYPE", back), 0);
    EXPECT_TRUE(CGUIDObject(kDeviceKinds[8]).IsEqual(back));
    EXPECT_EQ(d.SetFloat("SENSORRATIO", 1.5f), 0);
    EXPECT_EQ(d.GetFloat("SENSORRATIO", f), 0);
    EXPECT_EQ(f, 1.5f);
}

TEST(ObjectDictionary, EmptyKeysAndAbsentEntries) {
    CObjectDictionary d;
    EXPECT_FALSE(d.HasKey(""));
    CDWORDObject* o = new CDWORDObject(1);
    EXPECT_EQ(d.Insert("", o), 87);  // not taken: still the caller's
    delete o;
    EXPECT_EQ(d.Insert("X", nullptr), 87);
    // Removing a key that is not there counts as success, while inserting with an empty key or a
    // null object is refused with 87.
    EXPECT_EQ(d.RemoveEntry("absent"), 0);
    EXPECT_EQ(d.Find("absent"), nullptr);
}

// The inner block ends the dictionary before the last check. A is deleted by RemoveEntry, making
// the count 1, and B by the dictionary's destructor, making it 2; a second deletion of A would
// show as 3.
TEST(ObjectDictionary, EveryValueObjectIsDeletedOnce) {
    int deleted = 0;
    {
        CObjectDictionary d;
        d.SetString("S", "text");
        d.SetFloat("F", 2.0f);
        d.SetGUID("G", GUID{});
        ASSERT_EQ(d.Insert("A", new CountedObject(&deleted)), 0);
        ASSERT_EQ(d.Insert("B", new CountedObject(&deleted)), 0);
        EXPECT_EQ(d.RemoveEntry("A"), 0);
        EXPECT_EQ(deleted, 1);
        uint32_t v = 9;
        EXPECT_EQ(d.GetDWORD("B", v), 0);  // a derived class passes the class test
    }
    EXPECT_EQ(deleted, 2);
}

}  // namespace
