// CZuCpuInfoEx: the processor load of each processor and their average since the
// previous call, as one comma-separated text such as "12.50,3.13,7.81".
#pragma once

#include "OrvaleDefs.h"

class ORVALE_API CZuCpuInfoEx {
public:
    // Takes the first sample; the first GetCpuUsage reports the load since then.
    CZuCpuInfoEx();
    // A copy has a sample block of its own, starting from the other's last sample.
    CZuCpuInfoEx(const CZuCpuInfoEx& other);
    CZuCpuInfoEx& operator=(const CZuCpuInfoEx& other);
    ~CZuCpuInfoEx();

    // One load per processor and then the average, each 0.00 to 100.00; n + 1 values
    // of -1 when the load cannot be measured (with a log event).
    CString GetCpuUsage();
    int GetCpuNumber() const { return m_nProcessors; }

    // NtQuerySystemInformation's form.
    typedef LONG(WINAPI* QueryFunction)(int infoClass, void* buffer, ULONG length, ULONG* returned);
    // Seam: finds the query function (NtQuerySystemInformation of ntdll.dll, already
    // loaded in every process); replaceable so that a test can take it away or
    // supply known processor times.
    static QueryFunction (*s_pfnFindQuery)();

private:
    struct SampleBlock;
    void InitData();
    void GetCpuUsageCore();
    void ReleaseData();
    bool TakeSample();
    void SetFailureText();

    SampleBlock* m_pBlock;  // owned; null when it could not be made
    CString m_strUsage;
    int m_nProcessors;
};
