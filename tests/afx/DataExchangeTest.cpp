// The data exchange forms for BYTE, short, float and double edits, scroll bars, date
// and time pickers and IP address controls: what loading shows, what saving reads,
// and a failed field (the prompt, the focus, the member left alone).
#include <afxdtctl.h>
#include <DialogTemplate.h>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The first four must stay consecutive, because the tests build their edits by counting from
// IDC_BYTE to IDC_DOUBLE.
enum {
    IDC_BYTE = 10,
    IDC_SHORT,
    IDC_FLOAT,
    IDC_DOUBLE,
    IDC_SCROLL = 20,
    IDC_OLEDATE,
    IDC_CTIME,
    IDC_ADDRESS,
    IDC_DATETEXT,
};

// Filled by RecordPrompt, which takes the place of the message box: a failed field leaves its
// prompt here and does not wait for a user.
std::vector<CString> g_prompts;
void AFXAPI RecordPrompt(HWND, LPCTSTR lpszText) { g_prompts.push_back(lpszText); }

class ExchangeDialog : public CDialog {
public:
    BYTE m_byte = 50;
    short m_short = -5;
    float m_float = 0.1f;
    double m_double = 1.0 / 3;
    int m_scroll = 40;
    // OLE dates count days from 30 December 1899, so this one is negative and has a time part as
    // well, where the fraction counts forward from midnight even though the day is negative.
    COleDateTime m_ole = COleDateTime(1890, 6, 15, 12, 0, 0);
    COleDateTime m_oleMin = COleDateTime(1880, 1, 1, 0, 0, 0);
    COleDateTime m_oleMax = COleDateTime(1900, 12, 31, 0, 0, 0);
    CTime m_time = CTime(2024, 2, 29, 13, 45, 10);
    DWORD m_address = MAKEIPADDRESS(192, 168, 0, 1);
    CString m_dateText = L"2020-01-31";

    CScrollBar scroll;
    CDateTimeCtrl olePicker, timePicker, textPicker;
    CIPAddressCtrl address;

    BOOL OnInitDialog() override {
        // The controls exist before the first exchange, as those of a template would.
        scroll.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, 150, 100, 165), this, IDC_SCROLL);
        // A new scroll-bar control has an empty range that would hold every position at 0. The
        // range must therefore be there before the base class loads 40.
        scroll.SetScrollRange(0, 100, FALSE);
        // DTS_SHOWNONE adds the check box, without which the picker could not hold a null date.
        olePicker.Create(WS_CHILD | WS_VISIBLE | DTS_SHOWNONE, CRect(0, 170, 150, 190), this, IDC_OLEDATE);
        timePicker.Create(WS_CHILD | WS_VISIBLE | DTS_TIMEFORMAT, CRect(0, 195, 150, 215), this, IDC_CTIME);
        address.Create(WS_CHILD | WS_VISIBLE, CRect(0, 220, 150, 240), this, IDC_ADDRESS);
        textPicker.Create(WS_CHILD | WS_VISIBLE, CRect(160, 170, 300, 190), this, IDC_DATETEXT);
        // A fixed format makes the shown text independent of the user's regional settings; the
        // quotes keep the hyphens literal.
        textPicker.SetFormat(L"yyyy'-'MM'-'dd");
        // The base class runs the first load, UpdateData(FALSE), so everything the exchange
        // touches has to exist by now.
        return CDialog::OnInitDialog();
    }

    // Serves both directions. Each check follows the transfer of its own field, since a failure
    // puts the focus on the control handled last. A failure also ends the function, so the fields
    // further down are not saved.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, IDC_BYTE, m_byte);
        DDV_MinMaxByte(pDX, m_byte, 10, 200);
        DDX_Text(pDX, IDC_SHORT, m_short);
        DDV_MinMaxShort(pDX, m_short, -100, 100);
        DDX_Text(pDX, IDC_FLOAT, m_float);
        DDV_MinMaxFloat(pDX, m_float, -1.5f, 5e5f);
        DDX_Text(pDX, IDC_DOUBLE, m_double);
        DDV_MinMaxDouble(pDX, m_double, -10.0, 10.0);
        DDX_Scroll(pDX, IDC_SCROLL, m_scroll);
        DDX_DateTimeCtrl(pDX, IDC_OLEDATE, m_ole);
        DDV_MinMaxDateTime(pDX, m_ole, &m_oleMin, &m_oleMax);
        DDX_DateTimeCtrl(pDX, IDC_CTIME, m_time);
        DDX_IPAddress(pDX, IDC_ADDRESS, m_address);
        DDX_DateTimeCtrl(pDX, IDC_DATETEXT, m_dateText);
    }

    CString Text(int id) {
        CString text;
        GetDlgItemText(id, text);
        return text;
    }
};

