// CTime and CTimeSpan: local fields and formats, exact instants from FILETIME,
// span arithmetic, and formats or times the runtime cannot handle.
#include <afx.h>
#include <gtest/gtest.h>
#include <string>

// Checks that calendar fields, instants and spans convert into one another and print as expected.
// Values built from separate fields are local time and are checked through local getters and
// formats, while instants are checked as second counts or through the GMT functions, so the
// expected results do not hang on the machine's time zone. The last test covers formats and times
// that cannot be rendered, which yield empty text, zero, false or null.
TEST(Time, LocalFieldsAndRuntimeFormats) {
    CTime t(2024, 2, 29, 13, 5, 9);
    EXPECT_STREQ(L"2024-02-29 13:05:09", t.Format(L"%Y-%m-%d %H:%M:%S"));
    EXPECT_STREQ(L"2024-02-29", t.Format(L"%Y-%m-%d"));
    // The # flag drops leading zeros, so month 02 prints as 2.
    EXPECT_STREQ(L"29.2. Thursday February", t.Format(L"%#d.%#m. %A %B"));
    EXPECT_EQ(2024, t.GetYear());
    EXPECT_EQ(2, t.GetMonth());
    EXPECT_EQ(29, t.GetDay());
    EXPECT_EQ(13, t.GetHour());
    EXPECT_EQ(5, t.GetMinute());
    EXPECT_EQ(9, t.GetSecond());
    EXPECT_EQ(5, t.GetDayOfWeek());  // 1 = Sunday

    // Fields out of range carry over like mktime.
    EXPECT_EQ(CTime(2024, 1, 1, 0, 0, 0), CTime(2023, 12, 32, 0, 0, 0));
    // Hour 24 of 29 February is midnight of 1 March.
    EXPECT_EQ(CTime(2024, 3, 1, 0, 0, 0), CTime(2024, 2, 29, 24, 0, 0));

    SYSTEMTIME st = {};
    ASSERT_TRUE(t.GetAsSystemTime(st));
    EXPECT_EQ(2024, st.wYear);
    EXPECT_EQ(4, st.wDayOfWeek);  // 0 = Sunday here
    EXPECT_EQ(t, CTime(st));
    // 1800 lies before 1970, and the conversion yields time 0.
    st.wYear = 1800;
    EXPECT_EQ(0, CTime(st).GetTime());

    // DOS dates are local: 2001-09-09 01:46:40.
    WORD dosDate = (WORD)(((2001 - 1980) << 9) | (9 << 5) | 9);
    // DOS time counts seconds in steps of two, so 40 is stored as 20.
    WORD dosTime = (WORD)((1 << 11) | (46 << 5) | (40 / 2));
    EXPECT_EQ(CTime(2001, 9, 9, 1, 46, 40), CTime(dosDate, dosTime));
}

TEST(Time, InstantsAndUtc) {
    EXPECT_STREQ(L"1970-01-01 00:00:00", CTime((__time64_t)0).FormatGmt(L"%Y-%m-%d %H:%M:%S"));
    struct tm gmt = {};
    ASSERT_NE(nullptr, CTime((__time64_t)86400 * 365).GetGmtTm(&gmt));
    // 365 days after the start of 1970 is 1 January 1971, and tm_year counts from 1900.
    EXPECT_EQ(71, gmt.tm_year);

    // A FILETIME is a UTC instant and converts exactly; fractions of a second drop.
    ULONGLONG ticks = 116444736000000000ULL + 86400ULL * 10000000ULL + 5000000ULL;
    // Past the first constant, the ticks hold 86400 seconds of 10,000,000 ticks each plus half a
    // second, which the conversion drops.
    FILETIME ft = {(DWORD)ticks, (DWORD)(ticks >> 32)};
    EXPECT_EQ(86400, CTime(ft).GetTime());

    __time64_t before = _time64(NULL);
    __time64_t now = CTime::GetCurrentTime().GetTime();
    EXPECT_GE(now, before);
    EXPECT_LE(now, before + 5);
}

TEST(TimeSpan, PartsTotalsArithmeticAndFormat) {
    CTimeSpan s(1, 2, 3, 4);
    EXPECT_EQ(1, s.GetDays());
    EXPECT_EQ(2, s.GetHours());
    EXPECT_EQ(3, s.GetMinutes());
    EXPECT_EQ(4, s.GetSeconds());
    EXPECT_EQ(26, s.GetTotalHours());
    EXPECT_EQ(1563, s.GetTotalMinutes());
    // Totals build up: 24 + 2 = 26 hours, 26 * 60 + 3 = 1563 minutes, 1563 * 60 + 4 = 93784
    // seconds.
    EXPECT_EQ(93784, s.GetTotalSeconds());
    // A doubled percent prints one, and a code that spans do not know, such as %x, is copied
    // unchanged.
    EXPECT_STREQ(L"1 days 02:03:04 100% %x", s.Format(L"%D days %H:%M:%S 100%% %x"));

    CTime t(2024, 5, 6, 7, 8, 9);
    EXPECT_EQ(s, (t + s) - t);
    EXPECT_EQ(t, t + s - s);
    EXPECT_TRUE(t < t + s);
    EXPECT_TRUE(t + s >= t);
    EXPECT_TRUE(t != t - CTimeSpan(1));
    CTime u = t;
    u += CTimeSpan(0, 0, 0, 51);
    // 07:08:09 plus 51 seconds carries into the next minute.
    EXPECT_STREQ(L"07:09:00", u.Format(L"%H:%M:%S"));
    u -= CTimeSpan(1, 0, 0, 0);
    EXPECT_EQ(5, u.GetDay());
    CTimeSpan back = t - (t + s);
    EXPECT_EQ(-93784, back.GetTotalSeconds());
    EXPECT_TRUE(back < CTimeSpan(0));
    back += s;
    EXPECT_EQ(CTimeSpan(0), back);
}

TEST(Time, FormatsAndTimesTheRuntimeCannotHandleGiveEmptyText) {
    CTime t(2024, 2, 29, 13, 5, 9);
    for (const wchar_t* format : {L"%Q", L"100%", L"%Y %E", L"%#", L""}) {
        EXPECT_STREQ(L"", t.Format(format)) << format;
        EXPECT_STREQ(L"", t.FormatGmt(format)) << format;
    }
    EXPECT_STREQ(L"", t.Format((LPCTSTR)NULL));

    CTime invalid((__time64_t)-1);
    EXPECT_STREQ(L"", invalid.Format(L"%Y"));
    EXPECT_EQ(0, invalid.GetYear());
    SYSTEMTIME st;
    EXPECT_FALSE(invalid.GetAsSystemTime(st));
    EXPECT_EQ(nullptr, invalid.GetLocalTm(NULL));

    // Long results are not cut.
    std::wstring many;
    for (int i = 0; i < 300; ++i) many += L"%Y";
    // Each of the 300 codes prints a four-digit year: 300 * 4 = 1200.
    EXPECT_EQ(1200, t.Format(many.c_str()).GetLength());
}
