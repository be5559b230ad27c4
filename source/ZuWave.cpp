// ZuWave: one file, one player, and the end check.
#include "ZuWave.h"

namespace {

// Plays one wave file at a time: the player pulls frames from the reader through ReadSamples,
// while a periodic timer checks whether all frames have been played and then frees both objects.
// Play, StopAndRelease and TimerCallback share the pointers and the timer id under m_lock.
// Whichever side sets m_nTimerId to 0 under the lock is the one that kills the timer.
const UINT kEndCheckPeriodMs = 500;
const UINT kTimerResolutionMs = 100;

}  // namespace

ZuWave::ZuWave() : m_pReader(NULL), m_pPlayer(NULL), m_nTimerId(0), m_dwTotalFrames(0) {
    InitializeCriticalSection(&m_lock);
}

ZuWave::~ZuWave() {
    StopAndRelease();
    DeleteCriticalSection(&m_lock);
}

// Caller holds the lock, and no end check can start on the objects any more.
void ZuWave::ReleasePlayback() {
    // The player stops before the reader goes, because its callback reads through m_pReader.
    if (m_pPlayer) m_pPlayer->Stop();
    if (m_pReader) m_pReader->Close();
    delete m_pReader;
    delete m_pPlayer;
    m_pReader = NULL;
    m_pPlayer = NULL;
}

void ZuWave::StopAndRelease() {
    UINT timer;
    {
        EnterCriticalSection(&m_lock);
        timer = m_nTimerId;
        m_nTimerId = 0;
        LeaveCriticalSection(&m_lock);
    }
    // Outside the lock: the kill waits for a running end check, which takes it.
    if (timer) MyDirectSound::s_pfnTimeKillEvent(timer);
    EnterCriticalSection(&m_lock);
    ReleasePlayback();
    LeaveCriticalSection(&m_lock);
}

BOOL ZuWave::Play(CString strFile) {
    // The previous sound ends even if the new file then fails to open.
    StopAndRelease();
    WaveFileReader* reader = new WaveFileReader;
    if (FAILED(reader->Open(strFile))) {
        delete reader;
        return FALSE;
    }
    WAVEFORMATEX format = *reader->m_pwfx;
    MyDirectSound* player = new MyDirectSound;
    player->SetFormat(format);

    EnterCriticalSection(&m_lock);
    m_pReader = reader;
    m_pPlayer = player;
    // Frames, not bytes, to match GetSamplesPlayed: with 4 bytes a frame, 176400 bytes are 44100
    // frames.
    m_dwTotalFrames = reader->GetSize() / format.nBlockAlign;
    player->SetCallback(ReadSamples, this);
    reader->ResetFile();
    player->Play();
    // Started under the lock, so an early tick waits until the id is stored.
    m_nTimerId = MyDirectSound::s_pfnTimeSetEvent(kEndCheckPeriodMs, kTimerResolutionMs, EndCheckTick, (DWORD_PTR)this,
                                                  TIME_PERIODIC | TIME_CALLBACK_FUNCTION | TIME_KILL_SYNCHRONOUS);
    LeaveCriticalSection(&m_lock);
    return TRUE;
}

void CALLBACK ZuWave::EndCheckTick(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    reinterpret_cast<ZuWave*>(user)->TimerCallback();
}

void ZuWave::TimerCallback() {
    EnterCriticalSection(&m_lock);
    // A zero id means StopAndRelease has already claimed the timer and will free the objects
    // itself.
    if (m_pPlayer && m_nTimerId && m_dwTotalFrames <= m_pPlayer->GetSamplesPlayed()) {
        UINT timer = m_nTimerId;
        m_nTimerId = 0;
        ReleasePlayback();
        // This runs on the timer's own thread: the kill does not wait for itself.
        MyDirectSound::s_pfnTimeKillEvent(timer);
    }
    LeaveCriticalSection(&m_lock);
}

BOOL ZuWave::IsPlaying() {
    EnterCriticalSection(&m_lock);
    BOOL playing = m_pPlayer != NULL;
    LeaveCriticalSection(&m_lock);
    return playing;
}

// Returns bytes but reports frames in nSamplesRead: 100 frames of 4 bytes return 400. No reader or
// a failed read gives 0 for both.
long ZuWave::GetAudioSamples(BYTE* pBuffer, DWORD nSamples, DWORD& nSamplesRead) {
    nSamplesRead = 0;
    if (!m_pReader || !m_pReader->m_pwfx) return 0;
    const DWORD frame = m_pReader->m_pwfx->nBlockAlign;
    DWORD bytes = 0;
    if (FAILED(m_pReader->Read(pBuffer, nSamples * frame, &bytes))) return 0;
    nSamplesRead = bytes / frame;
    return (long)bytes;
}

// A failed read shows only as zero frames, since the result is S_OK either way.
HRESULT ZuWave::ReadSamples(BYTE* buffer, DWORD framesWanted, DWORD* framesGot, void* value) {
    static_cast<ZuWave*>(value)->GetAudioSamples(buffer, framesWanted, *framesGot);
    return S_OK;
}
