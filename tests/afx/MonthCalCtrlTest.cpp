// CMonthCalCtrl on a real month calendar: the selected day in each of its forms (a
// date, never a time of day), limits, ranges of days, the week's first day, sizing,
// and the exchange with a dialog's members.
#include <afxdtctl.h>
#include <DialogTemplate.h>
#include <gtest/gtest.h>

namespace {

const UINT IDC_CALENDAR = 601;

// The first calendar is placed by a point and sizes itself. The second gets a rectangle and
// MCS_MULTISELECT. Selecting a single day and selecting a range need these different styles.
struct MonthCalCtrlTest : public ::testing::Test {
    CWnd parent;
    CMonthCalCtrl single, multi;
    void SetUp() override {
        ASSERT_TRUE(parent.CreateEx(0, NULL, L"calendars", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 700, 400, NULL, NULL));
        ASSERT_TRUE(single.Create(WS_CHILD | WS_VISIBLE, CPoint(5, 5), &parent, IDC_CALENDAR));
        ASSERT_TRUE(multi.Create(WS_CHILD | WS_VISIBLE | MCS_MULTISELECT, CRect(300, 5, 600, 300), &parent,
                                 IDC_CALENDAR + 1));
    }
};

TEST_F(MonthCalCtrlTest, SelectedDayInEachFormIsADate) {
    EXPECT_TRUE(single.IsKindOf(RUNTIME_CLASS(CMonthCalCtrl)));
    // The time of day goes in with the date but does not come back: the selection is read as
    // midnight of the same day.
    ASSERT_TRUE(single.SetCurSel(CTime(2024, 2, 29, 13, 45, 10)));
    CTime time;
    ASSERT_TRUE(single.GetCurSel(time));
    EXPECT_EQ(CTime(2024, 2, 29, 0, 0, 0), time);

    ASSERT_TRUE(single.SetCurSel(COleDateTime(1850, 7, 4, 6, 30, 0)));  // before CTime's range
    COleDateTime ole;
    ASSERT_TRUE(single.GetCurSel(ole));
    EXPECT_EQ(CString(L"1850-07-04 00:00:00"), ole.Format(L"%Y-%m-%d %H:%M:%S"));

    // The third value is the day of the week, so the 11 is the day of the month. The weekday given
    // is 0 although that date was a Tuesday, and the date is accepted all the same.
    SYSTEMTIME st = {2001, 9, 0, 11, 8, 46, 0, 0};
    ASSERT_TRUE(single.SetCurSel(&st));
    SYSTEMTIME back = {};
    ASSERT_TRUE(single.GetCurSel(&back));
    EXPECT_EQ(2001, back.wYear);
    EXPECT_EQ(11, back.wDay);
    EXPECT_EQ(0, back.wHour);
    // The date object is already invalid when it arrives, and the call must refuse it.
    EXPECT_FALSE(single.SetCurSel(COleDateTime(2001, 2, 30, 0, 0, 0)));  // no such day
}

TEST_F(MonthCalCtrlTest, LimitsRefuseDaysOutsideThem) {
    CTime lo(2020, 1, 10, 0, 0, 0), hi(2020, 3, 20, 0, 0, 0);
    ASSERT_TRUE(single.SetRange(&lo, &hi));
    COleDateTime gotLo, gotHi;
    // The returned flags tell which of the two limits are set, so a caller should look at them
    // before using the dates.
    EXPECT_EQ((DWORD)(GDTR_MIN | GDTR_MAX), single.GetRange(&gotLo, &gotHi));
    EXPECT_EQ(CString(L"2020-01-10"), gotLo.Format(L"%Y-%m-%d"));
    EXPECT_EQ(CString(L"2020-03-20"), gotHi.Format(L"%Y-%m-%d"));
    EXPECT_TRUE(single.SetCurSel(CTime(2020, 2, 1, 0, 0, 0)));
    // A day outside the limits is refused and not moved to the nearest limit. The selection made
    // before stays.
    EXPECT_FALSE(single.SetCurSel(CTime(2020, 4, 1, 0, 0, 0)));
    CTime kept;
    ASSERT_TRUE(single.GetCurSel(kept));
    EXPECT_EQ(CTime(2020, 2, 1, 0, 0, 0), kept);

    // A null pointer means no limit on that side. The cast is needed to choose between the
    // overloads for the two date classes.
    ASSERT_TRUE(single.SetRange((const CTime*)NULL, &hi));
    EXPECT_EQ((DWORD)GDTR_MAX, single.GetRange(&gotLo, &gotHi));
    // With no lower limit set, the date is marked null, so the value left from the earlier query
    // cannot be mistaken for one.
    EXPECT_EQ(COleDateTime::null, gotLo.GetStatus());
}

TEST_F(MonthCalCtrlTest, MultiSelectCalendarTakesARangeOfDays) {
    ASSERT_TRUE(multi.SetMaxSelCount(10));
    EXPECT_EQ(10, multi.GetMaxSelCount());
    // Both end days count, so 3 to 8 May is six days and fits the maximum of ten. The times of day
    // are dropped, as with a single day.
    ASSERT_TRUE(multi.SetSelRange(COleDateTime(2023, 5, 3, 9, 0, 0), COleDateTime(2023, 5, 8, 18, 0, 0)));
    CTime first, last;
    ASSERT_TRUE(multi.GetSelRange(first, last));
    EXPECT_EQ(CTime(2023, 5, 3, 0, 0, 0), first);
    EXPECT_EQ(CTime(2023, 5, 8, 0, 0, 0), last);
    // Eleven days are more than the calendar may select.
    EXPECT_FALSE(multi.SetSelRange(CTime(2023, 5, 1, 0, 0, 0), CTime(2023, 5, 11, 0, 0, 0)));
    // Two days would be few enough, but this calendar was made without MCS_MULTISELECT and takes
    // no range at all.
    EXPECT_FALSE(single.SetSelRange(CTime(2023, 5, 1, 0, 0, 0), CTime(2023, 5, 2, 0, 0, 0)));

    COleDateTime shownFirst, shownLast;
    // How many months fit depends on the font and the size of the control, so the test asks for at
    // least one and checks that the selected days lie within them.
    int months = multi.GetMonthRange(shownFirst, shownLast, GMR_VISIBLE);
    EXPECT_GE(months, 1);
    EXPECT_LE(shownFirst, COleDateTime(2023, 5, 3, 0, 0, 0));
    EXPECT_GE(shownLast, COleDateTime(2023, 5, 8, 0, 0, 0));
}

TEST_F(MonthCalCtrlTest, FirstDayOfWeekColoursAndSize) {
    int old = -1;
    // Days count from 0 for Monday, so 6 is Sunday. The former day depends on the user's settings,
    // and the test checks just that the -1 was replaced.
    single.SetFirstDayOfWeek(6, &old);
    EXPECT_GE(old, 0);
    BOOL local = TRUE;
    EXPECT_EQ(6, single.GetFirstDayOfWeek(&local));
    EXPECT_TRUE(local);  // as the name does not say: TRUE when it differs from the locale's day
    single.SetColor(MCSC_TITLEBK, RGB(10, 20, 30));
    EXPECT_EQ(RGB(10, 20, 30), single.GetColor(MCSC_TITLEBK));
    // Made at a point, the calendar takes the size one month needs.
    CRect need, rect;
    ASSERT_TRUE(single.GetMinReqRect(&need));
    single.GetWindowRect(&rect);
    EXPECT_EQ(need.Width(), rect.Width());
    EXPECT_EQ(need.Height(), rect.Height());
    EXPECT_GT(rect.Width(), 1);
}

class CalendarDialog : public CDialog {
public:
    // The time of 10:00 is there to show that the calendar takes the date alone.
    CTime m_day = CTime(2022, 8, 15, 10, 0, 0);
    CTime m_min = CTime(2022, 1, 1, 0, 0, 0), m_max = CTime(2022, 12, 31, 0, 0, 0);
    CMonthCalCtrl calendar;
    BOOL OnInitDialog() override {
        // The calendar must exist before the base class is called, because that call runs the
        // loading exchange, which looks the control up by its ID.
        calendar.Create(WS_CHILD | WS_VISIBLE, CPoint(0, 0), this, IDC_CALENDAR);
        return CDialog::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_MonthCalCtrl(pDX, IDC_CALENDAR, m_day);
        // When loading, this sets the calendar's limits rather than checking the value, which is
        // why the test can read them back from the control.
        DDV_MinMaxMonth(pDX, m_day, &m_min, &m_max);
    }
};

TEST(MonthCalCtrlExchange, LoadingShowsTheDayAndLimitsSavingReadsTheSelection) {
    CalendarDialog dlg;
    // The template holds no controls, since the dialog creates its calendar in code.
    DialogTemplate tmpl(L"calendar", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 220, 170);
    ASSERT_TRUE(dlg.CreateIndirect(tmpl.Get(), NULL));
    CTime shown;
    ASSERT_TRUE(dlg.calendar.GetCurSel(shown));
    EXPECT_EQ(CTime(2022, 8, 15, 0, 0, 0), shown);
    CTime lo, hi;
    EXPECT_EQ((DWORD)(GDTR_MIN | GDTR_MAX), dlg.calendar.GetRange(&lo, &hi));
    EXPECT_EQ(2022, lo.GetYear());
    ASSERT_TRUE(dlg.calendar.SetCurSel(CTime(2022, 11, 2, 0, 0, 0)));
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    // Saving replaces the whole member: the 10:00 it started with is gone and the time is
    // midnight.
    EXPECT_EQ(CTime(2022, 11, 2, 0, 0, 0), dlg.m_day);
    dlg.DestroyWindow();
}

}  // namespace
