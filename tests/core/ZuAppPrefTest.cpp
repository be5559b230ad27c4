// Preferences: values under the host's key in the user's registry, the defaults
// the getters store, unusable values, and the folders and names of the record.
#include <ZuAppPref.h>
#include <gtest/gtest.h>
#include "TestSupport.h"

#include <cstring>
#include <string>

namespace {

// Preferences and product data live under separate keys: the first is read and written by the
// getters, the second supplies the installed name and folder.
const wchar_t kPrefKey[] = L"Software\\Orvale Tests\\Prefs";
const wchar_t kProductKey[] = L"Software\\Orvale Tests\\Product";

// A value as the registry holds it, read without the class under test. A missing key or value
// leaves exists false and the bytes empty.
struct RawValue {
    bool exists = false;
    DWORD type = REG_NONE;
    std::string bytes;
};

// Mirrors how a section maps to a subkey; NULL gives the preferences key itself.
CString SubKey(const wchar_t* section) {
    CString path(kPrefKey);
    if (section) path = path + L"\\" + section;
    return path;
}

// Only opens and never creates the key, so the check does not bring about what it looks for.
bool KeyExists(const wchar_t* path) {
    HKEY key = NULL;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

// Asks for type and size first, then fetches the bytes into a buffer of that size. No rule about
// types applies, so malformed values come back as they are.
RawValue ReadRaw(const wchar_t* path, const wchar_t* name) {
    RawValue raw;
    HKEY key = NULL;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return raw;
    DWORD size = 0;
    if (RegQueryValueExW(key, name, NULL, &raw.type, NULL, &size) == ERROR_SUCCESS) {
        raw.bytes.resize(size);
        // An empty value has no first byte to point at, so NULL is passed and the call only
        // confirms that the value exists. A value of no bytes thus still counts as existing.
        raw.exists = RegQueryValueExW(key, name, NULL, &raw.type, size ? (BYTE*)&raw.bytes[0] : NULL, &size) ==
                     ERROR_SUCCESS;
        raw.bytes.resize(size);
    }
    RegCloseKey(key);
    return raw;
}

// Stores the bytes exactly as given: RegSetValueExW of this platform adds a
// missing terminator to strings, so a broken string has to go in beneath it.
void WriteRaw(const wchar_t* path, const wchar_t* name, DWORD type, const std::string& bytes) {
    // The counted string the native call expects. Both lengths are in bytes, not characters, which
    // is why the name's size is doubled below.
    struct NtUnicodeString {
        USHORT Length;
        USHORT MaximumLength;
        PWSTR Buffer;
    };
    typedef LONG(WINAPI * NtSetValueKeyFn)(HANDLE, NtUnicodeString*, ULONG, ULONG, const void*, ULONG);
    // Looked up at run time on the first call and kept for later ones. The module is loaded in
    // every Windows process, so a handle to it is enough.
    static NtSetValueKeyFn setValue =
        (NtSetValueKeyFn)(void*)GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtSetValueKey");
    ASSERT_NE(nullptr, setValue);
    HKEY key = NULL;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &key, NULL));
    // NULL becomes the empty name, which is the key's default value; the install folder is stored
    // that way.
    std::wstring valueName(name ? name : L"");
    NtUnicodeString ntName = {(USHORT)(valueName.size() * 2), (USHORT)(valueName.size() * 2), &valueName[0]};
    // The native call returns a status in which 0 means success. Exactly bytes.size() bytes are
    // written, with no terminator added.
    EXPECT_EQ(0, setValue(key, &ntName, 0, type, bytes.data(), (ULONG)bytes.size()));
    RegCloseKey(key);
    // Reading back proves that the malformed value arrived unchanged. Had something repaired it on
    // the way, the tests using it would check nothing.
    RawValue raw = ReadRaw(path, name);
    ASSERT_EQ(type, raw.type);
    ASSERT_EQ(bytes, raw.bytes);
}

