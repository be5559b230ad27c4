// CDateTimeCtrl on a real date and time picker: the time as CTime, COleDateTime and
// SYSTEMTIME, the empty (DTS_SHOWNONE) state, ranges, format and calendar colours,
// and its change notification in the parent's message map.
#include <afxdtctl.h>
#include <gtest/gtest.h>

namespace {

// Create gives the picker this id and the parent's message map matches on it, so both must use the
// same value.
const UINT IDC_PICKER = 501;

class PickerParent : public CWnd {
public:
    int changes = 0;
    // Starts at a value that is neither GDT_VALID (0) nor GDT_NONE (1). Zero would look like a
    // notification that carried a valid time.
    DWORD lastFlag = 0xFFFF;

protected:
    afx_msg void OnDateTimeChange(NMHDR* pNMHDR, LRESULT* pResult) {
        ++changes;
        // The cast holds because NMDATETIMECHANGE begins with its NMHDR, and the map routes only
        // DTN_DATETIMECHANGE here.
        lastFlag = reinterpret_cast<NMDATETIMECHANGE*>(pNMHDR)->dwFlags;
        *pResult = 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PickerParent, CWnd)
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_PICKER, &PickerParent::OnDateTimeChange)
END_MESSAGE_MAP()

struct DateTimeCtrlTest : public ::testing::Test {
    PickerParent parent;
    // Declared after parent, so it is destroyed first, while the parent still exists.
    CDateTimeCtrl picker;
    void SetUp() override {
        ASSERT_TRUE(parent.CreateEx(0, NULL, L"pickers", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, NULL, NULL));
        // DTS_SHOWNONE gives the picker its check box; without that style the control refuses the
        // empty state that the unchecked test sets.
        ASSERT_TRUE(picker.Create(WS_CHILD | WS_VISIBLE | DTS_SHORTDATEFORMAT | DTS_SHOWNONE, CRect(10, 10, 200, 35),
                                  &parent, IDC_PICKER));
    }
};

TEST_F(DateTimeCtrlTest, TimeRoundTripsInEachForm) {
    EXPECT_TRUE(picker.IsKindOf(RUNTIME_CLASS(CDateTimeCtrl)));
    CTime when(2024, 2, 29, 13, 45, 10);
    ASSERT_TRUE(picker.SetTime(&when));
    CTime got;
    EXPECT_EQ(picker.GetTime(got), (DWORD)GDT_VALID);
    EXPECT_EQ(got, when);

    COleDateTime old(1850, 7, 4, 6, 30, 0);  // before 1900: CTime cannot hold it
    ASSERT_TRUE(picker.SetTime(old));
    COleDateTime gotOle;
    EXPECT_TRUE(picker.GetTime(gotOle));
    EXPECT_EQ(gotOle.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(gotOle.Format(L"%Y-%m-%d %H:%M:%S"), CString(L"1850-07-04 06:30:00"));

    // The third field is the day of the week, so 11 is the day of the month and 8:46 the time.
    SYSTEMTIME st = {2001, 9, 0, 11, 8, 46, 0, 0};
    ASSERT_TRUE(picker.SetTime(&st));
    SYSTEMTIME back = {};
    EXPECT_EQ(picker.GetTime(&back), (DWORD)GDT_VALID);
    EXPECT_EQ(back.wYear, 2001);
    EXPECT_EQ(back.wDay, 11);
    EXPECT_EQ(back.wMinute, 46);

    // February has no 30th, so the object's status is invalid and SetTime must refuse it.
    COleDateTime invalid(2001, 2, 30, 0, 0, 0);
    EXPECT_FALSE(picker.SetTime(invalid));
    EXPECT_EQ(parent.changes, 0);  // setting the time is no user change
}

TEST_F(DateTimeCtrlTest, UncheckedPickerHasNoTime) {
    CTime when(2020, 5, 6, 7, 8, 9);
    ASSERT_TRUE(picker.SetTime(&when));
    // The cast picks the CTime overload, since SetTime also takes a SYSTEMTIME pointer.
    ASSERT_TRUE(picker.SetTime((const CTime*)NULL));
    CTime kept(1999, 1, 1, 0, 0, 0);
    EXPECT_EQ(picker.GetTime(kept), (DWORD)GDT_NONE);
    EXPECT_EQ(kept, CTime(1999, 1, 1, 0, 0, 0));  // untouched
    COleDateTime ole(2000, 1, 1, 0, 0, 0);
    // This form succeeds even for an empty picker and reports the emptiness in the object's
    // status, where the CTime form returns GDT_NONE.
    EXPECT_TRUE(picker.GetTime(ole));
    EXPECT_EQ(ole.GetStatus(), COleDateTime::null);

    // A valid time checks the box again, so the null status below has something to clear.
    ASSERT_TRUE(picker.SetTime(COleDateTime(2010, 1, 2, 3, 4, 5)));
    EXPECT_EQ(picker.GetTime(kept), (DWORD)GDT_VALID);
    COleDateTime null;
    null.SetStatus(COleDateTime::null);
    ASSERT_TRUE(picker.SetTime(null));
    EXPECT_EQ(picker.GetTime(kept), (DWORD)GDT_NONE);
}

TEST_F(DateTimeCtrlTest, RangesFormatAndCalendarColours) {
    COleDateTime lo(2000, 1, 1, 0, 0, 0), hi(2000, 12, 31, 0, 0, 0);
    ASSERT_TRUE(picker.SetRange(&lo, &hi));
    COleDateTime gotLo, gotHi;
    EXPECT_EQ(picker.GetRange(&gotLo, &gotHi), (DWORD)(GDTR_MIN | GDTR_MAX));
    EXPECT_EQ(gotLo.Format(L"%Y-%m-%d"), CString(L"2000-01-01"));
    EXPECT_EQ(gotHi.Format(L"%Y-%m-%d"), CString(L"2000-12-31"));
    CTime ctLo, ctHi;
    EXPECT_EQ(picker.GetRange(&ctLo, &ctHi), (DWORD)(GDTR_MIN | GDTR_MAX));
    EXPECT_EQ(ctLo.GetYear(), 2000);

    CTime onlyMax(2030, 6, 1, 0, 0, 0);
    // A NULL end means no limit there. The call replaces both ends, so the minimum of 2000 set
    // above is gone and only GDTR_MAX comes back.
    ASSERT_TRUE(picker.SetRange(NULL, &onlyMax));
    EXPECT_EQ(picker.GetRange(&gotLo, &gotHi), (DWORD)GDTR_MAX);
    EXPECT_EQ(gotLo.GetStatus(), COleDateTime::null);
    EXPECT_EQ(gotHi.GetYear(), 2030);
    // Both outputs are optional: the flags still tell which limits are set.
    EXPECT_EQ(picker.GetRange((CTime*)NULL, (CTime*)NULL), (DWORD)GDTR_MAX);

    // Lies below the 2030 maximum; the earlier limit of 2000-12-31 would have excluded it.
    ASSERT_TRUE(picker.SetTime(COleDateTime(2024, 2, 29, 0, 0, 0)));
    // The quotes make the hyphens literal text in the picker's format.
    ASSERT_TRUE(picker.SetFormat(L"yyyy'-'MM'-'dd"));
    CString text;
    picker.GetWindowText(text);
    EXPECT_EQ(text, CString(L"2024-02-29"));

    picker.SetMonthCalColor(MCSC_TITLEBK, RGB(10, 20, 30));
    EXPECT_EQ(picker.GetMonthCalColor(MCSC_TITLEBK), RGB(10, 20, 30));
    // Setting a colour returns the one it replaces.
    EXPECT_EQ(picker.SetMonthCalColor(MCSC_TITLEBK, RGB(1, 2, 3)), RGB(10, 20, 30));
}

TEST_F(DateTimeCtrlTest, KeyboardChangeReachesTheParentsMap) {
    // From 10 February, one step up in day, month or year still gives a real date.
    ASSERT_TRUE(picker.SetTime(COleDateTime(2024, 2, 10, 0, 0, 0)));
    picker.SetFocus();
    picker.SendMessage(WM_KEYDOWN, VK_RIGHT, 0);  // onto a field
    picker.SendMessage(WM_KEYUP, VK_RIGHT, 0);
    picker.SendMessage(WM_KEYDOWN, VK_UP, 0);
    picker.SendMessage(WM_KEYUP, VK_UP, 0);
    EXPECT_GE(parent.changes, 1);
    EXPECT_EQ(parent.lastFlag, (DWORD)GDT_VALID);
    COleDateTime now;
    ASSERT_TRUE(picker.GetTime(now));
    // Which field the keys reach depends on the date format, so only a difference is checked.
    EXPECT_NE(now, COleDateTime(2024, 2, 10, 0, 0, 0));
}

}  // namespace
