// CRegKey inside a sandboxed HKEY_CURRENT_USER: string, DWORD and binary round
// trips, values of the wrong type or size, enumeration and recursive deletion.
#include "TestSupport.h"
#include <atlbase.h>
#include <gtest/gtest.h>
#include <string>

// Writes values through CRegKey, reads them back and compares the result codes along with the
// sizes returned through in/out arguments. String sizes count characters including the terminator,
// while binary and raw sizes count bytes. Each test declares its RegistrySandbox before its keys,
// so the keys' destructors close their handles before the sandbox's destructor runs. ASSERT guards
// the steps that later lines depend on, and EXPECT lets the test go on.
TEST(RegKey, StringDwordAndBinaryRoundTrips) {
    RegistrySandbox sandbox;
    CRegKey key;
    DWORD disposition = 0;
    ASSERT_EQ(ERROR_SUCCESS, key.Create(HKEY_CURRENT_USER, L"Software\\Vendor\\App", REG_NONE,
                                        REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, NULL, &disposition));
    // Another test creates the same path, so this holds only if nothing of that test's key is left
    // when this one starts.
    EXPECT_EQ((DWORD)REG_CREATED_NEW_KEY, disposition);

    EXPECT_EQ(ERROR_SUCCESS, key.SetStringValue(L"last_skin", L"Blue \u00e9t\u00e9"));
    wchar_t text[32];
    ULONG chars = 32;
    ASSERT_EQ(ERROR_SUCCESS, key.QueryStringValue(L"last_skin", text, &chars));
    EXPECT_STREQ(L"Blue \u00e9t\u00e9", text);
    // "Blue " is five characters and the accented word three, which makes 8, plus 1 for the
    // terminator.
    EXPECT_EQ(9u, chars);  // with the terminator
    DWORD type = 0;
    ULONG bytes = 0;
    // The raw query with no data buffer reports type and size only. The size is in bytes here: 9
    // characters of 2 bytes each are 18.
    ASSERT_EQ(ERROR_SUCCESS, key.QueryValue(L"last_skin", &type, NULL, &bytes));
    EXPECT_EQ((DWORD)REG_SZ, type);
    EXPECT_EQ(18u, bytes);

    // Too small a buffer tells the size needed; a null buffer asks for it.
    chars = 4;
    EXPECT_EQ(ERROR_MORE_DATA, key.QueryStringValue(L"last_skin", text, &chars));
    EXPECT_EQ(9u, chars);
    chars = 0;
    EXPECT_EQ(ERROR_SUCCESS, key.QueryStringValue(L"last_skin", NULL, &chars));
    EXPECT_EQ(9u, chars);

    // The top bit is set, so the round trip also covers values that do not fit a signed 32-bit
    // integer.
    EXPECT_EQ(ERROR_SUCCESS, key.SetDWORDValue(L"count", 0xDEADBEEF));
    DWORD value = 0;
    ASSERT_EQ(ERROR_SUCCESS, key.QueryDWORDValue(L"count", value));
    EXPECT_EQ(0xDEADBEEFu, value);

    // The leading zero would end a string at once, so the blob survives only if its length travels
    // with it.
    const BYTE blob[] = {0, 1, 2, 0xFF, 0x80};
    EXPECT_EQ(ERROR_SUCCESS, key.SetBinaryValue(L"window_rect", blob, sizeof blob));
    BYTE back[8] = {};
    bytes = sizeof back;
    ASSERT_EQ(ERROR_SUCCESS, key.QueryBinaryValue(L"window_rect", back, &bytes));
    EXPECT_EQ(sizeof blob, bytes);
    EXPECT_EQ(0, memcmp(blob, back, sizeof blob));
    // The size goes in as the capacity, 2, and comes out as the stored size, 5, even though the
    // call fails.
    bytes = 2;
    EXPECT_EQ(ERROR_MORE_DATA, key.QueryBinaryValue(L"window_rect", back, &bytes));
    EXPECT_EQ(sizeof blob, bytes);

    // The older forms read the same values.
    value = 0;
    // The variable was cleared first, so a match can only come from this call and not from the
    // earlier query.
    EXPECT_EQ(ERROR_SUCCESS, key.QueryValue(value, L"count"));
    EXPECT_EQ(0xDEADBEEFu, value);
    DWORD count = 32;
    EXPECT_EQ(ERROR_SUCCESS, key.QueryValue(text, L"last_skin", &count));
    EXPECT_STREQ(L"Blue \u00e9t\u00e9", text);

    EXPECT_EQ(ERROR_SUCCESS, key.DeleteValue(L"count"));
    // Once the value is gone, reading it and deleting it again both report that it is missing; a
    // second delete does not count as success.
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, key.QueryDWORDValue(L"count", value));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, key.DeleteValue(L"count"));
}