struct DataExchangeTest : public ::testing::Test {
    CWnd owner;
    ExchangeDialog dlg;
    DialogTemplate tmpl{L"exchange", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 220, 170};

    void SetUp() override {
        // The vector is global and would otherwise still hold the prompts of an earlier test.
        g_prompts.clear();
        CDataExchange::s_pfnReportError = RecordPrompt;
        ASSERT_TRUE(owner.CreateEx(0, NULL, L"owner", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, NULL, NULL));
        // Places the edits 16 units apart, at 10, 26, 42 and 58 for the IDs 10 to 13.
        for (WORD id = IDC_BYTE; id <= IDC_DOUBLE; ++id) tmpl.Add(0x81, id, L"", ES_AUTOHSCROLL | WS_TABSTOP, 10, 10 + (id - IDC_BYTE) * 16, 100, 14);
        // OnInitDialog runs inside this call, so the members are already shown when a test starts.
        ASSERT_TRUE(dlg.CreateIndirect(tmpl.Get(), &owner));
    }
    void TearDown() override {
        if (dlg.m_hWnd) dlg.DestroyWindow();
        // The hook is static and shared by all exchanges, so it must not outlast the test.
        CDataExchange::s_pfnReportError = NULL;
    }
};

TEST_F(DataExchangeTest, LoadingShowsTheMembers) {
    EXPECT_EQ(dlg.Text(IDC_BYTE), CString(L"50"));
    EXPECT_EQ(dlg.Text(IDC_SHORT), CString(L"-5"));
    EXPECT_EQ(dlg.Text(IDC_FLOAT), CString(L"0.1"));                 // FLT_DIG digits
    EXPECT_EQ(dlg.Text(IDC_DOUBLE), CString(L"0.333333333333333"));  // DBL_DIG digits
    dlg.m_float = 1234567.0f;
    dlg.m_double = 2.5e-300;
    dlg.UpdateData(FALSE);
    // Six significant digits turn 1234567 into 1.23457e+006; the exponent is expected with three
    // digits.
    EXPECT_EQ(dlg.Text(IDC_FLOAT), CString(L"1.23457e+006"));
    EXPECT_EQ(dlg.Text(IDC_DOUBLE), CString(L"2.5e-300"));

    EXPECT_EQ(dlg.scroll.GetScrollPos(), 40);
    COleDateTime shown;
    ASSERT_TRUE(dlg.olePicker.GetTime(shown));
    EXPECT_EQ(shown.Format(L"%Y-%m-%d %H:%M"), CString(L"1890-06-15 12:00"));
    COleDateTime lo, hi;
    EXPECT_EQ(dlg.olePicker.GetRange(&lo, &hi), (DWORD)(GDTR_MIN | GDTR_MAX));  // set by DDV_MinMaxDateTime
    EXPECT_EQ(lo.GetYear(), 1880);
    EXPECT_EQ(hi.GetYear(), 1900);
    CTime time;
    ASSERT_EQ(dlg.timePicker.GetTime(time), (DWORD)GDT_VALID);
    EXPECT_EQ(time, CTime(2024, 2, 29, 13, 45, 10));
    DWORD address = 0;
    // The result is the number of fields filled in, and all four are.
    EXPECT_EQ(dlg.address.GetAddress(address), 4);
    EXPECT_EQ(address, (DWORD)MAKEIPADDRESS(192, 168, 0, 1));
    EXPECT_EQ(dlg.Text(IDC_DATETEXT), CString(L"2020-01-31"));
    EXPECT_TRUE(g_prompts.empty());
}

