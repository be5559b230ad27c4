// MyDirectSound: the looping stream buffer, its notifications and refills.
#include "MyDirectSound.h"

#include <dsound.h>
#include <string.h>

namespace {

// Play compares m_strError with this text to recognise a failed SetFormat, so the wording is a
// state as well as a message.
const wchar_t kSetFormatFailed[] = L"MyDirectSound SetFormat Failed!";
const wchar_t kLockFailed[] = L"Lock DirectSoundBuffer Failed!";
// A notification leaves half a second before playback enters the half to be refilled. The timer
// must tick within that time, and 300 ms does.
const UINT kRefillPeriodMs = 300;
const UINT kTimerResolutionMs = 100;

class Lock {
public:
    explicit Lock(CRITICAL_SECTION& cs) : m_cs(cs) { EnterCriticalSection(&m_cs); }
    ~Lock() { LeaveCriticalSection(&m_cs); }

private:
    CRITICAL_SECTION& m_cs;
};

template <class T>
void ReleaseAndClear(T*& p) {
    // Clearing the pointer lets Release run again without harm and lets the null tests elsewhere
    // see that the object is gone.
    if (p) p->Release();
    p = NULL;
}

}  // namespace

MMRESULT(WINAPI* MyDirectSound::s_pfnTimeSetEvent)(UINT, UINT, LPTIMECALLBACK, DWORD_PTR, UINT) = timeSetEvent;
MMRESULT(WINAPI* MyDirectSound::s_pfnTimeKillEvent)(UINT) = timeKillEvent;

MyDirectSound::MyDirectSound()
    : m_wfx(), m_pDS(NULL), m_pBuffer(NULL), m_pStaging(NULL), m_pfnCallback(NULL), m_pCallbackValue(NULL),
      m_nRefillTimer(0), m_dwSecondHalfRefills(0), m_dwFirstHalfRefills(0) {
    // Unnamed: two players, in one process or two, must not share their events.
    m_hNotify[0] = CreateEventW(NULL, FALSE, FALSE, NULL);
    // Both events reset themselves: the wait in RefillBuffer that sees one also consumes it, so
    // one signal leads to one refill.
    m_hNotify[1] = CreateEventW(NULL, FALSE, FALSE, NULL);
    InitializeCriticalSection(&m_lock);
}

MyDirectSound::~MyDirectSound() {
    // The timer must be dead before the buffer, the events and the lock go, since a tick uses all
    // three.
    Stop();
    Release();
    CloseHandle(m_hNotify[0]);
    CloseHandle(m_hNotify[1]);
    DeleteCriticalSection(&m_lock);
}

void MyDirectSound::Release() {
    ReleaseAndClear(m_pBuffer);
    ReleaseAndClear(m_pDS);
    delete[] m_pStaging;
    m_pStaging = NULL;
}

bool MyDirectSound::Fail(const wchar_t* text) {
    OutputDebugStringW(text);
    m_strError = text;
    return false;
}

void MyDirectSound::SetFormat(WAVEFORMATEX format) {
    // Called before taking the lock, because Stop waits for a running tick and that tick may
    // itself be waiting for the lock.
    Stop();
    Lock hold(m_lock);
    Release();
    m_wfx = format;
    // The structure is copied by value, so no extra format bytes follow it.
    m_wfx.cbSize = 0;
    m_strError.Empty();
    // Replaces the precise text from Prepare, which has already gone to the debug output, with the
    // one Play looks for.
    if (!Prepare()) m_strError = kSetFormatFailed;
}