TEST(RegKey, ValuesOfTheWrongTypeOrSizeAreInvalidData) {
    RegistrySandbox sandbox;
    CRegKey key;
    ASSERT_EQ(ERROR_SUCCESS, key.Create(HKEY_CURRENT_USER, L"Software\\Vendor\\App"));
    const BYTE two[2] = {1, 2}, eight[8] = {1};
    // The raw SetValue stores whatever type and length it is given, which lets the test plant
    // values the typed setters would not write. A DWORD takes 4 bytes, so 2 and 8 are both wrong.
    key.SetValue(L"short", REG_DWORD, two, sizeof two);
    key.SetValue(L"long", REG_DWORD, eight, sizeof eight);
    // Three bytes are not a whole number of 2-byte characters.
    key.SetValue(L"odd", REG_SZ, "a\0b", 3);
    // Six bytes hold exactly the three letters and leave out the terminator.
    key.SetValue(L"unterminated", REG_SZ, L"abc", 6);
    key.SetStringValue(L"text", L"12");
    key.SetStringValue(L"expand", L"%TEMP%\\x", REG_EXPAND_SZ);

    // The marker 77 must outlast all three failures: a failed query leaves the caller's variable
    // alone. The text "12" is refused for its type, not parsed as a number.
    DWORD value = 77;
    EXPECT_EQ(ERROR_INVALID_DATA, key.QueryDWORDValue(L"short", value));
    EXPECT_EQ(ERROR_INVALID_DATA, key.QueryDWORDValue(L"long", value));
    EXPECT_EQ(ERROR_INVALID_DATA, key.QueryDWORDValue(L"text", value));
    EXPECT_EQ(77u, value);

    wchar_t text[16];
    ULONG chars = 16;
    EXPECT_EQ(ERROR_INVALID_DATA, key.QueryStringValue(L"odd", text, &chars));
    chars = 16;
    // Two bytes would make one whole character, so here it is the REG_DWORD type that is refused
    // and not the length.
    EXPECT_EQ(ERROR_INVALID_DATA, key.QueryStringValue(L"short", text, &chars));
    // A string stored without its terminator still comes back terminated.
    chars = 16;
    ASSERT_EQ(ERROR_SUCCESS, key.QueryStringValue(L"unterminated", text, &chars));
    EXPECT_STREQ(L"abc", text);
    EXPECT_EQ(4u, chars);
    // Three characters are stored, but the added terminator needs a fourth place, so a capacity of
    // 3 is too small and 4 is reported.
    chars = 3;
    EXPECT_EQ(ERROR_MORE_DATA, key.QueryStringValue(L"unterminated", text, &chars));
    EXPECT_EQ(4u, chars);
    chars = 16;
    ASSERT_EQ(ERROR_SUCCESS, key.QueryStringValue(L"expand", text, &chars));
    EXPECT_STREQ(L"%TEMP%\\x", text);  // not expanded

    BYTE bytes[8];
    ULONG size = sizeof bytes;
    // The string takes 6 bytes and would fit in the 8 available, so the refusal comes from its
    // type.
    EXPECT_EQ(ERROR_INVALID_DATA, key.QueryBinaryValue(L"text", bytes, &size));
    EXPECT_EQ(ERROR_INVALID_PARAMETER, key.SetStringValue(L"null", NULL));
    EXPECT_EQ(ERROR_INVALID_PARAMETER, key.QueryStringValue(L"text", text, NULL));
}

