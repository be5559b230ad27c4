// ZuWave: plays one WAV file in the background through DirectSound and releases
// everything by itself once the file has been played.
#pragma once

#include "OrvaleDefs.h"
#include "MyDirectSound.h"
#include "WaveFileReader.h"

// The end check runs on the multimedia timer's thread; a lock keeps it apart from
// Play and the destructor.
class ORVALE_API ZuWave {
public:
    ZuWave();
    // Stops a file still playing and releases it.
    ~ZuWave();

    // Stops the file playing, if any, and starts this one. FALSE when the file (or
    // resource) does not open as a RIFF/WAVE file; TRUE otherwise, even when the
    // sound device refuses it (the player keeps the reason).
    BOOL Play(CString strFile);
    // The end check: once the frames played reach the file's, stops and releases it.
    void TimerCallback();
    // Reads nSamples frames from the open file; nSamplesRead the frames read. Returns
    // the bytes read.
    long GetAudioSamples(BYTE* pBuffer, DWORD nSamples, DWORD& nSamplesRead);
    // TRUE from Play until the end check (or the next Play) released the file.
    BOOL IsPlaying();

    WaveFileReader* m_pReader;  // owned
    MyDirectSound* m_pPlayer;   // owned
    UINT m_nTimerId;            // the end check's timer
    DWORD m_dwTotalFrames;

private:
    void StopAndRelease();
    void ReleasePlayback();
    static void CALLBACK EndCheckTick(UINT id, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR);
    static HRESULT ReadSamples(BYTE* buffer, DWORD framesWanted, DWORD* framesGot, void* value);

    CRITICAL_SECTION m_lock;

    // The objects belong to one playback; a copy would release them twice.
    ZuWave(const ZuWave&) = delete;
    ZuWave& operator=(const ZuWave&) = delete;
};
