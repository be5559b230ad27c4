// COleDateTime and COleDateTimeSpan. A DATE counts days from 30 December 1899; before
// that day it is negative while its fraction still counts forward within the day, so
// every calculation first maps it onto a plain time line ("linear" values below).
#include "afxdisp.h"
#include "afxtimeimpl_.h"
#include <oledb.h>
#include <math.h>

namespace {

// A LONGLONG, so that a day number times the seconds of a day is computed in 64 bits: kMaxDay
// alone gives about 2.6e11 seconds.
const LONGLONG kSecondsPerDay = 24 * 60 * 60;
// Day numbers of 1 January 100 and 31 December 9999.
const LONGLONG kMinDay = -657434;
const LONGLONG kMaxDay = 2958465;
// The largest distance between two valid dates, with a day of margin.
const double kMaxSpanDays = (double)(kMaxDay - kMinDay + 1);
// Days from 1 January 1970 to 30 December 1899.
const LONGLONG kDay0FromUnixDays = -25569;

const wchar_t kInvalidDateTime[] = L"Invalid DateTime";
const wchar_t kInvalidDateTimeSpan[] = L"Invalid DateTimeSpan";

// DATE -> time line: -1.25 (29 Dec 1899, 06:00) becomes -0.75.
double LinearFromDate(DATE dt) {
    if (dt >= 0) return dt;
    double day = ceil(dt);
    return day - (dt - day);
}

// Time line -> DATE: -0.75 becomes -1.25.
DATE DateFromLinear(double dblLinear) {
    if (dblLinear >= 0) return dblLinear;
    double day = floor(dblLinear);
    return day + (day - dblLinear);
}

bool IsDayInRange(LONGLONG day) { return day >= kMinDay && day <= kMaxDay; }
// The limits lie a whole day outside the valid day numbers and are themselves excluded, because a
// time of day moves a DATE away from zero at both ends: -657434.75 is still 18:00 on the first
// valid day.
bool IsDateInRange(DATE dt) { return !isnan(dt) && dt > (double)(kMinDay - 1) && dt < (double)(kMaxDay + 1); }

// The proleptic Gregorian calendar, counted in days from 1 January 1970.
LONGLONG DaysFromCivil(LONGLONG y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day at the end of the year; January and
    // February belong to the year before. For 1 January 1970, y becomes 1969, era 4, yoe 369, doy
    // 306 and doe 135080, and 4 * 146097 + 135080 - 719468 is 0.
    y -= m <= 2;
    LONGLONG era = (y >= 0 ? y : y - 399) / 400;
    unsigned yoe = (unsigned)(y - era * 400);
    unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + (LONGLONG)doe - 719468;
}

// Reverses DaysFromCivil through the same 400-year eras of 146097 days and years that start in
// March.
void CivilFromDays(LONGLONG z, int& y, int& m, int& d) {
    z += 719468;
    LONGLONG era = (z >= 0 ? z : z - 146096) / 146097;
    unsigned doe = (unsigned)(z - era * 146097);
    // Takes out the leap days before dividing, so that the last day of a leap year stays in its
    // year. For the last day of an era, doe 146096, this gives 145999 / 365 = 399; without the
    // final term it would be 146000 / 365 = 400, a year too far.
    unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    unsigned mp = (5 * doy + 2) / 153;
    d = (int)(doy - (153 * mp + 2) / 5 + 1);
    m = (int)(mp < 10 ? mp + 3 : mp - 9);
    // January and February were counted with the previous year, so they get one year back.
    y = (int)(yoe + era * 400 + (m <= 2));
}

LONGLONG DayNumber(int y, int m, int d) { return DaysFromCivil(y, (unsigned)m, (unsigned)d) - kDay0FromUnixDays; }

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must already be 1 to 12, since it indexes the table; SetDateTime tests it first.
    return m == 2 && IsLeapYear(y) ? 29 : days[m - 1];
}