TEST(RegKey, OwnershipEnumerationAndRecursiveDeletion) {
    RegistrySandbox sandbox;
    CRegKey missing;
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, missing.Open(HKEY_CURRENT_USER, L"Software\\Nobody"));
    // A failed Open leaves the object without a handle.
    EXPECT_EQ(nullptr, (HKEY)missing);

    CRegKey root;
    ASSERT_EQ(ERROR_SUCCESS, root.Create(HKEY_CURRENT_USER, L"Software\\Tree"));
    // Create also makes the keys in between, so the first path adds three levels. The order is
    // deliberately not alphabetical, and c is named twice. Each child closes its handle at the end
    // of its pass, before the deletions below.
    for (const wchar_t* path : {L"b\\deep\\deeper", L"a", L"c\\x", L"c\\y"}) {
        CRegKey child;
        ASSERT_EQ(ERROR_SUCCESS, child.Create(root, path));
        child.SetDWORDValue(L"v", 1);
    }
    // The data comes before the value name: this stores "hello" as "greeting" in subkey a.
    EXPECT_EQ(ERROR_SUCCESS, root.SetKeyValue(L"a", L"hello", L"greeting"));

    std::wstring names;
    wchar_t name[64];
    DWORD index = 0;
    for (;;) {
        // The length goes in as the capacity and comes out as the name's length without
        // terminator, so it must be reset on each pass; left at 1 after "a", it would have no room
        // for the next name.
        DWORD length = 64;
        LONG res = root.EnumKey(index++, name, &length);
        if (res != ERROR_SUCCESS) {
            EXPECT_EQ(ERROR_NO_MORE_ITEMS, res);
            break;
        }
        EXPECT_EQ(wcslen(name), length);
        names += name;
    }
    // Only direct subkeys are listed, each once, so deep and the two keys below c do not appear.
    EXPECT_EQ(L"abc", names);

    // A key with subkeys cannot be deleted plainly, but recursively.
    EXPECT_NE(ERROR_SUCCESS, root.DeleteSubKey(L"b"));
    EXPECT_EQ(ERROR_SUCCESS, root.RecurseDeleteKey(L"b"));
    EXPECT_EQ(ERROR_SUCCESS, root.RecurseDeleteKey(L"c"));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, root.RecurseDeleteKey(L"c"));
    CRegKey check;
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, check.Open(root, L"b"));
    ASSERT_EQ(ERROR_SUCCESS, check.Open(root, L"a", KEY_READ));
    wchar_t text[16];
    ULONG chars = 16;
    EXPECT_EQ(ERROR_SUCCESS, check.QueryStringValue(L"greeting", text, &chars));
    EXPECT_STREQ(L"hello", text);

    // Copying hands the handle over; Detach gives it up without closing it.
    CRegKey moved(check);
    EXPECT_EQ(nullptr, check.m_hKey);
    ASSERT_NE(nullptr, moved.m_hKey);
    // From here the raw handle belongs to the test until Attach passes it to another object, whose
    // Close then closes it.
    HKEY raw = moved.Detach();
    EXPECT_EQ(nullptr, (HKEY)moved);
    CRegKey attached;
    attached.Attach(raw);
    chars = 16;
    EXPECT_EQ(ERROR_SUCCESS, attached.QueryStringValue(L"greeting", text, &chars));
    EXPECT_EQ(ERROR_SUCCESS, attached.Close());
    EXPECT_EQ(nullptr, attached.m_hKey);
}