// UTF-16 bytes of a text, with its terminating zero unless told otherwise.
std::string Utf16(const std::wstring& text, bool terminated = true) {
    // A wide character takes two bytes on Windows, so "abc" gives 8 bytes, or 6 without its
    // terminator.
    std::string bytes(reinterpret_cast<const char*>(text.c_str()), (text.size() + (terminated ? 1 : 0)) * 2);
    return bytes;
}

// The bytes in memory order, as REG_DWORD holds them: 5 gives 05 00 00 00.
std::string Dword(DWORD value) { return std::string(reinterpret_cast<const char*>(&value), 4); }

// Runs the tests on an object of their own with a known record, inside a registry sandbox. The
// global g_pPref stays unset unless a test registers an object itself.
class AppPref : public ::testing::Test {
protected:
    void SetUp() override {
        info[AI_PRODUCT_NAME] = L"Record Product";
        info[AI_PRODUCT_VERSION] = L"7.1.0";
        info[AI_PRODUCT_REGKEY] = kProductKey;
        info[AI_PREF_KEY] = kPrefKey;
        pref.SetAppInfo(&info);
    }
    // Some tests let the global point at an object on their stack. It is cleared so that no later
    // test follows a pointer to a dead object.
    void TearDown() override { g_pPref = NULL; }

    RegistrySandbox registry;
    _AppInfo info;
    ZuAppPref pref;
};

}  // namespace

TEST_F(AppPref, FirstReadsCreateTheKeysAndStoreTheDefaults) {
    ASSERT_FALSE(KeyExists(kPrefKey));
    // Reading is not free of side effects: the missing key is created and the default stored,
    // which the raw read below confirms.
    EXPECT_EQ(0, pref.GetInt(L"maximumed", NULL, 0));
    RawValue raw = ReadRaw(kPrefKey, L"maximumed");
    EXPECT_TRUE(raw.exists);
    EXPECT_EQ((DWORD)REG_DWORD, raw.type);
    EXPECT_EQ(Dword(0), raw.bytes);

    EXPECT_EQ(0xFFFFFFFFu, pref.GetDWord(L"updateResult", L"Vup", 0xFFFFFFFF));
    EXPECT_EQ(Dword(0xFFFFFFFF), ReadRaw(SubKey(L"Vup"), L"updateResult").bytes);

    // Without a default the answer is an empty string, and it is stored too, as a lone terminator
    // of two bytes.
    EXPECT_STREQ(L"", pref.GetString(L"language"));
    raw = ReadRaw(kPrefKey, L"language");
    EXPECT_EQ((DWORD)REG_SZ, raw.type);
    EXPECT_EQ(Utf16(L""), raw.bytes);

    // An empty section means the same as NULL, so the value is found directly under the
    // preferences key.
    EXPECT_STREQ(L"Default", pref.GetString(L"last_skin", L"", L"Default"));
    EXPECT_EQ(Utf16(L"Default"), ReadRaw(kPrefKey, L"last_skin").bytes);

    // Numbers with a fraction are kept as text with six decimals, so 1.5 is stored as "1.500000".
    EXPECT_DOUBLE_EQ(1.5, pref.GetDouble(L"ratio", NULL, 1.5));
    raw = ReadRaw(kPrefKey, L"ratio");
    EXPECT_EQ((DWORD)REG_SZ, raw.type);
    EXPECT_EQ(Utf16(L"1.500000"), raw.bytes);

    // Once stored, the value wins over a different default.
    EXPECT_EQ(0, pref.GetInt(L"maximumed", NULL, 9));
    EXPECT_STREQ(L"Default", pref.GetString(L"last_skin", NULL, L"Other"));
}