// Rounds down where C++ division rounds toward zero. Six in the morning on the day before day 0 is
// -64800 seconds: plain division by 86400 gives day 0, this gives day -1.
LONGLONG FloorDiv(LONGLONG a, LONGLONG b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Loads the pattern and passes it to the caller's own Format through the callback, which lets both
// classes share the code. A string resource that cannot be loaded gives an empty result.
CString FormatResource(UINT nID, CString (*format)(const void*, LPCTSTR), const void* self) {
    CString pattern;
    if (!pattern.LoadString(nID)) return CString();
    return format(self, pattern);
}

}  // namespace

// --- COleDateTimeSpan ---

void COleDateTimeSpan::SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) {
    // The parts may be of any size or sign: one day and -6 hours make 0.75. The 60.0 moves the sum
    // to floating point, so large hour counts cannot overflow an int.
    m_span = lDays + ((nHours * 60.0 + nMins) * 60.0 + nSecs) / kSecondsPerDay;
    m_status = valid;
    CheckRange();
}

void COleDateTimeSpan::CheckRange() {
    // Written as a negated <= so that a NaN span also becomes invalid. Only a valid status is
    // changed; null stays null.
    if (m_status == valid && !(fabs(m_span) <= kMaxSpanDays)) m_status = invalid;
}

// Most seconds have no exact value as a fraction of a day, so the product can land just below a
// whole number. Rounding keeps the getters built on this from losing a second.
LONGLONG COleDateTimeSpan::TotalSeconds() const { return llround(m_span * kSecondsPerDay); }

double COleDateTimeSpan::GetTotalDays() const { return (double)(TotalSeconds() / kSecondsPerDay); }
double COleDateTimeSpan::GetTotalHours() const { return (double)(TotalSeconds() / 3600); }
double COleDateTimeSpan::GetTotalMinutes() const { return (double)(TotalSeconds() / 60); }
double COleDateTimeSpan::GetTotalSeconds() const { return (double)TotalSeconds(); }
LONG COleDateTimeSpan::GetDays() const { return (LONG)(TotalSeconds() / kSecondsPerDay); }
// The part left after whole days: 42 hours give 18. For a negative span the remainder is negative
// too, so the parts carry the sign of the span.
LONG COleDateTimeSpan::GetHours() const { return (LONG)(TotalSeconds() / 3600 % 24); }
LONG COleDateTimeSpan::GetMinutes() const { return (LONG)(TotalSeconds() / 60 % 60); }
LONG COleDateTimeSpan::GetSeconds() const { return (LONG)(TotalSeconds() % 60); }

COleDateTimeSpan COleDateTimeSpan::Combine(double dblSpan, const COleDateTimeSpan& a, const COleDateTimeSpan& b) {
    COleDateTimeSpan result;
    result.m_span = dblSpan;
    // Invalid outranks null, and the range check comes last because it may still turn a valid sum
    // into an invalid one.
    if (a.m_status == invalid || b.m_status == invalid) result.m_status = invalid;
    else if (a.m_status == null || b.m_status == null) result.m_status = null;
    result.CheckRange();
    return result;
}

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& dateSpan) const {
    return Combine(m_span + dateSpan.m_span, *this, dateSpan);
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& dateSpan) const {
    return Combine(m_span - dateSpan.m_span, *this, dateSpan);
}

CString COleDateTimeSpan::Format(LPCTSTR pFormat) const {
    if (m_status == null) return CString();
    if (m_status != valid) return CString(kInvalidDateTimeSpan);
    return CTimeSpan(TotalSeconds()).Format(pFormat);
}

CString COleDateTimeSpan::Format(UINT nID) const {
    return FormatResource(
        nID, [](const void* self, LPCTSTR f) { return static_cast<const COleDateTimeSpan*>(self)->Format(f); }, this);
}

// --- COleDateTime ---

COleDateTime WINAPI COleDateTime::GetCurrentTime() { return COleDateTime(_time64(NULL)); }

COleDateTime::COleDateTime(WORD wDosDate, WORD wDosTime) {
    // The date word holds years since 1980 in the top seven bits, then four bits of month and five
    // of day: 0x5821 is 1 January 2024. The time word counts seconds in steps of two. Values that
    // fit the bits but not the calendar, such as month 0, are refused by SetDateTime.
    SetDateTime(((wDosDate >> 9) & 0x7F) + 1980, (wDosDate >> 5) & 0x0F, wDosDate & 0x1F, wDosTime >> 11,
                (wDosTime >> 5) & 0x3F, (wDosTime & 0x1F) * 2);
}

