// Names from outside content and the paths built from them.
#include "ContentPath.h"
#include <gtest/gtest.h>

// The last names only begin like a device: "con2", "COM10", "nul_English" and "Console" are
// ordinary names, so a check by prefix would be wrong.
TEST(ContentPath, PlainNames) {
    for (const wchar_t* name : {L"English", L"Deutsch", L"Espa\u00F1ol", L"pt-BR.v2", L"a b", L"con2", L"COM10",
                                L"nul_English", L"Console"})
        EXPECT_TRUE(ContentPath::IsPlainName(name)) << name;
    // A device name is refused in either case, and also when an extension or a space follows it.
    // The explicit length of 9 keeps the zero inside the string: seven letters, the zero and the
    // x.
    const CString refused[] = {L"", L"..", L".", L"a..b", L"..\\x", L"a/b", L"a\\b", L"C:x", L"x:stream",
                               L"con", L"NUL", L"COM1", L"com\u00B9", L"aux", L"PRN", L"LPT1", L"LPT0",
                               L"CONIN$", L"conout$", L"con.txt", L"nul.English", L"con ", L"NUL.", L"com1 .x",
                               L"name ", L"name.", L"tab\t", L"a*", L"a?", L"a<b", L"a|b", L"a\"b",
                               CString(L"Deutsch\0x", 9), CString(L'x', 129)};
    for (const CString& name : refused) EXPECT_FALSE(ContentPath::IsPlainName(name)) << name.GetString();
    // 128 characters is the longest name accepted, so the 129 above fail by their length alone.
    EXPECT_TRUE(ContentPath::IsPlainName(CString(L'x', 128)));
}

TEST(ContentPath, JoinStaysInsideTheFolder) {
    CString path = L"untouched";
    EXPECT_TRUE(ContentPath::Join(L"C:\\app\\Skin\\Blue", L"button.bmp", path));
    EXPECT_STREQ(L"C:\\app\\Skin\\Blue\\button.bmp", path);
    // A forward slash inside the name is accepted as a separator and copied to the result
    // unchanged.
    EXPECT_TRUE(ContentPath::Join(L"C:\\app\\Skin\\Blue", L"big/title.bmp", path));
    EXPECT_STREQ(L"C:\\app\\Skin\\Blue\\big/title.bmp", path);
    for (const wchar_t* name : {L"", L"..\\..\\secret.bmp", L"../x.bmp", L"a\\..\\..\\x", L"\\x.bmp", L"/x.bmp",
                                L"C:\\x.bmp", L"C:x.bmp", L"\\\\server\\share\\x.bmp", L"a\\\\b", L"a\\", L"con",
                                L"sub\\nul.bmp", L"x.bmp::$DATA", L"*.bmp"}) {
        // Set again for every name, so a refused call that writes to the output is noticed.
        path = L"untouched";
        EXPECT_FALSE(ContentPath::Join(L"C:\\app\\Skin\\Blue", name, path)) << name;
        EXPECT_STREQ(L"untouched", path) << name;
    }
    // The name is a good one, so the empty folder alone causes the refusal.
    EXPECT_FALSE(ContentPath::Join(L"", L"x.bmp", path));
}
