// WaveFileReader: RIFF chunks through the multimedia file functions.
#include "WaveFileReader.h"

#include <stdlib.h>
#include <string.h>

namespace {

// Opens a wave sound by file name or, failing that, from the program's own resources, and hands
// out its sample bytes piece by piece. Open reads the format chunk and then moves to the data
// chunk; Read can then be called until the data runs out, and ResetFile goes back to its start.
// The RIFF chunk found by ReadFormat bounds both chunk searches, and m_ck.cksize counts down the
// bytes still unread.
const DWORD kReading = 1;
const LONG kPcmFormatBytes = 16;  // format tag to bits per sample

}  // namespace

WaveFileReader::WaveFileReader()
    : m_pwfx(NULL), m_hmmio(NULL), m_ck(), m_ckRiff(), m_dwSize(0), m_mmioinfoOut(), m_dwFlags(kReading) {}

WaveFileReader::~WaveFileReader() {
    Close();
    FreeFormat();
}

void WaveFileReader::FreeFormat() {
    free(m_pwfx);
    m_pwfx = NULL;
}

void WaveFileReader::Close() {
    if (m_hmmio) mmioClose(m_hmmio, 0);
    m_hmmio = NULL;
}

HRESULT WaveFileReader::Open(LPCTSTR lpszFile) {
    m_dwFlags = kReading;
    if (!lpszFile) return E_INVALIDARG;
    Close();
    FreeFormat();
    m_hmmio = mmioOpenW(const_cast<LPWSTR>(lpszFile), NULL, MMIO_ALLOCBUF | MMIO_READ);
    if (!m_hmmio && !OpenResource(lpszFile)) return E_FAIL;
    HRESULT hr = ReadFormat();
    if (FAILED(hr)) {
        Close();
        return hr;
    }
    hr = ResetFile();
    if (FAILED(hr)) {
        Close();
        return hr;
    }
    m_dwSize = m_ck.cksize;
    return S_OK;
}

// Looks for a resource of type WAVE, then WAV, and opens it as a memory file. That file reads
// directly from m_resourceCopy, so the copy must stay unchanged until Close; Open closes the old
// handle before this refills it.
bool WaveFileReader::OpenResource(LPCTSTR lpszName) {
    HMODULE exe = GetModuleHandleW(NULL);
    HRSRC found = FindResourceW(exe, lpszName, L"WAVE");
    if (!found) found = FindResourceW(exe, lpszName, L"WAV");
    if (!found) return false;
    DWORD size = SizeofResource(exe, found);
    HGLOBAL loaded = LoadResource(exe, found);
    const void* bytes = loaded ? LockResource(loaded) : NULL;
    if (!bytes || size == 0) return false;
    m_resourceCopy.assign(static_cast<const char*>(bytes), static_cast<const char*>(bytes) + size);
    MMIOINFO info = {};
    info.fccIOProc = FOURCC_MEM;
    info.pchBuffer = m_resourceCopy.data();
    info.cchBuffer = (LONG)size;
    m_hmmio = mmioOpenW(NULL, &info, MMIO_READ);
    return m_hmmio != NULL;
}

