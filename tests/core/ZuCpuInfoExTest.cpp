// CZuCpuInfoEx: the text form from the system's processor times, the arithmetic on
// known times (through the query seam), copies, and a missing query function.
#include <Orvale.h>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace {

// Cumulative 100-ns times of one processor, as the system counts them (kernel
// includes idle).
struct Times {
    long long idle, kernel, user;
};

// The samples the fake query hands out, one per call; the last one repeats.
std::vector<std::vector<Times>> g_samples;
size_t g_calls = 0;

LONG WINAPI ScriptedQuery(int infoClass, void* buffer, ULONG length, ULONG*) {
    if (infoClass != 8) return (LONG)0xC0000003;
    const std::vector<Times>& sample = g_samples[std::min(g_calls++, g_samples.size() - 1)];
    BYTE* record = static_cast<BYTE*>(buffer);
    for (ULONG at = 0, p = 0; at + 48 <= length; at += 48, ++p) {
        Times t = p < sample.size() ? sample[p] : Times{0, 0, 0};
        memset(record + at, 0, 48);
        memcpy(record + at, &t.idle, 8);
        memcpy(record + at + 8, &t.kernel, 8);
        memcpy(record + at + 16, &t.user, 8);
    }
    return 0;
}

CZuCpuInfoEx::QueryFunction FindScripted() { return ScriptedQuery; }
CZuCpuInfoEx::QueryFunction FindNothing() { return NULL; }

class QuerySeam {
public:
    explicit QuerySeam(CZuCpuInfoEx::QueryFunction (*find)()) : m_saved(CZuCpuInfoEx::s_pfnFindQuery) {
        CZuCpuInfoEx::s_pfnFindQuery = find;
        g_calls = 0;
    }
    ~QuerySeam() { CZuCpuInfoEx::s_pfnFindQuery = m_saved; }

private:
    CZuCpuInfoEx::QueryFunction (*m_saved)();
};

int SystemProcessors() {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return (int)info.dwNumberOfProcessors;
}

std::vector<double> Values(const CString& text) {
    std::vector<double> values;
    std::wstring s(text.GetString());
    for (size_t at = 0; at <= s.size();) {
        size_t comma = s.find(L',', at);
        if (comma == std::wstring::npos) comma = s.size();
        values.push_back(_wtof(s.substr(at, comma - at).c_str()));
        at = comma + 1;
    }
    return values;
}

// The expected text for per-processor loads, the rest of the processors idle-less
// (zero span: 0.00).
CString Expected(const std::vector<const wchar_t*>& loads, const wchar_t* average) {
    CString text;
    for (int p = 0; p < SystemProcessors(); ++p) {
        text += p < (int)loads.size() ? loads[p] : L"0.00";
        text += L",";
    }
    return text + average;
}

}  // namespace

TEST(ZuCpuInfoEx, SystemLoadHasOneValuePerProcessorAndTheAverage) {
    CZuCpuInfoEx cpu;
    EXPECT_EQ(SystemProcessors(), cpu.GetCpuNumber());
    // Some work, so that time passes between the samples.
    volatile double sink = 0;
    for (int i = 0; i < 3000000; ++i) sink = sink + i * 0.5;
    CString text = cpu.GetCpuUsage();
    std::wregex form(L"^(\\d{1,3}\\.\\d\\d,)+\\d{1,3}\\.\\d\\d$");
    EXPECT_TRUE(std::regex_match(std::wstring(text.GetString()), form)) << text.GetString();
    std::vector<double> values = Values(text);
    ASSERT_EQ((size_t)cpu.GetCpuNumber() + 1, values.size());
    double total = 0;
    for (int p = 0; p < cpu.GetCpuNumber(); ++p) {
        EXPECT_GE(values[p], 0.0);
        EXPECT_LE(values[p], 100.0);
        total += values[p];
    }
    EXPECT_NEAR(total / cpu.GetCpuNumber(), values.back(), 0.01);
}

