// COleDateTime and COleDateTimeSpan: DATE values and their fields (before 1899 too),
// validation, arithmetic on the time line, formatting and parsing.
#include <afxdisp.h>
#include <gtest/gtest.h>
#include <math.h>
#include <oledb.h>

namespace {

// Expected parts of a date. The day of the week runs from 1 for Sunday to 7 for Saturday, and the
// day of the year starts at 1.
struct Fields {
    int y, mo, d, h, mi, s, dayOfWeek, dayOfYear;
};

// The same instant to the second (DATEs computed two ways differ in their last bits).
::testing::AssertionResult SameSecond(const COleDateTime& a, const COleDateTime& b) {
    // DATEs count days, so half a second is 0.5 / 86400. The status is compared too, as the
    // difference says nothing when one side is not valid.
    if (a.GetStatus() == b.GetStatus() && fabs((double)(a - b)) < 0.5 / 86400) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.Format(L"%Y-%m-%d %H:%M:%S") << " vs " << b.Format(L"%Y-%m-%d %H:%M:%S");
}

void ExpectFields(const COleDateTime& t, const Fields& f) {
    EXPECT_EQ(t.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(t.GetYear(), f.y);
    EXPECT_EQ(t.GetMonth(), f.mo);
    EXPECT_EQ(t.GetDay(), f.d);
    EXPECT_EQ(t.GetHour(), f.h);
    EXPECT_EQ(t.GetMinute(), f.mi);
    EXPECT_EQ(t.GetSecond(), f.s);
    EXPECT_EQ(t.GetDayOfWeek(), f.dayOfWeek);
    EXPECT_EQ(t.GetDayOfYear(), f.dayOfYear);
}

TEST(OleDateTimeTest, DatesAndTheirFields) {
    // The whole part of a DATE chooses the day and the size of the fraction gives the time. For
    // -1.75 the day is -1, 29 December 1899, and 0.75 of a day is 18:00.
    struct Case {
        DATE dt;
        Fields f;
    } cases[] = {
        {0.0, {1899, 12, 30, 0, 0, 0, 7, 364}},
        {1.0, {1899, 12, 31, 0, 0, 0, 1, 365}},
        {-1.0, {1899, 12, 29, 0, 0, 0, 6, 363}},
        // Before day 0 the fraction still counts forward from midnight.
        {-1.25, {1899, 12, 29, 6, 0, 0, 6, 363}},
        {-1.75, {1899, 12, 29, 18, 0, 0, 6, 363}},
        {-0.5, {1899, 12, 30, 12, 0, 0, 7, 364}},
        {2.5, {1900, 1, 1, 12, 0, 0, 2, 1}},
        {60.0, {1900, 2, 28, 0, 0, 0, 4, 59}},
        {61.0, {1900, 3, 1, 0, 0, 0, 5, 60}},  // no 29 February 1900
        {36526.0, {2000, 1, 1, 0, 0, 0, 7, 1}},
        {-36522.0 - 0.5, {1800, 1, 1, 12, 0, 0, 4, 1}},
        {-657434.0, {100, 1, 1, 0, 0, 0, 6, 1}},
        {2958465.0 + 86399.0 / 86400.0, {9999, 12, 31, 23, 59, 59, 6, 365}},
        {36526.0 + 0.4999 / 86400.0, {2000, 1, 1, 0, 0, 0, 7, 1}},  // rounded to the second
        {36526.0 + 0.5001 / 86400.0, {2000, 1, 1, 0, 0, 1, 7, 1}},
    };
    // Each row is checked in both directions: DATE to fields, then fields to DATE, and on through
    // a SYSTEMTIME and back.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        ExpectFields(COleDateTime(c.dt), c.f);
        COleDateTime built(c.f.y, c.f.mo, c.f.d, c.f.h, c.f.mi, c.f.s);
        // The tolerance is needed for rows whose DATE has a part of a second, such as 0.4999 s,
        // while the fields hold whole seconds.
        EXPECT_TRUE(SameSecond(built, COleDateTime(c.dt)));
        SYSTEMTIME st;
        ASSERT_TRUE(built.GetAsSystemTime(st));
        EXPECT_EQ(COleDateTime(st), built);
        // SYSTEMTIME counts the days of the week from 0 for Sunday, one less than GetDayOfWeek.
        EXPECT_EQ(st.wDayOfWeek + 1, c.f.dayOfWeek);
    }
}

TEST(OleDateTimeTest, OutOfRangeDatesAndFieldsAreInvalid) {
    // The first two values lie one day outside the range on either side: -657434 is 1 January 100
    // and 2958465 is 31 December 9999.
    for (DATE dt : {-657435.0, 2958466.0, 1e300}) {
        COleDateTime t(dt);
        EXPECT_EQ(t.GetStatus(), COleDateTime::invalid) << dt;
        EXPECT_EQ(t.GetYear(), AFX_OLE_DATETIME_ERROR);
        EXPECT_EQ(t.GetDayOfWeek(), AFX_OLE_DATETIME_ERROR);
    }
    // The leap years here cover both century rules: 1900 divides by 100 and has no 29 February,
    // while 1600 divides by 400 and has one.
    struct Case {
        int y, mo, d, h, mi, s;
        bool valid;
    } cases[] = {
        {2000, 2, 29, 0, 0, 0, true},    {1900, 2, 29, 0, 0, 0, false}, {1899, 2, 29, 0, 0, 0, false},
        {1600, 2, 29, 0, 0, 0, true},    {99, 12, 31, 0, 0, 0, false},  {10000, 1, 1, 0, 0, 0, false},
        {2020, 13, 1, 0, 0, 0, false},   {2020, 0, 1, 0, 0, 0, false},  {2020, 4, 31, 0, 0, 0, false},
        {2020, 1, 1, 24, 0, 0, false},   {2020, 1, 1, 0, 60, 0, false}, {2020, 1, 1, 0, 0, 60, false},
        {2020, 1, 1, 23, 59, 59, true},  {2020, 1, 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        COleDateTime t;
        // SetDateTime returns 0 for success and 1 for failure, the opposite of a BOOL, and the
        // status must agree with it.
        EXPECT_EQ(t.SetDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s), c.valid ? 0 : 1) << c.y << "-" << c.mo << "-" << c.d;
        EXPECT_EQ(t.GetStatus(), c.valid ? COleDateTime::valid : COleDateTime::invalid);
    }
    COleDateTime timeOnly;
    EXPECT_EQ(timeOnly.SetTime(6, 30, 0), 0);
    // A time without a date lies on day 0, so the DATE is the fraction alone: six and a half hours
    // of 24.
    EXPECT_DOUBLE_EQ(timeOnly.m_dt, 6.5 / 24);
    COleDateTime dateOnly;
    EXPECT_EQ(dateOnly.SetDate(1899, 12, 29), 0);
    EXPECT_DOUBLE_EQ(dateOnly.m_dt, -1.0);
}

TEST(OleDateTimeTest, ArithmeticAndComparisonsFollowTheTimeLine) {
    COleDateTime sixAm(1899, 12, 29, 6, 0, 0);
    COleDateTime sixPm(1899, 12, 29, 18, 0, 0);
    EXPECT_DOUBLE_EQ(sixAm.m_dt, -1.25);
    EXPECT_DOUBLE_EQ(sixPm.m_dt, -1.75);
    EXPECT_TRUE(sixAm < sixPm);  // although -1.25 > -1.75
    EXPECT_TRUE(sixPm > sixAm);
    // The raw values would give -0.5. On a straight time line -1.25 is -1 + 0.25 = -0.75 and -1.75
    // is -0.25, so the true distance is half a day forward.
    EXPECT_DOUBLE_EQ((double)(sixPm - sixAm), 0.5);
    EXPECT_EQ(sixAm + COleDateTimeSpan(0, 12, 0, 0), sixPm);
    COleDateTime nextMorning = sixPm + COleDateTimeSpan(0, 12, 0, 0);  // across day 0
    // On the time line this is -0.25 + 0.5 = 0.25, which is 06:00 on day 0. Adding to the raw
    // -1.75 would give -1.25, a time before the start.
    EXPECT_DOUBLE_EQ(nextMorning.m_dt, 0.25);
    // A day earlier is -0.75 on the line, which is written as -1.25 again. The zero span sends the
    // right side through the same arithmetic as the left.
    EXPECT_EQ(nextMorning - COleDateTimeSpan(1, 0, 0, 0), sixAm + COleDateTimeSpan(0, 0, 0, 0));
    EXPECT_DOUBLE_EQ((double)(COleDateTime(1850, 1, 1, 0, 0, 0) - COleDateTime(1849, 12, 31, 12, 0, 0)), 0.5);
    // On day 0 the whole part is 0 and the sign has no effect, so both values mean noon on 30
    // December 1899.
    EXPECT_EQ(COleDateTime(-0.5), COleDateTime(0.5));  // two DATEs of the same instant

    COleDateTime last(9999, 12, 31, 0, 0, 0);
    // The sum would fall in the year 10000, so the result is marked invalid.
    EXPECT_EQ((last + COleDateTimeSpan(1, 0, 0, 0)).GetStatus(), COleDateTime::invalid);
    COleDateTime invalid(2020, 2, 30, 0, 0, 0);
    EXPECT_EQ((invalid + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
    COleDateTime null;
    null.SetStatus(COleDateTime::null);
    // A null operand gives a null result, not an invalid one, so the two states stay apart through
    // arithmetic.
    EXPECT_EQ((null + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::null);
    EXPECT_EQ((sixAm - null).GetStatus(), COleDateTimeSpan::null);
    COleDateTime moved = sixAm;
    // 1900 has 365 days, so 366 days lead to the same date a year later and one day more. On the
    // line it is -0.75 + 366 = 365.25.
    moved += COleDateTimeSpan(366, 0, 0, 0);
    EXPECT_EQ(moved.GetYear(), 1900);
    EXPECT_EQ(moved.GetMonth(), 12);
    EXPECT_EQ(moved.GetDay(), 30);
    EXPECT_EQ(moved.GetHour(), 6);
}

TEST(OleDateTimeTest, SpansSplitIntoUnits) {
    COleDateTimeSpan span(3, 1, 5, 12);
    // The totals give the whole span in one unit: 3 * 24 + 1 = 73 hours, 73 * 60 + 5 = 4385
    // minutes, 4385 * 60 + 12 = 263112 seconds. The plain getters below return what is left over
    // in each unit.
    EXPECT_EQ(span.GetTotalDays(), 3);
    EXPECT_EQ(span.GetTotalHours(), 73);
    EXPECT_EQ(span.GetTotalMinutes(), 4385);
    EXPECT_EQ(span.GetTotalSeconds(), 263112);
    EXPECT_EQ(span.GetDays(), 3);
    EXPECT_EQ(span.GetHours(), 1);
    EXPECT_EQ(span.GetMinutes(), 5);
    EXPECT_EQ(span.GetSeconds(), 12);
    EXPECT_EQ(span.Format(L"%D days %H:%M:%S %%"), CString(L"3 days 01:05:12 %"));
    COleDateTimeSpan back = -span;
    // In a negative span each part carries the sign, so the parts still add up to the total.
    EXPECT_EQ(back.GetDays(), -3);
    EXPECT_EQ(back.GetHours(), -1);
    EXPECT_EQ(back.GetSeconds(), -12);
    EXPECT_EQ(back.GetTotalSeconds(), -263112);
    EXPECT_EQ(COleDateTimeSpan(1.9999 / 86400).GetTotalSeconds(), 2);  // rounded to the second
    EXPECT_EQ((span * 2.0).GetTotalHours(), 146);
    // 263112 / 3 is 87704 seconds. Taking off one day of 86400 leaves 1304, which is 21 minutes
    // and 44 seconds and no full hour.
    EXPECT_EQ((span / 3.0).GetMinutes(), 21);  // 1 day 0:21:44
    EXPECT_EQ((span / 3.0).GetHours(), 0);
    EXPECT_TRUE(COleDateTimeSpan(1.0) > COleDateTimeSpan(0, 23, 59, 59));
    // A billion days is far more than the span between any two valid dates. The object then says
    // so through its status, which sums take over and Format turns into a fixed text.
    COleDateTimeSpan invalid(1e9);
    EXPECT_EQ(invalid.GetStatus(), COleDateTimeSpan::invalid);
    EXPECT_EQ((invalid + span).GetStatus(), COleDateTimeSpan::invalid);
    EXPECT_EQ(invalid.Format(L"%D"), CString(L"Invalid DateTimeSpan"));
    COleDateTimeSpan null;
    null.SetStatus(COleDateTimeSpan::null);
    // A null span formats as an empty string, unlike an invalid one.
    EXPECT_EQ(null.Format(L"%D"), CString());
}

TEST(OleDateTimeTest, ConversionsFromOtherTimes) {
    __time64_t t = 1700000000;  // 14 November 2023, 22:13:20 UTC
    // The C library returns a pointer to a shared buffer, so the value is copied. Taking the
    // expected fields from it lets the test run in any time zone.
    struct tm local = *_localtime64(&t);
    COleDateTime fromTimeT(t);
    EXPECT_EQ(fromTimeT.GetYear(), local.tm_year + 1900);
    EXPECT_EQ(fromTimeT.GetHour(), local.tm_hour);
    EXPECT_EQ(fromTimeT.GetSecond(), 20);

    SYSTEMTIME utc = {2023, 11, 2, 14, 22, 13, 20, 0};
    FILETIME ft, localFt;
    ASSERT_TRUE(SystemTimeToFileTime(&utc, &ft));
    ASSERT_TRUE(FileTimeToLocalFileTime(&ft, &localFt));
    SYSTEMTIME localSt;
    ASSERT_TRUE(FileTimeToSystemTime(&localFt, &localSt));
    EXPECT_EQ(COleDateTime(ft), COleDateTime(localSt));
    EXPECT_EQ(COleDateTime(ft), fromTimeT);

    // 2 March 2010, 13:14:16 as a DOS date and time (two-second units).
    COleDateTime dos((WORD)(((2010 - 1980) << 9) | (3 << 5) | 2), (WORD)((13 << 11) | (14 << 5) | 8));
    // The date word holds the years since 1980 above bit 9, the month from bit 5 and the day below
    // it. In the time word the seconds are halved, so 8 means 16.
    EXPECT_EQ(dos, COleDateTime(2010, 3, 2, 13, 14, 16));

    VARIANT text;
    VariantInit(&text);
    text.vt = VT_BSTR;
    text.bstrVal = SysAllocString(L"2010-03-02");
    COleDateTime fromVariant(text);
    // The variant owns the string, so clearing it frees the text. The date was already made from
    // it and does not need it.
    VariantClear(&text);
    EXPECT_EQ(fromVariant, COleDateTime(2010, 3, 2, 0, 0, 0));
    VARIANT number;
    VariantInit(&number);
    number.vt = VT_I4;
    number.lVal = 2;
    // A number is taken as a count of days, so 2 is 1 January 1900 at midnight.
    EXPECT_EQ(COleDateTime(number), COleDateTime(1900, 1, 1, 0, 0, 0));

    DBTIMESTAMP stamp = {};
    ASSERT_TRUE(COleDateTime(1850, 7, 4, 13, 5, 9).GetAsDBTIMESTAMP(stamp));
    EXPECT_EQ(stamp.year, 1850);
    EXPECT_EQ(stamp.second, 9);
    EXPECT_EQ(COleDateTime(stamp), COleDateTime(1850, 7, 4, 13, 5, 9));
    // -1e7 lies far below the lowest valid DATE, so the conversion reports failure.
    EXPECT_FALSE(COleDateTime(-1e7).GetAsDBTIMESTAMP(stamp));
    UDATE udate = {};
    ASSERT_TRUE(COleDateTime(2000, 12, 31, 0, 0, 0).GetAsUDATE(udate));
    // 2000 is a leap year, so its last day is number 366.
    EXPECT_EQ(udate.wDayOfYear, 366);

    COleDateTime now = COleDateTime::GetCurrentTime();
    EXPECT_EQ(now.GetStatus(), COleDateTime::valid);
    EXPECT_GE(now.GetYear(), 2024);
}

TEST(OleDateTimeTest, FormatsWithRuntimeConversionsBeforeAndAfter1900) {
    // The rows mix dates on both sides of 1900, with one row at the lowest valid year, which must
    // be padded to 0100. An invalid date gives a fixed text whatever the format is.
    struct Case {
        COleDateTime t;
        const wchar_t* format;
        const wchar_t* expected;
    } cases[] = {
        {COleDateTime(1850, 7, 4, 13, 5, 9), L"%Y-%m-%d %H:%M:%S", L"1850-07-04 13:05:09"},
        {COleDateTime(1899, 12, 29, 6, 0, 0), L"%d.%m.%Y %H:%M, %A, day %j", L"29.12.1899 06:00, Friday, day 363"},
        {COleDateTime(2024, 2, 29, 23, 59, 59), L"%#d %B %Y %I:%M:%S %p", L"29 February 2024 11:59:59 PM"},
        {COleDateTime(100, 1, 1, 0, 0, 0), L"%Y/%m/%d %a", L"0100/01/01 Fri"},
        {COleDateTime(2020, 2, 30, 0, 0, 0), L"%Y", L"Invalid DateTime"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.t.Format(c.format), CString(c.expected)) << c.expected;
    COleDateTime null;
    null.SetStatus(COleDateTime::null);
    // Null gives an empty string with and without a format, so a caller can tell it from an
    // invalid date by the text alone.
    EXPECT_EQ(null.Format(L"%Y"), CString());
    EXPECT_EQ(null.Format(), CString());
    EXPECT_EQ(COleDateTime(-1.0e6).Format(), CString(L"Invalid DateTime"));
}

TEST(OleDateTimeTest, LocaleFormatAndParseRoundTrip) {
    // A fixed locale keeps the order of day and month and the time style independent of the
    // settings of the machine running the test.
    const LCID us = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);
    // The last two dates are before 1899-12-30, so their DATEs are negative. Both have a time of
    // day, which would be lost or reversed if the fraction were read with the sign.
    const COleDateTime dates[] = {COleDateTime(2024, 2, 29, 13, 45, 10), COleDateTime(1850, 7, 4, 6, 0, 0),
                                  COleDateTime(1899, 12, 29, 18, 30, 0)};
    for (const COleDateTime& t : dates) {
        CString text = t.Format(0, us);
        SCOPED_TRACE(text.GetString());
        EXPECT_FALSE(text.IsEmpty());
        COleDateTime parsed;
        ASSERT_TRUE(parsed.ParseDateTime(text, 0, us));
        // Text holds whole seconds while the DATE is a fraction of a day, so the two are compared
        // with a tolerance and not bit by bit.
        EXPECT_TRUE(SameSecond(parsed, t));
        COleDateTime dateOnly;
        // VAR_DATEVALUEONLY leaves the time out of the text, so parsing it gives midnight of the
        // same day.
        ASSERT_TRUE(dateOnly.ParseDateTime(t.Format(VAR_DATEVALUEONLY, us), 0, us));
        EXPECT_TRUE(SameSecond(dateOnly, COleDateTime(t.GetYear(), t.GetMonth(), t.GetDay(), 0, 0, 0)));
    }
    COleDateTime time;
    ASSERT_TRUE(time.ParseDateTime(L"13:45:10", VAR_TIMEVALUEONLY, us));
    // A text with a time alone lands on day 0, 30 December 1899.
    EXPECT_TRUE(SameSecond(time, COleDateTime(1899, 12, 30, 13, 45, 10)));
    ASSERT_TRUE(time.ParseDateTime(L"2/29/2024", 0, us));
    EXPECT_TRUE(SameSecond(time, COleDateTime(2024, 2, 29, 0, 0, 0)));
    for (const wchar_t* bad : {L"", L"garbage", L"2/30/2024 25:00"}) {
        // Starts from a valid date, so the invalid status found afterwards must come from the
        // failed parse.
        COleDateTime t(2000, 1, 1, 0, 0, 0);
        EXPECT_FALSE(t.ParseDateTime(bad, 0, us)) << bad;
        EXPECT_EQ(t.GetStatus(), COleDateTime::invalid) << bad;
    }
    COleDateTime null;
    // A null pointer is answered with FALSE like any other text that cannot be parsed.
    EXPECT_FALSE(null.ParseDateTime(NULL, 0, us));
}

}  // namespace