TEST_F(DataExchangeTest, SavingReadsTheControls) {
    // Blanks around a number are accepted, and 200, like the -100 below, is exactly the limit, so
    // the limits are inclusive.
    dlg.SetDlgItemText(IDC_BYTE, L" 200 ");
    dlg.SetDlgItemText(IDC_SHORT, L"-100");
    dlg.SetDlgItemText(IDC_FLOAT, L"2.5e2");
    dlg.SetDlgItemText(IDC_DOUBLE, L"-9.75");
    dlg.scroll.SetScrollPos(70);
    // As an OLE date this is -1.25: day -1 with a quarter of a day added in magnitude. Plain
    // arithmetic on the value would land on the wrong day or hour.
    dlg.olePicker.SetTime(COleDateTime(1899, 12, 29, 6, 0, 0));
    CTime later(2025, 1, 2, 3, 4, 5);
    dlg.timePicker.SetTime(&later);
    dlg.address.SetAddress(10, 1, 2, 3);
    dlg.textPicker.SetTime(COleDateTime(2021, 7, 8, 0, 0, 0));
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_byte, 200);
    EXPECT_EQ(dlg.m_short, -100);
    EXPECT_FLOAT_EQ(dlg.m_float, 250.0f);
    EXPECT_DOUBLE_EQ(dlg.m_double, -9.75);
    EXPECT_EQ(dlg.m_scroll, 70);
    EXPECT_EQ(dlg.m_ole.Format(L"%Y-%m-%d %H:%M"), CString(L"1899-12-29 06:00"));
    EXPECT_EQ(dlg.m_time, later);
    EXPECT_EQ(dlg.m_address, (DWORD)MAKEIPADDRESS(10, 1, 2, 3));
    EXPECT_EQ(dlg.m_dateText, CString(L"2021-07-08"));

    dlg.olePicker.SetTime(COleDateTime());  // unchecked: a null date
    COleDateTime null;
    // The null status, not a particular date, is what clears the picker's check box.
    null.SetStatus(COleDateTime::null);
    ASSERT_TRUE(dlg.olePicker.SetTime(null));
    // The range check has to let a null date through, or this save would fail.
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_ole.GetStatus(), COleDateTime::null);
}