COleDateTime::COleDateTime(const tagDBTIMESTAMP& dbts) {
    SetDateTime(dbts.year, dbts.month, dbts.day, dbts.hour, dbts.minute, dbts.second);
}

COleDateTime& COleDateTime::operator=(const VARIANT& varSrc) {
    if (varSrc.vt == VT_DATE) return *this = varSrc.date;
    VARIANT converted;
    ::VariantInit(&converted);
    // Converts into a separate VARIANT, so the source is left alone; the cast only satisfies the
    // function's signature.
    if (FAILED(::VariantChangeType(&converted, const_cast<VARIANT*>(&varSrc), 0, VT_DATE))) {
        m_dt = 0;
        m_status = invalid;
        return *this;
    }
    *this = converted.date;
    ::VariantClear(&converted);
    return *this;
}

COleDateTime& COleDateTime::operator=(DATE dtSrc) {
    m_dt = dtSrc;
    // An out-of-range value is still stored; only the status marks it as unusable.
    m_status = IsDateInRange(dtSrc) ? valid : invalid;
    return *this;
}

COleDateTime& COleDateTime::operator=(const __time64_t& timeSrc) {
    struct tm* t = _localtime64(&timeSrc);
    // The C runtime returns NULL for times it cannot represent.
    if (!t) {
        m_dt = 0;
        m_status = invalid;
        return *this;
    }
    SetDateTime(t->tm_year + 1900, t->tm_mon + 1, t->tm_mday, t->tm_hour, t->tm_min, t->tm_sec);
    return *this;
}

COleDateTime& COleDateTime::operator=(const SYSTEMTIME& systimeSrc) {
    // The milliseconds and the weekday of the source are ignored.
    SetDateTime(systimeSrc.wYear, systimeSrc.wMonth, systimeSrc.wDay, systimeSrc.wHour, systimeSrc.wMinute,
                systimeSrc.wSecond);
    return *this;
}

COleDateTime& COleDateTime::operator=(const FILETIME& filetimeSrc) {
    FILETIME local;
    SYSTEMTIME st;
    if (!::FileTimeToLocalFileTime(&filetimeSrc, &local) || !::FileTimeToSystemTime(&local, &st)) {
        m_dt = 0;
        m_status = invalid;
        return *this;
    }
    return *this = st;
}

// Returns 0 on success and 1 on failure, when the date is left at zero and invalid. Nothing is
// carried over: second 60 or 30 February is refused.
int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) {
    bool ok = nYear >= 100 && nYear <= 9999 && nMonth >= 1 && nMonth <= 12 && nDay >= 1 &&
              nDay <= DaysInMonth(nYear, nMonth) && nHour >= 0 && nHour <= 23 && nMin >= 0 && nMin <= 59 &&
              nSec >= 0 && nSec <= 59;
    if (!ok) {
        m_dt = 0;
        m_status = invalid;
        return 1;
    }
    // The time is added on the time line and converted afterwards. For 06:00 on 29 December 1899
    // this is -1 + 0.25 = -0.75, which is stored as -1.25.
    double linear = (double)DayNumber(nYear, nMonth, nDay) + ((nHour * 60.0 + nMin) * 60.0 + nSec) / kSecondsPerDay;
    m_dt = DateFromLinear(linear);
    m_status = valid;
    return 0;
}