TEST_F(AppPref, WrittenValuesReadBackAtOnceThroughAnyObject) {
    EXPECT_TRUE(pref.PutInt(L"count", -5));
    // The Put calls take the section last, while the getters take it before the default.
    EXPECT_TRUE(pref.PutDWord(L"mask", 0xDEADBEEF, L"Bits"));
    EXPECT_TRUE(pref.PutString(L"window_rect", L"10,20,300,400"));
    // A NULL text is stored as an empty string rather than refused.
    EXPECT_TRUE(pref.PutString(L"nothing", NULL, L"Text"));
    EXPECT_TRUE(pref.PutDouble(L"volume", 0.25));
    const unsigned char block[3] = {1, 0, 255};
    EXPECT_TRUE(pref.PutBinary(L"blob", block, 3));

    EXPECT_EQ(Utf16(L"10,20,300,400"), ReadRaw(kPrefKey, L"window_rect").bytes);
    EXPECT_EQ(Utf16(L""), ReadRaw(SubKey(L"Text"), L"nothing").bytes);
    EXPECT_EQ(Utf16(L"0.250000"), ReadRaw(kPrefKey, L"volume").bytes);
    EXPECT_EQ((DWORD)REG_BINARY, ReadRaw(kPrefKey, L"blob").type);

    // A second object with the same record sees the values at once, so nothing waits in the first
    // object to be written later.
    ZuAppPref other;
    other.SetAppInfo(&info);
    EXPECT_EQ(-5, other.GetInt(L"count", NULL, 0));
    EXPECT_EQ(0xDEADBEEFu, other.GetDWord(L"mask", L"Bits", 0));
    EXPECT_STREQ(L"10,20,300,400", other.GetString(L"window_rect"));
    EXPECT_DOUBLE_EQ(0.25, other.GetDouble(L"volume", NULL, 1.0));
    void* data = NULL;
    ASSERT_EQ(3, other.GetBinary(L"blob", NULL, &data));
    ASSERT_NE(nullptr, data);
    EXPECT_EQ(0, memcmp(block, data, 3));
    // The block handed out by GetBinary is the caller's to give back, and it goes through this
    // call.
    other.ReleaseBinay(data);

    // A section names a subkey; an empty section is the preferences key itself.
    EXPECT_EQ(0u, other.GetDWord(L"mask", L"", 0));
    EXPECT_EQ(Dword(0), ReadRaw(kPrefKey, L"mask").bytes);
    EXPECT_EQ(Dword(0xDEADBEEF), ReadRaw(SubKey(L"Bits"), L"mask").bytes);

    // Bad arguments fail and store nothing.
    EXPECT_FALSE(pref.PutBinary(L"bad", NULL, 4));
    EXPECT_FALSE(pref.PutBinary(L"bad", block, -1));
    EXPECT_FALSE(ReadRaw(kPrefKey, L"bad").exists);
}