HRESULT WaveFileReader::ReadFormat() {
    if (!m_hmmio) return E_FAIL;
    if (mmioDescend(m_hmmio, &m_ckRiff, NULL, 0) != 0) return E_FAIL;
    if (m_ckRiff.ckid != FOURCC_RIFF || m_ckRiff.fccType != mmioFOURCC('W', 'A', 'V', 'E')) return E_FAIL;
    MMCKINFO fmt = {};
    fmt.ckid = mmioFOURCC('f', 'm', 't', ' ');
    if (mmioDescend(m_hmmio, &fmt, &m_ckRiff, MMIO_FINDCHUNK) != 0) return E_FAIL;
    if (fmt.cksize < (DWORD)kPcmFormatBytes) return E_FAIL;
    PCMWAVEFORMAT pcm;
    if (mmioRead(m_hmmio, (HPSTR)&pcm, kPcmFormatBytes) != kPcmFormatBytes) return E_FAIL;
    // Every frame size below is a division by the block align.
    if (pcm.wf.nBlockAlign == 0) return E_FAIL;
    WORD extra = 0;
    // A format other than PCM names its extra bytes, when its chunk has room for the
    // count at all (a 16-byte chunk of floating-point samples has none); the extra
    // bytes must lie inside the chunk.
    if (pcm.wf.wFormatTag != WAVE_FORMAT_PCM && fmt.cksize >= (DWORD)kPcmFormatBytes + 2) {
        if (mmioRead(m_hmmio, (HPSTR)&extra, 2) != 2) return E_FAIL;
        // The 16 fixed bytes and the 2-byte count precede the extra bytes, so 22 extra bytes need
        // a chunk of at least 40.
        if ((DWORD)kPcmFormatBytes + 2 + extra > fmt.cksize) return E_FAIL;
    }
    FreeFormat();
    m_pwfx = static_cast<WAVEFORMATEX*>(calloc(1, sizeof(WAVEFORMATEX) + extra));
    if (!m_pwfx) return E_FAIL;
    // Fills the fields before cbSize, which is set on its own; the extra bytes go directly behind
    // the structure.
    memcpy(m_pwfx, &pcm, kPcmFormatBytes);
    m_pwfx->cbSize = extra;
    if (extra && mmioRead(m_hmmio, (HPSTR)(m_pwfx + 1), extra) != extra) {
        FreeFormat();
        return E_FAIL;
    }
    if (mmioAscend(m_hmmio, &fmt, 0) != 0) {
        FreeFormat();
        return E_FAIL;
    }
    return S_OK;
}

HRESULT WaveFileReader::ResetFile() {
    if (!m_hmmio) return CO_E_NOTINITIALIZED;
    // RIFF data begins with the four-byte form type, so the first inner chunk lies 4 bytes in: at
    // offset 12 when the RIFF header opens the file.
    if (mmioSeek(m_hmmio, (LONG)m_ckRiff.dwDataOffset + 4, SEEK_SET) == -1) return E_FAIL;
    m_ck.ckid = mmioFOURCC('d', 'a', 't', 'a');
    if (mmioDescend(m_hmmio, &m_ck, &m_ckRiff, MMIO_FINDCHUNK) != 0) return E_FAIL;
    return S_OK;
}

HRESULT WaveFileReader::Read(BYTE* pBuffer, DWORD nBytes, DWORD* pnRead) {
    if (!m_hmmio) return CO_E_NOTINITIALIZED;
    if (!pBuffer || !pnRead) return E_INVALIDARG;
    *pnRead = 0;
    if (mmioGetInfo(m_hmmio, &m_mmioinfoOut, 0) != 0) return E_FAIL;
    // A request past the end is cut short: with 100 bytes left, asking for 4096 gives 100, and the
    // next call returns S_OK with a count of 0.
    DWORD wanted = nBytes < m_ck.cksize ? nBytes : m_ck.cksize;
    m_ck.cksize -= wanted;
    for (DWORD i = 0; i < wanted; ++i) {
        if (m_mmioinfoOut.pchNext == m_mmioinfoOut.pchEndRead) {
            if (mmioAdvance(m_hmmio, &m_mmioinfoOut, MMIO_READ) != 0) return E_FAIL;
            if (m_mmioinfoOut.pchNext == m_mmioinfoOut.pchEndRead) return E_FAIL;
        }
        pBuffer[i] = *(BYTE*)m_mmioinfoOut.pchNext++;
    }
    // Hands the advanced buffer position back to the file, so the next Read continues from here.
    if (mmioSetInfo(m_hmmio, &m_mmioinfoOut, 0) != 0) return E_FAIL;
    *pnRead = wanted;
    return S_OK;
}