// Splits the date into calendar fields, for the getters, the GetAs methods and the pattern Format.
// On failure st is left unwritten, so callers must test the result first.
bool COleDateTime::GetFields(SYSTEMTIME& st, int* pnDayOfYear) const {
    if (m_status != valid || !IsDateInRange(m_dt)) return false;
    // Rounds to whole seconds before splitting, so that a value just short of a full minute
    // carries into the minute, hour and day together. A DATE of -1.25 gives -64800 seconds, then
    // day -1 and second 21600, which is 06:00.
    LONGLONG seconds = llround(LinearFromDate(m_dt) * kSecondsPerDay);
    LONGLONG day = FloorDiv(seconds, kSecondsPerDay);
    if (!IsDayInRange(day)) return false;  // rounded past 31 December 9999
    LONGLONG secondOfDay = seconds - day * kSecondsPerDay;
    int y, m, d;
    CivilFromDays(day + kDay0FromUnixDays, y, m, d);
    st.wYear = (WORD)y;
    st.wMonth = (WORD)m;
    st.wDay = (WORD)d;
    // The added 7 keeps the remainder positive for days before day 0: day -1 gives 12 % 7 = 5, a
    // Friday.
    st.wDayOfWeek = (WORD)((day % 7 + 7 + 6) % 7);  // day 0 was a Saturday
    st.wHour = (WORD)(secondOfDay / 3600);
    st.wMinute = (WORD)(secondOfDay / 60 % 60);
    st.wSecond = (WORD)(secondOfDay % 60);
    st.wMilliseconds = 0;
    if (pnDayOfYear) *pnDayOfYear = (int)(day - DayNumber(y, 1, 1) + 1);
    return true;
}

bool COleDateTime::GetAsSystemTime(SYSTEMTIME& sysTime) const { return GetFields(sysTime); }

bool COleDateTime::GetAsUDATE(UDATE& udate) const {
    int nDayOfYear = 0;
    if (!GetFields(udate.st, &nDayOfYear)) return false;
    udate.wDayOfYear = (USHORT)nDayOfYear;
    return true;
}

bool COleDateTime::GetAsDBTIMESTAMP(tagDBTIMESTAMP& dbts) const {
    SYSTEMTIME st;
    if (!GetFields(st)) return false;
    dbts.year = (SHORT)st.wYear;
    dbts.month = st.wMonth;
    dbts.day = st.wDay;
    dbts.hour = st.wHour;
    dbts.minute = st.wMinute;
    dbts.second = st.wSecond;
    dbts.fraction = 0;
    return true;
}

int COleDateTime::GetYear() const { SYSTEMTIME st; return GetFields(st) ? st.wYear : AFX_OLE_DATETIME_ERROR; }
int COleDateTime::GetMonth() const { SYSTEMTIME st; return GetFields(st) ? st.wMonth : AFX_OLE_DATETIME_ERROR; }
int COleDateTime::GetDay() const { SYSTEMTIME st; return GetFields(st) ? st.wDay : AFX_OLE_DATETIME_ERROR; }
int COleDateTime::GetHour() const { SYSTEMTIME st; return GetFields(st) ? st.wHour : AFX_OLE_DATETIME_ERROR; }
int COleDateTime::GetMinute() const { SYSTEMTIME st; return GetFields(st) ? st.wMinute : AFX_OLE_DATETIME_ERROR; }
int COleDateTime::GetSecond() const { SYSTEMTIME st; return GetFields(st) ? st.wSecond : AFX_OLE_DATETIME_ERROR; }
int COleDateTime::GetDayOfWeek() const {
    SYSTEMTIME st;
    // SYSTEMTIME counts Sunday as 0, while this method returns 1 for it.
    return GetFields(st) ? st.wDayOfWeek + 1 : AFX_OLE_DATETIME_ERROR;
}
int COleDateTime::GetDayOfYear() const {
    SYSTEMTIME st;
    int nDayOfYear = 0;
    return GetFields(st, &nDayOfYear) ? nDayOfYear : AFX_OLE_DATETIME_ERROR;
}

CString COleDateTime::Format(DWORD dwFlags, LCID lcid) const {
    if (m_status == null) return CString();
    if (m_status != valid) return CString(kInvalidDateTime);
    BSTR text = NULL;
    // The system formats the DATE in its stored form, so it gets m_dt and not a time line value.
    // The returned string belongs to the caller and is freed below.
    if (FAILED(::VarBstrFromDate(m_dt, lcid, dwFlags, &text))) return CString();
    CString result(text, (int)::SysStringLen(text));
    ::SysFreeString(text);
    return result;
}

