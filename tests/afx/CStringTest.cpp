// CString and CStringA: formatting on the C runtime's formatter, searching,
// trimming, replacing, case, buffers and resource strings.
#include <afx.h>
#include <gtest/gtest.h>
#include "TestSupport.h"

// Runs the two string classes against the C runtime, locale, module resources and BSTRs, mostly
// comparing text after each call. Several tests carry one string through successive calls, so an
// expectation depends on the steps above it and reordering them changes the result. The sharing
// and locking tests also compare GetString() pointers: equal pointers mean one buffer, different
// pointers mean separate ones.
TEST(CString, FormatUsesWideStringsAndRuntimeRounding) {
    CString s;
    // 2.675 has no exact binary form; the stored double is slightly smaller, so %.2f yields 2.67
    // and not 2.68.
    s.Format(L"%s=%d %f %.2f %04X %08x", L"key", -7, 1.5, 2.675, 0x1F4u, 0xABCu);
    EXPECT_STREQ(L"key=-7 1.500000 2.67 01F4 00000abc", s);
    s.AppendFormat(L"|%c%%", L'x');
    EXPECT_STREQ(L"key=-7 1.500000 2.67 01F4 00000abc|x%", s);
    CStringA a;
    a.Format("%s-%d", "narrow", 3);
    EXPECT_STREQ("narrow-3", a);
    s.Format(L"%s", L"");
    EXPECT_TRUE(s.IsEmpty());
}

TEST(CString, FormatLongOutput) {
    std::wstring big(5000, L'q');
    CString s;
    s.Format(L"<%s>", big.c_str());
    EXPECT_EQ(5002, s.GetLength());
    EXPECT_EQ(L'>', s[5001]);
}

TEST(CString, FindAndExtract) {
    CString s(L"C:\\Prog\\lang\\English.lang");
    EXPECT_EQ(2, s.Find(L'\\'));
    EXPECT_EQ(7, s.Find(L'\\', 3));
    EXPECT_EQ(12, s.ReverseFind(L'\\'));
    EXPECT_EQ(20, s.Find(L".lang"));
    EXPECT_EQ(-1, s.Find(L"missing"));
    // A start index past the end (100 in a string of 25) reports no match.
    EXPECT_EQ(-1, s.Find(L'x', 100));
    EXPECT_STREQ(L"English.lang", s.Mid(s.ReverseFind(L'\\') + 1));
    EXPECT_STREQ(L"C:", s.Left(2));
    EXPECT_STREQ(L"lang", s.Right(4));
    EXPECT_STREQ(L"", s.Mid(100));
    EXPECT_STREQ(L"lang", s.Mid(8, 4));
    EXPECT_STREQ(L"C:\\Prog\\lang\\English.lang", s.Left(1000));
    // A negative count acts as zero, just as counts beyond the end are clipped to the text.
    EXPECT_STREQ(L"", s.Right(-3));
}

TEST(CString, TrimReplaceRemove) {
    CString s(L" \t value \r\n");
    s.Trim();
    EXPECT_STREQ(L"value", s);
    CString t(L"//path//");
    t.TrimRight(L'/');
    EXPECT_STREQ(L"//path", t);
    t.TrimLeft(L"/");
    EXPECT_STREQ(L"path", t);
    CString r(L"a\\tb\\tc");
    EXPECT_EQ(2, r.Replace(L"\\t", L"\t"));
    EXPECT_STREQ(L"a\tb\tc", r);
    // An empty search text matches nowhere, so the count is 0 and the tabs remain for Remove.
    EXPECT_EQ(0, r.Replace(L"", L"x"));
    EXPECT_EQ(2, r.Remove(L'\t'));
    EXPECT_STREQ(L"abc", r);
    CString grow(L"aaa");
    // Inserted text isn't searched again: three matches in "aaa" give six letters, even though the
    // replacement contains the pattern.
    EXPECT_EQ(3, grow.Replace(L"a", L"aa"));
    EXPECT_STREQ(L"aaaaaa", grow);
}

TEST(CString, CaseFollowsTheRuntimeLocale) {
    CString s(L"Deutsch \u00C4pfel");
    s.MakeUpper();
    EXPECT_STREQ(L"DEUTSCH \u00C4PFEL", s);
    s.MakeLower();
    EXPECT_STREQ(L"deutsch \u00C4pfel", s) << "the C locale changes only ASCII letters";
    _wsetlocale(LC_ALL, L"German");
    s.MakeLower();
    // The locale outlives this test, so C is restored before anything else runs.
    _wsetlocale(LC_ALL, L"C");
    EXPECT_STREQ(L"deutsch \u00E4pfel", s);
}

TEST(CString, Comparison) {
    EXPECT_EQ(0, CString(L"English").CompareNoCase(L"ENGLISH"));
    // Case-sensitive order goes by code value: 'E' (0x45) sorts before 'e' (0x65).
    EXPECT_LT(CString(L"English").Compare(L"english"), 0);
    EXPECT_NE(0, CString(L"Engl").CompareNoCase(L"English"));
}