TEST(ZuCpuInfoEx, LoadsFromKnownProcessorTimes) {
    QuerySeam seam(FindScripted);
    struct Case {
        const char* name;
        Times before[2], after[2];
        std::vector<const wchar_t*> loads;
        const wchar_t* average;
    } cases[] = {
        // Idle the whole interval, and never idle.
        {"idle and busy", {{100, 200, 50}, {0, 0, 0}}, {{300, 400, 50}, {0, 300, 100}}, {L"0.00", L"100.00"}, nullptr},
        // A quarter of the time at work: 1000 of 4000 units not idle.
        {"quarter", {{0, 0, 0}, {0, 0, 0}}, {{3000, 3500, 500}, {1000, 1000, 3000}}, {L"25.00", L"75.00"}, nullptr},
        // No time passed at all: nothing measured, so no load (never a division by 0).
        {"no time", {{5, 10, 5}, {5, 10, 5}}, {{5, 10, 5}, {5, 10, 5}}, {L"0.00", L"0.00"}, nullptr},
        // Counts that do not add up stay inside 0-100.
        {"out of range", {{0, 0, 0}, {500, 500, 0}}, {{900, 600, 0}, {0, 600, 0}}, {L"0.00", L"100.00"}, nullptr},
    };
    for (Case& c : cases) {
        g_samples = {{c.before[0], c.before[1]}, {c.after[0], c.after[1]}};
        g_calls = 0;
        CZuCpuInfoEx cpu;
        CString text = cpu.GetCpuUsage();
        // The average over every processor of the machine; those past the two set
        // here saw no time.
        std::vector<double> values = Values(text);
        double total = 0;
        for (size_t p = 0; p + 1 < values.size(); ++p) total += values[p];
        CString average;
        average.Format(L"%0.2f", total / SystemProcessors());
        EXPECT_EQ(Expected(c.loads, average), text) << c.name;
    }
}

TEST(ZuCpuInfoEx, EachCallMeasuresSinceThePreviousOne) {
    QuerySeam seam(FindScripted);
    g_samples = {{{0, 0, 0}}, {{100, 200, 0}}, {{100, 300, 100}}};
    CZuCpuInfoEx cpu;
    EXPECT_TRUE(cpu.GetCpuUsage().Find(L"50.00") == 0);   // 100 of 200 idle
    EXPECT_TRUE(cpu.GetCpuUsage().Find(L"100.00") == 0);  // then none of 200
}

TEST(ZuCpuInfoEx, CopiesKeepSamplesOfTheirOwn) {
    QuerySeam seam(FindScripted);
    // Constructed at sample 0; the original then measures 0 -> 1 and the copy
    // 0 -> 2, not 1 -> 2 as it would with a shared sample block.
    g_samples = {{{0, 0, 0}}, {{100, 100, 0}}, {{100, 400, 0}}};
    CZuCpuInfoEx original;
    CZuCpuInfoEx copy(original);
    EXPECT_EQ(0, original.GetCpuUsage().Find(L"0.00"));   // 100 of 100 idle
    EXPECT_EQ(0, copy.GetCpuUsage().Find(L"75.00"));      // 100 of 400 idle
    CZuCpuInfoEx assigned;
    assigned = copy;
    assigned = assigned;
    EXPECT_EQ(copy.GetCpuUsage(), assigned.GetCpuUsage());
    // Each of the four releases its own block when it goes.
}

TEST(ZuCpuInfoEx, WithoutTheQueryFunctionEveryValueIsMinusOne) {
    QuerySeam seam(FindNothing);
    CZuCpuInfoEx cpu;
    CString expected;
    for (int p = 0; p <= SystemProcessors(); ++p) expected += p ? L",-1" : L"-1";
    EXPECT_EQ(expected, cpu.GetCpuUsage());
    EXPECT_EQ(expected, cpu.GetCpuUsage());
    EXPECT_EQ(SystemProcessors(), cpu.GetCpuNumber());
}