// The caller holds the lock. On failure the objects made so far stay in the members until the next
// Release.
bool MyDirectSound::Prepare() {
    if (FAILED(DirectSoundCreate(NULL, &m_pDS, NULL))) return Fail(L"Create DirectSound Failed!");
    HWND owner = GetForegroundWindow();
    // DirectSound lets a program set the primary format only at priority level or above.
    if (FAILED(m_pDS->SetCooperativeLevel(owner ? owner : GetDesktopWindow(), DSSCL_PRIORITY)))
        return Fail(L"SetCooperativeLevel Failed");
    DSBUFFERDESC desc = {};
    desc.dwSize = sizeof desc;  // 40 bytes on x64
    desc.dwFlags = DSBCAPS_PRIMARYBUFFER;
    IDirectSoundBuffer* primary = NULL;
    if (FAILED(m_pDS->CreateSoundBuffer(&desc, &primary, NULL))) return Fail(L"Create Primary Sound Buffer Failed!");
    HRESULT hr = primary->SetFormat(&m_wfx);
    primary->Release();
    if (FAILED(hr)) return Fail(L"Set Primary Format Failed!");
    const DWORD second = m_wfx.nAvgBytesPerSec;
    desc.dwFlags = DSBCAPS_CTRLPOSITIONNOTIFY | DSBCAPS_GLOBALFOCUS;
    // Two halves of one second each: one is refilled while the other plays.
    desc.dwBufferBytes = 2 * second;
    desc.lpwfxFormat = &m_wfx;
    if (FAILED(m_pDS->CreateSoundBuffer(&desc, &m_pBuffer, NULL))) return Fail(L"Create Second Sound Buffer Failed!");
    IDirectSoundNotify* notify = NULL;
    if (FAILED(m_pBuffer->QueryInterface(IID_IDirectSoundNotify, (void**)&notify)))
        return Fail(L"QueryInterface DirectSoundNotify Failed!");
    // Each position is the middle of one half and asks for the other half. At 176400 bytes per
    // second they are 88199, for refilling the second half, and 264599, for the first.
    DSBPOSITIONNOTIFY positions[2] = {{second / 2 - 1, m_hNotify[0]}, {(3 * second) / 2 - 1, m_hNotify[1]}};
    hr = notify->SetNotificationPositions(2, positions);
    notify->Release();
    if (FAILED(hr)) return Fail(L"Set NotificationPosition Failed!");
    m_pStaging = new BYTE[second];
    memset(m_pStaging, SilenceByte(), second);
    return true;
}

void MyDirectSound::SetCallback(SampleCallback callback, void* value) {
    Lock hold(m_lock);
    m_pfnCallback = callback;
    m_pCallbackValue = value;
}

// The byte of silence: unsigned 8-bit samples rest at their middle.
BYTE MyDirectSound::SilenceByte() const {
    return m_wfx.wFormatTag == WAVE_FORMAT_PCM && m_wfx.wBitsPerSample == 8 ? 0x80 : 0;
}

// Frames that fit the one-second staging buffer, whatever the header claims for
// the sample rate.
DWORD MyDirectSound::FramesPerRefill() const {
    // A block size of zero gives no frames instead of a division by zero.
    return m_wfx.nBlockAlign ? m_wfx.nAvgBytesPerSec / m_wfx.nBlockAlign : 0;
}

// Fills the half at offset from the callback, silence after the last frame. The
// caller holds the lock.
bool MyDirectSound::FillRegion(DWORD offset) {
    const DWORD second = m_wfx.nAvgBytesPerSec;
    void* part[2] = {NULL, NULL};
    DWORD size[2] = {0, 0};
    if (FAILED(m_pBuffer->Lock(offset, second, &part[0], &size[0], &part[1], &size[1], 0))) return Fail(kLockFailed);
    DWORD wanted = FramesPerRefill(), got = 0;
    m_pfnCallback(m_pStaging, wanted, &got, m_pCallbackValue);
    // Limiting got to wanted keeps the silence length from wrapping below zero. With 44100 frames
    // wanted, 10000 delivered and 4 bytes each, 40000 bytes are sound and the other 136400
    // silence.
    DWORD bytes = (got < wanted ? got : wanted) * m_wfx.nBlockAlign;
    memset(m_pStaging + bytes, SilenceByte(), second - bytes);
    DWORD at = 0;
    for (int i = 0; i < 2 && part[i]; ++i) {
        DWORD n = size[i] < second - at ? size[i] : second - at;
        memcpy(part[i], m_pStaging + at, n);
        at += n;
    }
    m_pBuffer->Unlock(part[0], size[0], part[1], size[1]);
    return true;
}

