// WaveFileReader: reads the format and the sample data of a RIFF/WAVE file, or of a
// "WAVE" or "WAV" resource of the executable when no such file exists.
#pragma once

#include "OrvaleDefs.h"
#include <mmsystem.h>
#include <vector>

class ORVALE_API WaveFileReader {
public:
    WaveFileReader();
    // Closes the file and frees the format.
    virtual ~WaveFileReader();

    // Opens the file (or resource), reads its format and finds its data. E_INVALIDARG
    // for a null name, E_FAIL when nothing of that name opens or it is no RIFF/WAVE
    // file with a usable format and a "data" chunk.
    HRESULT Open(LPCTSTR lpszFile);
    // Reads the "fmt " chunk into m_pwfx: 18 bytes for PCM, 18 plus the extra bytes
    // otherwise. A block align of 0 is refused.
    HRESULT ReadFormat();
    // Back to the start of the sample data; CO_E_NOTINITIALIZED without a file.
    HRESULT ResetFile();
    // Up to nBytes of sample data; *pnRead the bytes read.
    HRESULT Read(BYTE* pBuffer, DWORD nBytes, DWORD* pnRead);
    // The size of the "data" chunk when the file was opened.
    DWORD GetSize() const { return m_dwSize; }
    void Close();

    WAVEFORMATEX* m_pwfx;   // owned copy of the format; null until read
    HMMIO m_hmmio;          // the open file; null when closed
    MMCKINFO m_ck;          // the "data" chunk; cksize counts the bytes still to read
    MMCKINFO m_ckRiff;
    DWORD m_dwSize;
    MMIOINFO m_mmioinfoOut;
    DWORD m_dwFlags;        // 1: reading, the only mode

private:
    bool OpenResource(LPCTSTR lpszName);
    void FreeFormat();

    std::vector<char> m_resourceCopy;  // the memory file of a resource

    WaveFileReader(const WaveFileReader&) = delete;
    WaveFileReader& operator=(const WaveFileReader&) = delete;
};