TEST(CString, BufferAccess) {
    CString s;
    wchar_t* p = s.GetBuffer(260);
    wcscpy(p, L"C:\\Prog\\");
    // Writing through the pointer doesn't update the stored length; ReleaseBuffer without an
    // argument measures up to the terminator, here 8.
    s.ReleaseBuffer();
    EXPECT_EQ(8, s.GetLength());
    p = s.GetBuffer(0);
    p[2] = L'/';
    // An explicit length cuts the text there: "C:/Prog\" becomes "C:/".
    s.ReleaseBuffer(3);
    EXPECT_STREQ(L"C:/", s);
}

TEST(CString, ConvertsBetweenWidths) {
    CStringA a("plain text");
    CString w(a);
    EXPECT_STREQ(L"plain text", w);
    CStringA back(w);
    EXPECT_STREQ("plain text", back);
}

TEST(CString, LoadStringSearchesHostThenLibraries) {
    CString s;
    EXPECT_TRUE(s.LoadString(100));
    EXPECT_STREQ(L"host string 100", s);
    // A failed load also clears the text left by the successful one.
    EXPECT_FALSE(s.LoadString(4711));
    EXPECT_TRUE(s.IsEmpty());
}

TEST(CString, Tokenize) {
    CString s(L"#File#Edit##View#");
    // The position carries the scan between calls. Adjacent separators produce no empty token, so
    // "##" leads straight to View, and running out sets it to -1.
    int pos = 0;
    EXPECT_STREQ(L"File", s.Tokenize(L"#", pos));
    EXPECT_STREQ(L"Edit", s.Tokenize(L"#", pos));
    EXPECT_STREQ(L"View", s.Tokenize(L"#", pos));
    EXPECT_STREQ(L"", s.Tokenize(L"#", pos));
    EXPECT_EQ(-1, pos);
}

TEST(CString, CopiesShareUntilOneChanges) {
    CString original(L"Shared Text");
    struct Case {
        const char* change;
        void (*apply)(CString&);
        const wchar_t* expected;
    } cases[] = {
        {"SetAt", [](CString& s) { s.SetAt(0, L'X'); }, L"Xhared Text"},
        {"MakeUpper", [](CString& s) { s.MakeUpper(); }, L"SHARED TEXT"},
        {"GetBuffer", [](CString& s) { s.GetBuffer(0)[1] = L'!'; s.ReleaseBuffer(); }, L"S!ared Text"},
        {"append", [](CString& s) { s += L"!"; }, L"Shared Text!"},
        {"Replace", [](CString& s) { s.Replace(L'e', L'3'); }, L"Shar3d T3xt"},
        {"TrimRight", [](CString& s) { s.TrimRight(L"xt"); }, L"Shared Te"},
        {"Format", [](CString& s) { s.Format(L"%d", 7); }, L"7"},
        {"Empty", [](CString& s) { s.Empty(); }, L""},
    };
    // The original serves all the cases, so a change leaking through a shared buffer would also
    // spoil later rows. Each operation must give the copy its own buffer before writing.
    for (const Case& c : cases) {
        CString copy(original);
        CString assigned;
        assigned = original;
        EXPECT_EQ(original.GetString(), copy.GetString()) << "copies share one buffer";
        c.apply(copy);
        EXPECT_STREQ(c.expected, copy) << c.change;
        EXPECT_STREQ(L"Shared Text", original) << c.change;
        EXPECT_STREQ(L"Shared Text", assigned) << c.change;
    }
}

TEST(CString, OperandsInsideTheStringItself) {
    CString s(L"ab");
    s += s;
    EXPECT_STREQ(L"abab", s);
    // The source lies in the buffer being extended: two characters from index 1 of "abab" are
    // "ba", giving "ababba".
    s.Append(s.GetString() + 1, 2);
    EXPECT_STREQ(L"ababba", s);
    // The arguments point at the old text, which must stay readable until formatting is finished.
    s.Format(L"<%s|%s>", s.GetString(), s.GetString());
    EXPECT_STREQ(L"<ababba|ababba>", s);
    // Source and destination overlap here; the assignment drops the leading '<'.
    s = s.GetString() + 1;
    EXPECT_STREQ(L"ababba|ababba>", s);
    s.AppendFormat(L"%s", s.GetString());
    EXPECT_STREQ(L"ababba|ababba>ababba|ababba>", s);
    CString grow;
    for (int i = 0; i < 1000; ++i) grow += L'x';
    EXPECT_EQ(1000, grow.GetLength());
    EXPECT_EQ(L'\0', grow.GetString()[1000]);
}

TEST(CString, LockedBufferIsNeverShared) {
    CString s(L"abc");
    wchar_t* p = s.LockBuffer();
    // Copying a locked string duplicates its text, so the later write through p can't reach the
    // copy.
    CString copy = s;
    p[0] = L'X';
    EXPECT_EQ(CString(L"Xbc"), s);
    EXPECT_EQ(CString(L"abc"), copy);
    CString other;
    // Assignment duplicates too: it captures "Xbc" before the second write.
    other = s;
    p[1] = L'Y';
    EXPECT_EQ(CString(L"Xbc"), other);
    s.UnlockBuffer();
    CString shared = s;
    EXPECT_EQ(s.GetString(), shared.GetString());
}