TEST_F(DataExchangeTest, FailedFieldStopsTheExchangeWithTheFocusOnIt) {
    // Two kinds of failure: a text that cannot be converted leaves the member alone, while a
    // number outside the limits has already been stored when the check rejects it. "5" therefore
    // ends up in `m_byte`, but "256" does not.
    struct Case {
        int id;
        const wchar_t* text;
        const wchar_t* prompt;
        bool memberKept;  // a text that is no number never reaches the member
    } cases[] = {
        {IDC_BYTE, L"256", L"Please enter an integer between 0 and 255.", true},
        {IDC_BYTE, L"-1", L"Please enter an integer between 0 and 255.", true},
        {IDC_BYTE, L"abc", L"Please enter an integer between 0 and 255.", true},
        {IDC_BYTE, L"5", L"Please enter an integer between 10 and 200.", false},
        {IDC_SHORT, L"32768", L"Please enter an integer.", true},
        {IDC_SHORT, L"1.5", L"Please enter an integer.", true},
        {IDC_SHORT, L"-32768", L"Please enter an integer between -100 and 100.", false},
        {IDC_FLOAT, L"1e39", L"Please enter a number.", true},  // too large for a float
        {IDC_FLOAT, L"2,5", L"Please enter a number.", true},
        {IDC_FLOAT, L"-2", L"Please enter a number between -1.5 and 500000.", false},
        {IDC_DOUBLE, L"1e400", L"Please enter a number.", true},
        {IDC_DOUBLE, L"3.25x", L"Please enter a number.", true},
        {IDC_DOUBLE, L"10.5", L"Please enter a number between -10 and 10.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Gives the default values only; its window is never created.
        ExchangeDialog fresh;  // the defaults
        dlg.m_byte = fresh.m_byte;
        dlg.m_short = fresh.m_short;
        dlg.m_float = fresh.m_float;
        dlg.m_double = fresh.m_double;
        dlg.m_scroll = fresh.m_scroll;
        // Puts valid values back into every control, so the one text set below is the only cause
        // of a failure.
        dlg.UpdateData(FALSE);
        g_prompts.clear();
        dlg.SetDlgItemText(c.id, c.text);
        // Differs from the member's 40. The scroll bar comes after the four edits in the exchange,
        // so 90 must not reach `m_scroll`.
        dlg.scroll.SetScrollPos(90);
        EXPECT_FALSE(dlg.UpdateData(TRUE));
        EXPECT_EQ(g_prompts, std::vector<CString>({c.prompt}));
        EXPECT_EQ(::GetFocus(), dlg.GetDlgItem(c.id)->m_hWnd);
        // The message packs the start of the selection into the low word and the end into the high
        // word.
        DWORD sel = (DWORD)dlg.GetDlgItem(c.id)->SendMessage(EM_GETSEL);
        EXPECT_EQ(LOWORD(sel), 0);
        EXPECT_EQ(HIWORD(sel), (WORD)wcslen(c.text));  // the whole text selected
        EXPECT_EQ(dlg.m_scroll, 40);                     // nothing after the field ran
        // Picks the member that belongs to the case's ID; the last branch is the double.
        bool kept = c.id == IDC_BYTE     ? dlg.m_byte == fresh.m_byte
                    : c.id == IDC_SHORT  ? dlg.m_short == fresh.m_short
                    : c.id == IDC_FLOAT  ? dlg.m_float == fresh.m_float
                                         : dlg.m_double == fresh.m_double;
        EXPECT_EQ(kept, c.memberKept);
    }
}

TEST_F(DataExchangeTest, DateRangeIsLeftAloneForAnInitialValueOutsideIt) {
    ExchangeDialog outside;
    // The picker would pull a date outside its range to a limit and so show something other than
    // the member. The range is therefore not set, and 1950 stays.
    outside.m_ole = COleDateTime(1950, 1, 1, 0, 0, 0);  // after m_oleMax
    DialogTemplate empty(L"outside", WS_POPUP | WS_CAPTION);
    for (WORD id = IDC_BYTE; id <= IDC_DOUBLE; ++id) empty.Add(0x81, id, L"", 0, 10, 10 + (id - IDC_BYTE) * 16, 100, 14);
    ASSERT_TRUE(outside.CreateIndirect(empty.Get(), &owner));
    COleDateTime lo, hi;
    EXPECT_EQ(outside.olePicker.GetRange(&lo, &hi), 0u);
    COleDateTime shown;
    ASSERT_TRUE(outside.olePicker.GetTime(shown));
    EXPECT_EQ(shown.GetYear(), 1950);
    // TearDown destroys only `dlg`, so a dialog made by the test is closed here, while its owner
    // still exists.
    outside.DestroyWindow();
}

// 64-bit members, the exact string of a list box and a slider's limits.
class WideDialog : public CDialog {
public:
    LONGLONG m_signed = -9000000000LL;
    // Above the largest signed 64-bit number, about 9.22e18, so converting it as signed would
    // fail.
    ULONGLONG m_unsigned = 18000000000000000000ULL;
    CString m_item = L"ab";
    DWORD m_level = 7;
    CListBox list;
    CSliderCtrl slider;
    BOOL OnInitDialog() override {
        list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(0, 60, 100, 120), this, IDC_SCROLL);
        // The order matters: "abc" comes first and starts with "ab", so a search by prefix would
        // pick index 0. The list is not sorted, so the order holds.
        for (const wchar_t* item : {L"abc", L"ab", L"a"}) list.AddString(item);
        slider.Create(WS_CHILD | WS_VISIBLE, CRect(0, 130, 100, 150), this, IDC_CTIME);
        return CDialog::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, IDC_BYTE, m_signed);
        DDV_MinMaxLongLong(pDX, m_signed, -10000000000LL, 10000000000LL);
        DDX_Text(pDX, IDC_SHORT, m_unsigned);
        DDV_MinMaxULongLong(pDX, m_unsigned, 0, 18000000000000000001ULL);
        DDX_LBStringExact(pDX, IDC_SCROLL, m_item);
        // The slider exchange takes an int and its limit check a DWORD; the cast lets one member
        // serve both, as they have the same size.
        DDX_Slider(pDX, IDC_CTIME, (int&)m_level);
        DDV_MinMaxSlider(pDX, m_level, 5, 25);
    }
};

