// CZuCpuInfoEx: processor times from the system, differences between samples.
#include "ZuCpuInfoEx.h"
#include "GlobalHelper.h"

#include <vector>

namespace {

// Measures how busy each processor was between two samples of the system's time counters and
// reports the percentages as text. The constructor takes the first sample as a baseline, and each
// successful GetCpuUsage compares a new sample with it and then makes the new one the baseline. A
// result therefore covers the time since the previous successful call. Baseline, query buffer and
// query function live in a heap block that each object owns alone, so copying an object copies the
// block.
const int kProcessorPerformanceInformation = 8;

// The system's record per processor: 100-ns counts; kernel time includes idle time.
struct ProcessorTimes {
    LARGE_INTEGER idle;
    LARGE_INTEGER kernel;
    LARGE_INTEGER user;
    LARGE_INTEGER unread[2];
    ULONG interrupts;
};
// Five 8-byte counters and a 4-byte count make 44 bytes, padded to 48. Another size would shift
// every record after the first in the query's answer.
static_assert(sizeof(ProcessorTimes) == 48, "the system's record is 48 bytes");

// High part 1 and low part 5 give 4294967301. The low part must count as unsigned, or values from
// 2147483648 up would subtract.
double ToDouble(const LARGE_INTEGER& t) { return t.HighPart * 4294967296.0 + (double)(DWORD)t.LowPart; }

CZuCpuInfoEx::QueryFunction FindSystemQuery() {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll ? (CZuCpuInfoEx::QueryFunction)(void*)GetProcAddress(ntdll, "NtQuerySystemInformation") : NULL;
}

}  // namespace

CZuCpuInfoEx::QueryFunction (*CZuCpuInfoEx::s_pfnFindQuery)() = FindSystemQuery;

struct CZuCpuInfoEx::SampleBlock {
    std::vector<double> previous;         // user, kernel, idle per processor
    std::vector<ProcessorTimes> buffer;   // the query's answer
    QueryFunction query = NULL;
};

CZuCpuInfoEx::CZuCpuInfoEx() : m_pBlock(NULL), m_nProcessors(0) {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    m_nProcessors = (int)info.dwNumberOfProcessors;
    // InitData sizes its arrays from m_nProcessors, so the count must be known by now.
    InitData();
}

CZuCpuInfoEx::CZuCpuInfoEx(const CZuCpuInfoEx& other)
    : m_pBlock(other.m_pBlock ? new SampleBlock(*other.m_pBlock) : NULL),
      m_strUsage(other.m_strUsage),
      m_nProcessors(other.m_nProcessors) {}

CZuCpuInfoEx& CZuCpuInfoEx::operator=(const CZuCpuInfoEx& other) {
    if (this == &other) return *this;
    // Copied before the old block is released, so a failed allocation leaves this object as it
    // was.
    SampleBlock* copy = other.m_pBlock ? new SampleBlock(*other.m_pBlock) : NULL;
    ReleaseData();
    m_pBlock = copy;
    m_strUsage = other.m_strUsage;
    m_nProcessors = other.m_nProcessors;
    return *this;
}

CZuCpuInfoEx::~CZuCpuInfoEx() { ReleaseData(); }

void CZuCpuInfoEx::ReleaseData() {
    delete m_pBlock;
    m_pBlock = NULL;
}

void CZuCpuInfoEx::InitData() {
    m_pBlock = new SampleBlock;
    m_pBlock->previous.assign((size_t)m_nProcessors * 3, 0.0);
    m_pBlock->buffer.resize((size_t)m_nProcessors);
    m_pBlock->query = s_pfnFindQuery ? s_pfnFindQuery() : NULL;
    if (!m_pBlock->query) {
        ZU_LOG_EVENT(L"");
        return;
    }
    // If this sample fails the baseline stays zero, and the first successful reading averages over
    // all the time the counters hold.
    if (!TakeSample()) return;
    for (int i = 0; i < m_nProcessors; ++i) {
        const ProcessorTimes& t = m_pBlock->buffer[i];
        m_pBlock->previous[i * 3 + 0] = ToDouble(t.user);
        m_pBlock->previous[i * 3 + 1] = ToDouble(t.kernel);
        m_pBlock->previous[i * 3 + 2] = ToDouble(t.idle);
    }
}

bool CZuCpuInfoEx::TakeSample() {
    ULONG length = (ULONG)(m_nProcessors * sizeof(ProcessorTimes));
    return m_pBlock->query(kProcessorPerformanceInformation, m_pBlock->buffer.data(), length, NULL) == 0;
}

CString CZuCpuInfoEx::GetCpuUsage() {
    GetCpuUsageCore();
    return m_strUsage;
}

void CZuCpuInfoEx::SetFailureText() {
    CString text;
    // Runs once more than there are processors, for the average at the end: two processors give
    // "-1,-1,-1".
    for (int i = 0; i <= m_nProcessors; ++i) text += L",-1";
    m_strUsage = text.Mid(1);
}

void CZuCpuInfoEx::GetCpuUsageCore() {
    if (!m_pBlock || !m_pBlock->query || !TakeSample()) {
        ZU_LOG_EVENT(L"");
        SetFailureText();
        return;
    }
    CString text, value;
    double total = 0.0;
    for (int i = 0; i < m_nProcessors; ++i) {
        const ProcessorTimes& t = m_pBlock->buffer[i];
        double* previous = &m_pBlock->previous[i * 3];
        double user = ToDouble(t.user), kernel = ToDouble(t.kernel), idle = ToDouble(t.idle);
        // Kernel time includes idle time, so kernel plus user is all the time that passed. With
        // kernel up 80, user up 20 and idle up 60, the span is 100 and the load 40.
        double span = (kernel - previous[1]) + (user - previous[0]);
        // No processor time between the samples: nothing was measured, so no load.
        double load = span > 0.0 ? 100.0 - (idle - previous[2]) / span * 100.0 : 0.0;
        load = load < 0.0 ? 0.0 : load > 100.0 ? 100.0 : load;
        value.Format(L",%0.2f", load);
        text += value;
        total += load;
        previous[0] = user, previous[1] = kernel, previous[2] = idle;
    }
    value.Format(L",%0.2f", m_nProcessors ? total / m_nProcessors : 0.0);
    text += value;
    // Drops the leading comma. Loads of 40 and 20 read "40.00,20.00,30.00", the average last.
    m_strUsage = text.Mid(1);
}
