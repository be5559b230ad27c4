// MyDirectSound: streams sound from a sample callback into a looping DirectSound
// buffer of two seconds, one second at a time, refilled from a multimedia timer.
#pragma once

#include "OrvaleDefs.h"
#include <mmsystem.h>

struct IDirectSound;
struct IDirectSoundBuffer;

// Fills buffer with up to framesWanted frames and sets *framesGot.
typedef HRESULT (*SampleCallback)(BYTE* buffer, DWORD framesWanted, DWORD* framesGot, void* value);

// Play, Stop and the setters run on the caller's thread, RefillBuffer on the
// multimedia timer's; a lock keeps them apart, and Stop returns only once no refill
// runs any more.
class ORVALE_API MyDirectSound {
public:
    MyDirectSound();
    // Stops and releases the DirectSound objects, the events and the staging buffer.
    virtual ~MyDirectSound();

    // Prepares the device and the stream buffer for the format; a failure is kept
    // as the error text "MyDirectSound SetFormat Failed!" and the player refuses
    // to start.
    void SetFormat(WAVEFORMATEX format);
    void SetCallback(SampleCallback callback, void* value);
    void Play();
    // Stops playing, silences the buffer and rewinds it. Silence is 0, or 0x80 for
    // 8-bit PCM, whose unsigned samples rest at their middle.
    void Stop();
    // Frames played since the start, from the play cursor and the refills counted.
    DWORD GetSamplesPlayed();
    // One refill tick: refills the half the play cursor has left, if it left one.
    void RefillBuffer();
    // The last failure's text, empty when none.
    CString GetErrorText() const { return m_strError; }

    // Seams: the multimedia timer functions (timeSetEvent, timeKillEvent), shared
    // with ZuWave; replaceable so that a test can run the timers' ticks itself.
    static MMRESULT(WINAPI* s_pfnTimeSetEvent)(UINT delay, UINT resolution, LPTIMECALLBACK callback,
                                               DWORD_PTR user, UINT flags);
    static MMRESULT(WINAPI* s_pfnTimeKillEvent)(UINT id);

    WAVEFORMATEX m_wfx;
    IDirectSound* m_pDS;              // owned reference
    IDirectSoundBuffer* m_pBuffer;    // owned reference: the looping stream buffer
    HANDLE m_hNotify[2];              // auto reset: the cursor passed the first, third quarter
    BYTE* m_pStaging;                 // owned, one second (nAvgBytesPerSec bytes)
    SampleCallback m_pfnCallback;
    void* m_pCallbackValue;           // passed back to the callback
    UINT m_nRefillTimer;
    DWORD m_dwSecondHalfRefills;
    DWORD m_dwFirstHalfRefills;

private:
    bool Fail(const wchar_t* text);
    bool Prepare();
    bool FillRegion(DWORD offset);
    DWORD FramesPerRefill() const;
    BYTE SilenceByte() const;
    void Release();
    static void CALLBACK RefillTick(UINT id, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR);

    CString m_strError;
    CRITICAL_SECTION m_lock;

    MyDirectSound(const MyDirectSound&) = delete;
    MyDirectSound& operator=(const MyDirectSound&) = delete;
};
