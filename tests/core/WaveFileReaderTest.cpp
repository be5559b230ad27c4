// WaveFileReader on WAV files of several formats written by the test, on broken
// ones, and on a sound resource of the test executable.
#include <Orvale.h>
#include <gtest/gtest.h>
#include "TestSupport.h"
#include "WavFile.h"

namespace {

// A failed read and a read of zero bytes both end the loop, so a failure shows only as missing
// bytes when the caller compares the result.
std::string ReadAll(WaveFileReader& reader) {
    std::string bytes;
    BYTE block[1000];
    DWORD got = 0;
    while (SUCCEEDED(reader.Read(block, sizeof block, &got)) && got) bytes.append((char*)block, got);
    return bytes;
}

// Builds what follows the first 16 bytes of an extensible format: the count itself, then 2 + 4 +
// 16 = 22 bytes, which is the value cbSize states.
std::string Extensible() {
    std::string tail;
    WORD cbSize = 22, validBits = 16;
    DWORD channelMask = 3;
    tail.append((char*)&cbSize, 2).append((char*)&validBits, 2).append((char*)&channelMask, 4);
    GUID pcm = {0x00000001, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
    tail.append((char*)&pcm, 16);
    return tail;
}

}  // namespace

TEST(WaveFileReader, FormatsAndSampleDataOfSeveralKinds) {
    // The length 2 is given because a string made from the bare literal would end at the first
    // zero. The two bytes are a cbSize of 0.
    const std::string noExtra("\0\0", 2);
    struct Case {
        const char* name;
        std::string format;
        WORD expectedExtra;
    } cases[] = {
        {"8-bit mono PCM", WavFormat(WAVE_FORMAT_PCM, 1, 8000, 8), 0},
        {"16-bit stereo PCM", WavFormat(WAVE_FORMAT_PCM, 2, 44100, 16), 0},
        // A PCM chunk of 18 bytes still keeps no extra bytes.
        {"PCM with a count", WavFormat(WAVE_FORMAT_PCM, 1, 22050, 16) + noExtra, 0},
        {"float, 16-byte chunk", WavFormat(WAVE_FORMAT_IEEE_FLOAT, 2, 48000, 32), 0},
        {"float, 18-byte chunk", WavFormat(WAVE_FORMAT_IEEE_FLOAT, 1, 48000, 32) + noExtra, 0},
        {"extensible", WavFormat(WAVE_FORMAT_EXTENSIBLE, 2, 44100, 16) + Extensible(), 22},
    };
    ScratchDir dir;
    for (const Case& c : cases) {
        // Bytes 12 and 13 hold the block align, low byte first. The data is cut to whole blocks:
        // with a block align of 4, 3001 - 3001 % 4 gives 3000 bytes, with 1 all 3001 stay.
        std::string data = WavData(3001 - 3001 % (c.format[12] | c.format[13] << 8));
        CString path = dir.File(L"sound.wav");
        ASSERT_TRUE(WriteFileBytes(path, WavFile(c.format, data)));
        WaveFileReader reader;
        ASSERT_EQ(S_OK, reader.Open(path)) << c.name;
        ASSERT_TRUE(reader.m_pwfx) << c.name;
        // Only 16 bytes are compared, since a 16-byte chunk has no cbSize. That member is checked
        // separately, and must be 0 where the file gives none.
        EXPECT_EQ(0, memcmp(reader.m_pwfx, c.format.data(), 16)) << c.name;
        EXPECT_EQ(c.expectedExtra, reader.m_pwfx->cbSize) << c.name;
        if (c.expectedExtra) {
            // Skips 16 format bytes and the 2 of cbSize. In memory the extra bytes start right
            // behind the WAVEFORMATEX, at m_pwfx + 1.
            EXPECT_EQ(c.format.substr(18), std::string((char*)(reader.m_pwfx + 1), c.expectedExtra)) << c.name;
        }
        EXPECT_EQ(data.size(), reader.GetSize()) << c.name;
        EXPECT_EQ(data, ReadAll(reader)) << c.name;
        // Rewound, the data reads again from its start.
        EXPECT_EQ(S_OK, reader.ResetFile());
        EXPECT_EQ(data, ReadAll(reader)) << c.name;
    }
}

TEST(WaveFileReader, FilesThatAreNoUsableWaveAreRefused) {
    const std::string pcm = WavFormat(WAVE_FORMAT_PCM, 1, 8000, 8);
    // The count claims 0xFFFF = 65535 extra bytes while only 30 follow in the chunk, so trusting
    // it would read past the chunk's end.
    std::string hugeExtra = WavFormat(0x0002, 1, 8000, 4, 256) + std::string("\xFF\xFF", 2) + std::string(30, 'x');
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not RIFF", "JUNK" + WavFile(pcm, WavData(100)).substr(4)},
        {"RIFF but not WAVE", WavFile(pcm, WavData(100), "AVI ")},
        {"format chunk too short", WavFile(pcm.substr(0, 14), WavData(100))},
        {"block align 0", WavFile(WavFormat(WAVE_FORMAT_PCM, 1, 8000, 8, 0), WavData(100))},
        {"extra bytes beyond the chunk", WavFile(hugeExtra, WavData(100))},
        {"no data chunk", RiffChunk("RIFF", "WAVE" + RiffChunk("fmt ", pcm))},
    };
    ScratchDir dir;
    for (const Case& c : cases) {
        CString path = dir.File(L"bad.wav");
        ASSERT_TRUE(WriteFileBytes(path, c.bytes));
        WaveFileReader reader;
        EXPECT_EQ(E_FAIL, reader.Open(path)) << c.name;
        // A refused file must not leave its handle in the reader.
        EXPECT_EQ(nullptr, reader.m_hmmio) << c.name;
    }
    WaveFileReader reader;
    EXPECT_EQ(E_INVALIDARG, reader.Open(NULL));
    EXPECT_EQ(E_FAIL, reader.Open(dir.File(L"missing.wav")));
    BYTE b[4];
    DWORD got = 0;
    // Two failed opens came before, so this also shows that a failure leaves the reader closed to
    // reads and rewinds.
    EXPECT_EQ(CO_E_NOTINITIALIZED, reader.Read(b, 4, &got));
    EXPECT_EQ(CO_E_NOTINITIALIZED, reader.ResetFile());
}

TEST(WaveFileReader, NameWithoutAFileIsReadFromTheExecutablesResource) {
    WaveFileReader reader;
    ASSERT_EQ(S_OK, reader.Open(L"CHIME"));
    EXPECT_EQ(8000u, reader.m_pwfx->nSamplesPerSec);
    EXPECT_EQ(2400u, reader.GetSize());
    EXPECT_EQ(2400u, ReadAll(reader).size());
    // The reader still has the first sound open here; an unknown name must fail all the same.
    EXPECT_EQ(E_FAIL, reader.Open(L"NO_SUCH_SOUND"));
}