void MyDirectSound::Play() {
    Lock hold(m_lock);
    if (!m_pDS) {
        Fail(L"DirectSound was not created!");
        return;
    }
    if (!m_pfnCallback) {
        Fail(L"Callback Function is NULL!");
        return;
    }
    if (m_strError.CompareNoCase(kSetFormatFailed) == 0) {
        OutputDebugStringW(m_strError);
        return;
    }
    // Stop zeroes this count, so the next Play loads the first half before the sound starts. The
    // second half follows at the first notification.
    if (m_dwSecondHalfRefills == 0 && !FillRegion(0)) return;
    m_pBuffer->Play(0, 0, DSBPLAY_LOOPING);
    // Zero means no timer: a repeated Play keeps the running one, and a failed start is tried
    // again by the next Play.
    if (!m_nRefillTimer)
        m_nRefillTimer = s_pfnTimeSetEvent(kRefillPeriodMs, kTimerResolutionMs, RefillTick, (DWORD_PTR)this,
                                           TIME_PERIODIC | TIME_CALLBACK_FUNCTION | TIME_KILL_SYNCHRONOUS);
}

void CALLBACK MyDirectSound::RefillTick(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    reinterpret_cast<MyDirectSound*>(user)->RefillBuffer();
}

void MyDirectSound::RefillBuffer() {
    Lock hold(m_lock);
    // A tick that waited for the lock while Stop cleared the timer id must do nothing.
    if (!m_pBuffer || !m_pfnCallback || !m_nRefillTimer) return;
    DWORD offset;
    // The waits only poll, and a tick refills one half at most. If both events are set, the second
    // stays set for the next tick.
    if (WaitForSingleObject(m_hNotify[0], 0) == WAIT_OBJECT_0) {
        ++m_dwSecondHalfRefills;
        offset = m_wfx.nAvgBytesPerSec;
    } else if (WaitForSingleObject(m_hNotify[1], 0) == WAIT_OBJECT_0) {
        ++m_dwFirstHalfRefills;
        offset = 0;
    } else {
        return;
    }
    FillRegion(offset);
}

DWORD MyDirectSound::GetSamplesPlayed() {
    Lock hold(m_lock);
    if (!m_pBuffer || !m_wfx.nBlockAlign) return 0;
    const DWORD S = m_wfx.nSamplesPerSec, H = 3 * S / 2;
    const DWORD k = m_dwFirstHalfRefills, c = m_dwSecondHalfRefills;
    DWORD cursor = 0;
    m_pBuffer->GetCurrentPosition(&cursor, NULL);
    DWORD p = cursor / m_wfx.nBlockAlign;
    if (k == 0) return p;
    // The position at the latest counted first-half refill: one and a half seconds, plus two for
    // each further lap.
    DWORD base = H + (k - 1) * 2 * S;
    DWORD result;
    if (p > H) {
        // The cursor has passed the notification but the tick has not counted it yet, so the lap
        // comes from c. With S = 1000, k = 1, c = 2 and p = 1600, base is 3500 and the result
        // 3601.
        if (k < c) base = H + (c - 1) * 2 * S;
        result = base + (p - H) + 1;
    } else {
        // The cursor has wrapped since that refill. With S = 1000, k = 1 and p = 200 this gives
        // 1500 + 500 + 200 = 2200.
        result = base + S / 2 + p;
    }
    wchar_t text[64];
    swprintf(text, 64, L"Samples Played: %lu \n", result);
    OutputDebugStringW(text);
    return result;
}

void MyDirectSound::Stop() {
    UINT timer;
    {
        Lock hold(m_lock);
        timer = m_nRefillTimer;
        // Taken and cleared under the lock, so two simultaneous calls cannot kill the same timer
        // twice.
        m_nRefillTimer = 0;
    }
    // Outside the lock: a tick that waits for it must be able to finish, and the
    // kill waits for a running tick.
    if (timer) s_pfnTimeKillEvent(timer);
    Lock hold(m_lock);
    if (!m_pBuffer) return;
    m_pBuffer->Stop();
    void* all = NULL;
    DWORD size = 0;
    if (FAILED(m_pBuffer->Lock(0, 0, &all, &size, NULL, NULL, DSBLOCK_ENTIREBUFFER))) {
        Fail(L"Lock entirebuffer failed! Stop Failed!");
        return;
    }
    memset(all, SilenceByte(), size);
    m_pBuffer->Unlock(all, size, NULL, 0);
    m_pBuffer->SetCurrentPosition(0);
    // A signal left from this run would otherwise trigger a refill too early in the next one.
    ResetEvent(m_hNotify[0]);
    ResetEvent(m_hNotify[1]);
    m_dwSecondHalfRefills = m_dwFirstHalfRefills = 0;
}