TEST_F(AppPref, UnusableValuesAreReplacedByTheDefault) {
    // Chooses which getter a case is read with, as a type that suits one is unusable for the
    // other.
    enum Getter { kInt, kString };
    struct Case {
        const char* what;
        Getter getter;
        DWORD type;
        std::string bytes;
    } cases[] = {
        {"REG_DWORD of 2 bytes", kInt, REG_DWORD, std::string("\x05\x00", 2)},
        {"REG_DWORD of 8 bytes", kInt, REG_DWORD, Dword(5) + Dword(0)},
        {"REG_QWORD", kInt, REG_QWORD, Dword(5) + Dword(0)},
        {"REG_SZ for an integer", kInt, REG_SZ, Utf16(L"5")},
        {"REG_BINARY for an integer", kInt, REG_BINARY, Dword(5)},
        {"REG_BINARY for a string", kString, REG_BINARY, Utf16(L"1,2,3,4")},
        {"REG_SZ of odd size", kString, REG_SZ, Utf16(L"ab") + "x"},
        {"REG_SZ without terminator", kString, REG_SZ, Utf16(L"abc", false)},
        {"REG_SZ of no bytes", kString, REG_SZ, std::string()},
        {"REG_MULTI_SZ", kString, REG_MULTI_SZ, Utf16(L"a") + Utf16(L"")},
        {"REG_DWORD for a string", kString, REG_DWORD, Dword(5)},
        {"large REG_BINARY for a string", kString, REG_BINARY, std::string(2000, 'z')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same name is used in all cases, so this also overwrites the default that the case
        // before left behind.
        WriteRaw(kPrefKey, L"value", c.type, c.bytes);
        RawValue raw;
        if (c.getter == kInt) {
            // The default 7 differs from the 5 that several cases store, so a value wrongly
            // accepted would show in the result.
            EXPECT_EQ(7, pref.GetInt(L"value", NULL, 7));
            raw = ReadRaw(kPrefKey, L"value");
            EXPECT_EQ((DWORD)REG_DWORD, raw.type);
            EXPECT_EQ(Dword(7), raw.bytes);
        } else {
            // As with integers, the stored value is replaced in both type and bytes, so the next
            // read finds a sound one.
            EXPECT_STREQ(L"def", pref.GetString(L"value", NULL, L"def"));
            raw = ReadRaw(kPrefKey, L"value");
            EXPECT_EQ((DWORD)REG_SZ, raw.type);
            EXPECT_EQ(Utf16(L"def"), raw.bytes);
        }
    }
}

TEST_F(AppPref, StringsUpTo259CharactersAreRead) {
    // With its terminator this text takes 260 characters, which is MAX_PATH; the next one is a
    // single character over.
    const std::wstring fits(259, L'a');
    const std::wstring tooLong(260, L'b');
    WriteRaw(kPrefKey, L"fits", REG_SZ, Utf16(fits));
    WriteRaw(kPrefKey, L"long", REG_SZ, Utf16(tooLong));
    WriteRaw(kPrefKey, L"expand", REG_EXPAND_SZ, Utf16(L"%TEMP%\\x"));

    EXPECT_EQ(CString(fits.c_str()), pref.GetString(L"fits", NULL, L"def"));
    // Too long to read: the default, and the value stays as it was.
    EXPECT_STREQ(L"def", pref.GetString(L"long", NULL, L"def"));
    RawValue raw = ReadRaw(kPrefKey, L"long");
    EXPECT_EQ((DWORD)REG_SZ, raw.type);
    EXPECT_EQ(Utf16(tooLong), raw.bytes);
    // The variable is returned unexpanded, and the type checked below shows that reading did not
    // rewrite the value as plain REG_SZ.
    EXPECT_STREQ(L"%TEMP%\\x", pref.GetString(L"expand", NULL, L"def"));
    EXPECT_EQ((DWORD)REG_EXPAND_SZ, ReadRaw(kPrefKey, L"expand").type);
}

TEST_F(AppPref, DoublesAreReadAsRuntimeNumbers) {
    // Leading blanks are skipped and reading stops at the first character that does not fit, so "
    // -3.75abc" gives -3.75. Text without a number gives 0.0, not the default 9.0, because the
    // string itself is usable.
    struct Case {
        const wchar_t* stored;
        double expected;
    } cases[] = {{L"2.500000", 2.5}, {L"  -3.75abc", -3.75}, {L"1e3", 1000.0}, {L"abc", 0.0}, {L"", 0.0}};
    for (const Case& c : cases) {
        WriteRaw(kPrefKey, L"d", REG_SZ, Utf16(c.stored));
        EXPECT_DOUBLE_EQ(c.expected, pref.GetDouble(L"d", NULL, 9.0)) << (const char*)CStringA(c.stored);
    }
}

TEST_F(AppPref, BinaryBlocksOfAnySizeAreRead) {
    // The sizes lie around 1024 and well above it, so a block that just fits, one that is a byte
    // too long and one several times as large are all read.
    for (int size : {1, 1023, 1024, 1025, 5000}) {
        std::string block(size, '\0');
        // The bytes run 3, 10, 17 and so on, and repeat only after 256, so a block that is cut or
        // shifted by a few bytes does not compare equal.
        for (int i = 0; i < size; ++i) block[i] = (char)(i * 7 + 3);
        WriteRaw(kPrefKey, L"blob", REG_BINARY, block);
        void* data = NULL;
        ASSERT_EQ(size, pref.GetBinary(L"blob", NULL, &data));
        ASSERT_NE(nullptr, data);
        EXPECT_EQ(block, std::string(static_cast<char*>(data), size)) << size;
        pref.ReleaseBinay(data);
    }
}

TEST_F(AppPref, BinaryWithoutUsableValueGivesNothingAndStoresNothing) {
    // Starts as a pointer that is not null, so finding null afterwards proves that the call has
    // set it.
    void* data = (void*)1;
    EXPECT_EQ(0, pref.GetBinary(L"blob", L"Blobs", &data));
    EXPECT_EQ(nullptr, data);
    EXPECT_TRUE(KeyExists(SubKey(L"Blobs")));  // the key is created, but no value
    EXPECT_FALSE(ReadRaw(SubKey(L"Blobs"), L"blob").exists);

    struct Case {
        const char* what;
        DWORD type;
        std::string bytes;
    } cases[] = {
        {"zero-length REG_BINARY", REG_BINARY, std::string()},
        {"REG_SZ", REG_SZ, Utf16(L"text")},
        {"large REG_SZ", REG_SZ, Utf16(std::wstring(3000, L'q'))},
        {"REG_DWORD", REG_DWORD, Dword(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteRaw(kPrefKey, L"blob", c.type, c.bytes);
        data = (void*)1;
        // Unlike the number and string getters, this one has no default to store, so the unusable
        // value must keep its type and bytes.
        EXPECT_EQ(0, pref.GetBinary(L"blob", NULL, &data));
        EXPECT_EQ(nullptr, data);
        RawValue raw = ReadRaw(kPrefKey, L"blob");
        EXPECT_EQ(c.type, raw.type);
        EXPECT_EQ(c.bytes, raw.bytes);
    }
    data = (void*)1;
    EXPECT_EQ(0, pref.GetBinary(L"missing", NULL, &data));
    EXPECT_EQ(nullptr, data);
    EXPECT_FALSE(ReadRaw(kPrefKey, L"missing").exists);
    // The caller may leave out the place for the pointer; the answer is then 0 as well.
    EXPECT_EQ(0, pref.GetBinary(L"blob", NULL, NULL));
    // Releasing NULL is allowed, so a caller need not test for a block first.
    pref.ReleaseBinay(NULL);
}

TEST_F(AppPref, WithoutPreferencesKeyNothingIsStored) {
    // Without a record there is no key to use: the getters answer with the default, the Put calls
    // return false, and the version and product name are empty.
    ZuAppPref empty;  // no SetAppInfo yet
    EXPECT_EQ(4, empty.GetInt(L"maximumed", NULL, 4));
    EXPECT_EQ(4u, empty.GetDWord(L"updateResult", L"Vup", 4));
    EXPECT_STREQ(L"def", empty.GetString(L"language", NULL, L"def"));
    EXPECT_DOUBLE_EQ(1.5, empty.GetDouble(L"ratio", NULL, 1.5));
    void* data = (void*)1;
    EXPECT_EQ(0, empty.GetBinary(L"blob", L"Vup", &data));
    EXPECT_EQ(nullptr, data);
    const char block[2] = {1, 2};
    EXPECT_FALSE(empty.PutInt(L"a", 1));
    EXPECT_FALSE(empty.PutDWord(L"a", 1, L"Vup"));
    EXPECT_FALSE(empty.PutString(L"a", L"x"));
    EXPECT_FALSE(empty.PutDouble(L"a", 1.0));
    EXPECT_FALSE(empty.PutBinary(L"a", block, 2));
    EXPECT_STREQ(L"", empty.GetVersion());
    EXPECT_STREQ(L"", empty.GetProductName());

    // Preset to 99 so that the zeros below must come from the query. Counting at the sandbox's
    // root would show a key made under any name, not just the expected ones.
    DWORD subkeys = 99, values = 99;
    ASSERT_EQ(ERROR_SUCCESS, RegQueryInfoKeyW(registry.Root(), NULL, NULL, NULL, &subkeys, NULL, NULL, &values, NULL,
                                              NULL, NULL, NULL));
    EXPECT_EQ(0u, subkeys);
    EXPECT_EQ(0u, values);
}

TEST_F(AppPref, AppDirIsTheFirstCurrentDirectoryWithoutTrailingSeparators) {
    wchar_t saved[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, saved);
    ScratchDir dir;
    // The trailing backslash is there on purpose: the folders built from this directory must not
    // contain it twice.
    CString prog = dir.Path() + L"\\Prog\\";
    ASSERT_TRUE(CreateDirectoryW(prog, NULL));
    ASSERT_TRUE(SetCurrentDirectoryW(prog));
    // Made and asked before the current directory changes, so that it fixes its folder on Prog.
    ZuAppPref fromProg;
    EXPECT_EQ(dir.Path() + L"\\Prog\\lang", fromProg.GetAppLangDir());

    // The drive root keeps no backslash either; the first answer stays fixed.
    ASSERT_TRUE(SetCurrentDirectoryW(L"C:\\"));
    // Takes the drive root as its folder, while the first object still answers with its own below.
    ZuAppPref fromRoot;
    EXPECT_STREQ(L"C:", fromRoot.GetAppDir());
    EXPECT_STREQ(L"C:\\skin", fromRoot.GetAppSkinDir());
    EXPECT_STREQ(L"C:\\lang", fromRoot.GetAppLangDir());
    EXPECT_STREQ(L"C:\\help", fromRoot.GetAppHelpDir());
    EXPECT_STREQ(L"C:\\profile", fromRoot.GetAppProfileDir());
    EXPECT_EQ(dir.Path() + L"\\Prog", fromProg.GetAppDir());
    // Calling this again while the current directory is the drive root must not move a folder that
    // is already fixed.
    fromProg.PutAppDir();
    EXPECT_EQ(dir.Path() + L"\\Prog", fromProg.GetAppDir());

    // The current directory belongs to the process. It is restored before the scratch folder is
    // removed, since Windows does not delete a folder that is in use as current directory.
    SetCurrentDirectoryW(saved);
}

TEST_F(AppPref, InstallDirFromTheProductKeyElseTheAppDir) {
    // The folder is the default value of this subkey, which is why it is written with a NULL name
    // below.
    const CString installKey = CString(kProductKey) + L"\\InstallPath";
    const CString appDir = pref.GetAppDir();
    ASSERT_FALSE(appDir.IsEmpty());
    // The sandbox holds no product key yet, so the application folder is the answer.
    EXPECT_EQ(appDir, pref.GetInstallDir());

    struct Case {
        const char* what;
        DWORD type;
        std::string bytes;
        CString expected;
    } cases[] = {
        {"path", REG_SZ, Utf16(L"D:\\Apps\\Product"), L"D:\\Apps\\Product"},
        {"259 characters", REG_SZ, Utf16(std::wstring(259, L'p')), CString(std::wstring(259, L'p').c_str())},
        {"260 characters", REG_SZ, Utf16(std::wstring(260, L'p')), appDir},
        {"not a string", REG_DWORD, Dword(3), appDir},
    };
    for (const Case& c : cases) {
        // A path of 259 characters is taken and one of 260 is not. An unusable value leads to the
        // application folder, never to a shortened path.
        WriteRaw(installKey, NULL, c.type, c.bytes);
        EXPECT_EQ(c.expected, pref.GetInstallDir()) << c.what;
    }
}

TEST_F(AppPref, ProductNameFromTheProductKeyElseTheRecord) {
    EXPECT_STREQ(L"Record Product", pref.GetProductName());  // no product key yet
    struct Case {
        const char* what;
        DWORD type;
        std::string bytes;
        const wchar_t* expected;
    } cases[] = {
        {"installed name", REG_SZ, Utf16(L"Installed Name"), L"Installed Name"},
        {"empty", REG_SZ, Utf16(L""), L"Record Product"},
        {"too long", REG_SZ, Utf16(std::wstring(260, L'n')), L"Record Product"},
        {"not a string", REG_BINARY, Dword(1), L"Record Product"},
    };
    for (const Case& c : cases) {
        // Each case replaces the name under the product key. Empty, overlong and non-text values
        // all fall back to the name in the record.
        WriteRaw(kProductKey, L"product_name", c.type, c.bytes);
        EXPECT_STREQ(c.expected, pref.GetProductName()) << c.what;
    }
    // Looking up the name leaves no entry among the preferences, unlike a read through the
    // ordinary getters.
    EXPECT_FALSE(ReadRaw(kPrefKey, L"product_name").exists);

    // The record of the registered object names the product.
    _AppInfo otherInfo;
    otherInfo[AI_PRODUCT_NAME] = L"Registered Product";
    // Names a key that does not exist, so the answer can only come from this record's own product
    // name.
    otherInfo[AI_PRODUCT_REGKEY] = L"Software\\Orvale Tests\\Elsewhere";
    ZuAppPref registered;
    registered.SetAppInfo(&otherInfo);
    // The question still goes to pref, but the registered object's record now answers it. TearDown
    // clears the pointer.
    g_pPref = &registered;
    EXPECT_STREQ(L"Registered Product", pref.GetProductName());
}

TEST_F(AppPref, VersionFromThePreferenceElseTheRecord) {
    EXPECT_STREQ(L"7.1.0", pref.GetVersion());  // g_pPref is null before InitOrvale
    // The first question for the version creates an entry under the preferences key, as other
    // first reads do.
    EXPECT_TRUE(ReadRaw(kPrefKey, L"version").exists);
    ASSERT_TRUE(pref.PutString(L"version", L"7.2.5"));
    EXPECT_STREQ(L"7.2.5", pref.GetVersion());

    _AppInfo otherInfo;
    otherInfo[AI_PRODUCT_VERSION] = L"9.0";
    otherInfo[AI_PREF_KEY] = L"Software\\Orvale Tests\\OtherPrefs";
    ZuAppPref registered;
    registered.SetAppInfo(&otherInfo);
    g_pPref = &registered;
    // The key of pref still holds 7.2.5, yet 9.0 is returned: once an object is registered, both
    // the preference and the record are taken from it.
    EXPECT_STREQ(L"9.0", pref.GetVersion());
    // The registered object's preference now goes before its record, the same order as without a
    // registered object.
    ASSERT_TRUE(registered.PutString(L"version", L"9.1"));
    EXPECT_STREQ(L"9.1", pref.GetVersion());
}

TEST_F(AppPref, CopiesCarryTheRecordAndTheAppDir) {
    const CString appDir = pref.GetAppDir();
    ZuAppPref copy(pref);
    ZuAppPref assigned;
    assigned = pref;
    // Changes the source after both copies were made; if they shared its record, they would show
    // the new name too.
    info[AI_PRODUCT_NAME] = L"Changed";
    pref.SetAppInfo(&info);
    for (ZuAppPref* p : {&copy, &assigned}) {
        EXPECT_STREQ(kPrefKey, p->GetAppInfo()[AI_PREF_KEY]);
        EXPECT_STREQ(L"Record Product", p->GetAppInfo()[AI_PRODUCT_NAME]);
        EXPECT_EQ(appDir, p->GetAppDir());
    }
    EXPECT_STREQ(L"Changed", pref.GetAppInfo()[AI_PRODUCT_NAME]);
    // The copies have their own records but name the same registry key, so what one writes the
    // other reads.
    EXPECT_TRUE(copy.PutInt(L"shared", 3));
    EXPECT_EQ(3, assigned.GetInt(L"shared", NULL, 0));
}