CString COleDateTime::Format(LPCTSTR lpszFormat) const {
    if (m_status == null) return CString();
    SYSTEMTIME st;
    int nDayOfYear = 0;
    if (!GetFields(st, &nDayOfYear)) return CString(kInvalidDateTime);
    struct tm t = {};
    // struct tm counts years from 1900, and months and days of the year from 0, where GetFields
    // counts the last two from 1.
    t.tm_year = st.wYear - 1900;
    t.tm_mon = st.wMonth - 1;
    t.tm_mday = st.wDay;
    t.tm_hour = st.wHour;
    t.tm_min = st.wMinute;
    t.tm_sec = st.wSecond;
    t.tm_wday = st.wDayOfWeek;
    t.tm_yday = nDayOfYear - 1;
    return AfxFormatTm(&t, lpszFormat);
}

CString COleDateTime::Format(UINT nFormatID) const {
    return FormatResource(
        nFormatID, [](const void* self, LPCTSTR f) { return static_cast<const COleDateTime*>(self)->Format(f); }, this);
}

bool COleDateTime::ParseDateTime(LPCTSTR lpszDate, DWORD dwFlags, LCID lcid) {
    DATE parsed = 0;
    HRESULT hr = ::VarDateFromStr(const_cast<LPOLESTR>(lpszDate ? lpszDate : L""), lcid, dwFlags, &parsed);
    if (FAILED(hr)) {
        // The stored value tells the two failures apart: -1 for a date that was understood but out
        // of range, 0 for other errors.
        m_dt = hr == DISP_E_OVERFLOW ? -1 : 0;
        m_status = invalid;
        return false;
    }
    *this = parsed;
    // The assignment checks the range again and sets the status, so a successful parse can still
    // return false.
    return m_status == valid;
}

COleDateTime COleDateTime::FromLinear(double dblLinear, bool bValid) {
    COleDateTime result;
    result.m_dt = DateFromLinear(dblLinear);
    // A caller passes bValid as false when an operand was unusable; the range is then not enough
    // to make the result valid.
    result.m_status = bValid && IsDateInRange(result.m_dt) ? valid : invalid;
    return result;
}

namespace {

// The status of a date combined with a span: invalid first, then null.
template <class A, class B>
int CombinedStatus(const A& a, const B& b) {
    if (a.m_status == A::invalid || b.m_status == B::invalid) return A::invalid;
    if (a.m_status == A::null || b.m_status == B::null) return A::null;
    return A::valid;
}

}  // namespace

COleDateTime COleDateTime::operator+(COleDateTimeSpan dateSpan) const {
    int status = CombinedStatus(*this, dateSpan);
    // The sum is made on the time line. Twelve hours after -1.25 is -0.75 + 0.5 = -0.25, stored as
    // -1.75, 18:00 on the same day; adding to the raw DATE would give -0.75, which is a day later.
    COleDateTime result = FromLinear(LinearFromDate(m_dt) + dateSpan.m_span, status == valid);
    // FromLinear knows only valid and invalid, so a null status has to be put back here.
    if (status != valid) result.m_status = (DateTimeStatus)status;
    return result;
}

COleDateTime COleDateTime::operator-(COleDateTimeSpan dateSpan) const { return *this + (-dateSpan); }

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& date) const {
    COleDateTimeSpan result(LinearFromDate(m_dt) - LinearFromDate(date.m_dt));
    int status = CombinedStatus(*this, date);
    // The status comes from the date's enumeration and is cast to the span's, so both must give
    // null and invalid the same numbers.
    if (status != valid) result.m_status = (COleDateTimeSpan::DateTimeSpanStatus)status;
    return result;
}

bool COleDateTime::operator==(const COleDateTime& date) const {
    // Compares the exact doubles without rounding, so two dates that show the same second can
    // still differ. The status must match as well.
    return m_status == date.m_status && LinearFromDate(m_dt) == LinearFromDate(date.m_dt);
}

bool COleDateTime::operator<(const COleDateTime& date) const {
    // Raw values would order times before day 0 wrongly: -1.75 is less than -1.25 but is twelve
    // hours later.
    return LinearFromDate(m_dt) < LinearFromDate(date.m_dt);
}