TEST(CString, LockSurvivesMovesAndFormatting) {
    CString s(L"abc");
    wchar_t* p = s.LockBuffer();
    // Moving from a locked string has to copy, because p must go on addressing the buffer of s.
    CString moved(std::move(s));
    p[0] = L'X';
    EXPECT_EQ(CString(L"Xbc"), s) << "the locked buffer stays where its pointer points";
    EXPECT_EQ(CString(L"abc"), moved);
    // The lock belongs to the destination and survives having a new value moved in.
    s = CString(L"def");
    CString copy = s;
    EXPECT_NE(s.GetString(), copy.GetString()) << "still locked after a move into it";
    s.Format(L"%d", 42);
    copy = s;
    EXPECT_EQ(CString(L"42"), copy);
    EXPECT_NE(s.GetString(), copy.GetString()) << "still locked after Format";
    s.UnlockBuffer();
    copy = s;
    EXPECT_EQ(s.GetString(), copy.GetString());
}

TEST(CString, BufferLengthsPastTheBufferAreErrors) {
    CString s(L"hello");
    s.GetBuffer(10);
    s.ReleaseBufferSetLength(3);
    EXPECT_EQ(CString(L"hel"), s);
    s.GetBuffer(4);
    // A length beyond the buffer raises an error and leaves "hel" intact. 100000 is far above the
    // 4 requested, so spare capacity can't make it valid.
    EXPECT_TRUE(ThrowsInvalidArg([&] { s.ReleaseBuffer(100000); }));
    EXPECT_EQ(CString(L"hel"), s);
    s.Truncate(1);
    EXPECT_EQ(CString(L"h"), s);
    // Truncate can't lengthen: with one character left, 5 is refused, as is a negative length.
    EXPECT_TRUE(ThrowsInvalidArg([&] { s.Truncate(5); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { s.Truncate(-1); }));
}

TEST(CString, SetStringTakesALengthAndSysStringsCopyTheText) {
    CString s;
    s.SetString(L"abcdef", 3);
    EXPECT_EQ(CString(L"abc"), s);
    s.SetString(L"xy");
    EXPECT_EQ(CString(L"xy"), s);
    // A null source gives an empty string despite the nonzero length.
    s.SetString(NULL, 4);
    EXPECT_TRUE(s.IsEmpty());
    // The explicit length keeps the embedded zero: 4 + 1 + 4 = 9 characters. The check uses memcmp
    // because a string comparison would stop at that zero.
    CString text(L"with\0zero", 9);
    BSTR b = text.AllocSysString();
    EXPECT_EQ(9u, SysStringLen(b));
    EXPECT_EQ(0, memcmp(b, L"with\0zero", 9 * sizeof(wchar_t)));
    // AllocSysString hands ownership to the caller, who must free the BSTR.
    SysFreeString(b);
    BSTR n = CStringA("narrow").AllocSysString();
    EXPECT_STREQ(L"narrow", n);
    SysFreeString(n);
}

TEST(CString, StringResourcesByIdentifier) {
    // The pointer argument carries a resource number instead of an address, so the constructor
    // loads that string.
    CString fromId(MAKEINTRESOURCE(100));
    EXPECT_EQ(CString(L"host string 100"), fromId);
    CStringA narrow(MAKEINTRESOURCEA(101));
    EXPECT_EQ(CStringA("host string 101"), narrow);
    CString missing(MAKEINTRESOURCE(0x7FF0));
    EXPECT_TRUE(missing.IsEmpty());
    CString s;
    EXPECT_TRUE(s.LoadString(GetModuleHandleW(NULL), 101));
    EXPECT_EQ(CString(L"host string 101"), s);
    // Naming a module confines the search to it: the host has string 101, yet this load fails and
    // empties s.
    EXPECT_FALSE(s.LoadString(GetModuleHandleW(L"kernel32.dll"), 101));
    EXPECT_TRUE(s.IsEmpty());
    // The unsigned argument selects the overload that takes its format from a string resource.
    s.Format(100u);
    EXPECT_EQ(CString(L"host string 100"), s);
}

TEST(CString, FormatMessageInsertsByNumber) {
    CString s;
    // Inserts are picked by number, not order: %2 takes "second", and %1!d! prints 7 as an
    // integer. Without a !format! part an insert is read as a string.
    s.FormatMessage(L"%2 then %1!d!", 7, L"second");
    EXPECT_EQ(CString(L"second then 7"), s);
    CStringA a;
    a.FormatMessage("%1-%1", "x");
    EXPECT_EQ(CStringA("x-x"), a);
    s.FormatMessage(L"");
    EXPECT_TRUE(s.IsEmpty());
}
