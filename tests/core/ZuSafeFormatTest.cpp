// The checked formatter: the conversions it takes and everything it leaves as text.
#include <ZuSafeFormat.h>
#include <gtest/gtest.h>

TEST(ZuSafeFormat, TakesOnlyMatchingNumberAndTextConversions) {
    EXPECT_EQ(CString(L"Version. 1.2.3  build-4 X"),
              ZuSafeFormat::Format(L"Version. %d.%d.%d  build-%d %s", {1, 2, 3, 4, L"X"}));
    EXPECT_EQ(CString(L"About Orvale"), ZuSafeFormat::Format(L"About %s", {L"Orvale"}));
    EXPECT_EQ(CString(L"About"), ZuSafeFormat::Format(L"About", {L"Orvale"})) << "unused arguments are fine";
    EXPECT_EQ(CString(L"100% done"), ZuSafeFormat::Format(L"100%% done", {}));
    EXPECT_EQ(CString(L"-7"), ZuSafeFormat::Format(L"%d", {-7}));
    // The cast makes this a text argument; a bare NULL would count as a number. A null text
    // formats as nothing.
    EXPECT_EQ(CString(L""), ZuSafeFormat::Format(L"%s", {(const wchar_t*)NULL}));
    EXPECT_EQ(CString(), ZuSafeFormat::Format(NULL, {1}));
}

TEST(ZuSafeFormat, HostileFormatsStayPlainText) {
    struct Case {
        const wchar_t* format;
        const wchar_t* expected;
    } cases[] = {
        {L"%n%n%n", L"%n%n%n"},
        {L"%s %s %s", L"a %s %s"},
        {L"%d", L"%d"},
        {L"%x %p %08d %ls %S", L"%x %p %08d %ls %S"},
        {L"trailing %", L"trailing %"},
        {L"%s%d", L"a%d"},
    };
    // The one argument is the text "a". In "%s %s %s" it fills the first conversion and the other
    // two stay as typed, because nothing is left for them. "%d" stays because a text is not a
    // number.
    for (const Case& c : cases) EXPECT_EQ(CString(c.expected), ZuSafeFormat::Format(c.format, {L"a"})) << c.format;
}
