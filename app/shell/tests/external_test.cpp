// window.external as pages reach it: names starting like "xxyyzz" read
// "Wibble", all others are unknown; the count never frees the object.
#include "shell/ImpIDispatch.h"
#include <gtest/gtest.h>
#include <string>

// Lookup goes by the first three characters: "xxyabc" passes on "xxy" while "xx" is too short.
// Full-width letters match their plain forms, yet capitals do not.
TEST(WindowExternal, NamesLikeXxyyzzReadWibbleAndOthersAreUnknown) {
    CImpIDispatch external;
    struct Case {
        const wchar_t* name;
        HRESULT result;
        DISPID id;
    } cases[] = {{L"xxyyzz", S_OK, 12345},
                 {L"xxyabc", S_OK, 12345},
                 {L"\xFF58\xFF58\xFF59", S_OK, 12345},  // full-width letters
                 {L"XXYYZZ", DISP_E_UNKNOWNNAME, -1},
                 {L"xx", DISP_E_UNKNOWNNAME, -1},
                 {L"order", DISP_E_UNKNOWNNAME, -1}};
    for (const Case& c : cases) {
        LPOLESTR names[] = {const_cast<LPOLESTR>(c.name)};
        // Starts at 0, which no case expects, so the call itself must write the id, -1 included.
        DISPID id = 0;
        EXPECT_EQ(external.GetIDsOfNames(IID_NULL, names, 1, 0, &id), c.result);
        EXPECT_EQ(id, c.id);
    }
    // Every name is answered, the unknown ones marked.
    LPOLESTR two[] = {const_cast<LPOLESTR>(L"nope"), const_cast<LPOLESTR>(L"xxy")};
    DISPID ids[2] = {0, 0};
    // One unknown name fails the whole call, but the lookup goes on: "xxy" after "nope" still gets
    // 12345.
    EXPECT_EQ(external.GetIDsOfNames(IID_NULL, two, 2, 0, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], -1);
    EXPECT_EQ(ids[1], 12345);

    VARIANT result;
    DISPPARAMS none;
    EXPECT_EQ(external.Invoke(12345, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr), S_OK);
    ASSERT_EQ(result.vt, VT_BSTR);
    EXPECT_EQ(std::wstring(result.bstrVal), L"Wibble");
    // Frees the string and leaves the variant VT_EMPTY, so the checks below would notice a string
    // written for another id or for a method call.
    VariantClear(&result);
    EXPECT_EQ(external.Invoke(7, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr), S_OK);
    EXPECT_EQ(result.vt, VT_EMPTY);
    EXPECT_EQ(external.Invoke(12345, IID_NULL, 0, DISPATCH_METHOD, &none, &result, nullptr, nullptr), S_OK);
    EXPECT_EQ(result.vt, VT_EMPTY);
}

TEST(WindowExternal, CountsButNeverFreesItself) {
    CImpIDispatch external;
    void* got = nullptr;
    EXPECT_EQ(external.QueryInterface(IID_IDispatch, &got), S_OK);
    EXPECT_EQ(got, static_cast<IDispatch*>(&external));
    IID other = IID_IDispatch;
    other.Data1 = 0x1234;
    // got still holds the object from the first query, so null afterwards shows that the refusal
    // cleared it.
    EXPECT_EQ(external.QueryInterface(other, &got), E_NOINTERFACE);
    EXPECT_EQ(got, nullptr);
    EXPECT_EQ(external.Release(), 0u);
    // The count wraps below zero; the object lives on the stack, so a Release that deleted it
    // would be fatal.
    EXPECT_EQ(external.Release(), static_cast<ULONG>(-1));  // still there
    EXPECT_EQ(external.GetTypeInfoCount(nullptr), E_NOTIMPL);
}