TEST_F(DataExchangeTest, WideNumbersExactListStringsAndSliderLimits) {
    WideDialog wide;
    DialogTemplate t(L"wide", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 200, 100);
    t.Add(0x81, IDC_BYTE, L"", ES_AUTOHSCROLL, 10, 10, 150, 14);
    t.Add(0x81, IDC_SHORT, L"", ES_AUTOHSCROLL, 10, 26, 150, 14);
    ASSERT_TRUE(wide.CreateIndirect(t.Get(), &owner));
    CString text;
    wide.GetDlgItemText(IDC_BYTE, text);
    EXPECT_EQ(CString(L"-9000000000"), text);
    wide.GetDlgItemText(IDC_SHORT, text);
    EXPECT_EQ(CString(L"18000000000000000000"), text);
    EXPECT_EQ(1, wide.list.GetCurSel());  // "ab" itself, not "abc" that starts with it
    EXPECT_EQ(5, wide.slider.GetRangeMin());
    EXPECT_EQ(25, wide.slider.GetRangeMax());

    // The smallest signed 64-bit number, with blanks around it. It converts, so what stops it is
    // the limit of -10000000000 and not the conversion.
    wide.SetDlgItemText(IDC_BYTE, L" -9223372036854775808 ");
    wide.SetDlgItemText(IDC_SHORT, L"18000000000000000001");
    wide.list.SetCurSel(2);
    ASSERT_FALSE(wide.UpdateData(TRUE));  // the first is below its limit
    EXPECT_EQ(g_prompts.back(), CString(L"Please enter an integer between -10000000000 and 10000000000."));
    // Now the value is above the upper limit of 10000000000, so the save stops at the first field
    // again.
    wide.SetDlgItemText(IDC_BYTE, L"123456789012");
    ASSERT_FALSE(wide.UpdateData(TRUE));
    wide.SetDlgItemText(IDC_BYTE, L"-12");
    // Only this save gets past the first field, so the second number, which is exactly its upper
    // limit, and the list's "a" are read here for the first time.
    ASSERT_TRUE(wide.UpdateData(TRUE));
    EXPECT_EQ(-12, wide.m_signed);
    EXPECT_EQ(18000000000000000001ULL, wide.m_unsigned);
    EXPECT_EQ(CString(L"a"), wide.m_item);

    struct Case {
        int id;
        const wchar_t* text;
        const wchar_t* prompt;
    } cases[] = {
        {IDC_BYTE, L"9223372036854775808", L"Please enter an integer."},  // one past the largest
        {IDC_BYTE, L"12x", L"Please enter an integer."},
        {IDC_SHORT, L"18446744073709551616", L"Please enter a positive integer."},
        {IDC_SHORT, L"-1", L"Please enter a positive integer."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Both edits get a valid number first, so the prompt can come only from the text of the
        // case.
        wide.SetDlgItemText(IDC_BYTE, L"1");
        wide.SetDlgItemText(IDC_SHORT, L"1");
        wide.SetDlgItemText(c.id, c.text);
        g_prompts.clear();
        EXPECT_FALSE(wide.UpdateData(TRUE));
        EXPECT_EQ(g_prompts, std::vector<CString>({c.prompt}));
    }
    wide.DestroyWindow();
}

}  // namespace
