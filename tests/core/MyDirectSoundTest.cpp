// MyDirectSound on the sound device (a null ALSA device under the test harness,
// whose cursor runs faster than real time): refills driven by the test at each of
// the buffer's notifications, the frame count, stopping, and refused formats.
#include <Orvale.h>
#include <dsound.h>
#include <gtest/gtest.h>
#include "TimerSeam.h"
#include "WavFile.h"

namespace {

const UINT kRefillPeriod = 300;

WAVEFORMATEX Format(WORD channels, DWORD rate, WORD bits, DWORD byteRate = 0) {
    WAVEFORMATEX f = {};
    f.wFormatTag = WAVE_FORMAT_PCM;
    f.nChannels = channels;
    f.nSamplesPerSec = rate;
    f.wBitsPerSample = bits;
    f.nBlockAlign = (WORD)(channels * bits / 8);
    f.nAvgBytesPerSec = byteRate ? byteRate : rate * f.nBlockAlign;
    return f;
}

// A source of frames of one byte value, up to a total; records what was asked.
struct Source {
    DWORD frameBytes;
    DWORD framesLeft;
    DWORD calls = 0;
    DWORD largestAsk = 0;
    static HRESULT Fill(BYTE* buffer, DWORD wanted, DWORD* got, void* value) {
        Source* s = static_cast<Source*>(value);
        ++s->calls;
        s->largestAsk = std::max(s->largestAsk, wanted);
        *got = std::min(wanted, s->framesLeft);
        memset(buffer, 0x5A, (size_t)*got * s->frameBytes);
        s->framesLeft -= *got;
        return S_OK;
    }
};

// Prepares the player for the format and starts it on the source; the error text
// of the preparation.
CString Start(MyDirectSound& player, const WAVEFORMATEX& format, Source& source) {
    player.SetFormat(format);
    CString error = player.GetErrorText();
    player.SetCallback(Source::Fill, &source);
    player.Play();
    return error;
}

// Waits for the buffer's next notification and runs the refill it asks for, as the
// refill timer would; the refill tests the event itself, so it is set again.
bool RefillAtNextNotification(MyDirectSound& player) {
    DWORD which = WaitForMultipleObjects(2, player.m_hNotify, FALSE, 5000);
    if (which > WAIT_OBJECT_0 + 1) return false;
    SetEvent(player.m_hNotify[which - WAIT_OBJECT_0]);
    TimerSeam::Fire(kRefillPeriod);
    return true;
}

}  // namespace

TEST(MyDirectSound, RefillsFollowTheCursorAndFramesAreCounted) {
    TimerSeam timers(true);
    MyDirectSound player;
    Source source = {2, 3 * 8000};
    ASSERT_EQ(L"", Start(player, Format(1, 8000, 16), source));
    EXPECT_EQ(1u, source.calls);  // the first second, before playing
    EXPECT_EQ(1, TimerSeam::Active());
    // Before the first half is refilled, the frames played are the cursor's.
    EXPECT_LT(player.GetSamplesPlayed(), 2 * 8000u);
    DWORD last = 0;
    const DWORD expectedHalves[4][2] = {{1, 0}, {1, 1}, {2, 1}, {2, 2}};  // second-half, first-half
    for (auto& halves : expectedHalves) {
        ASSERT_TRUE(RefillAtNextNotification(player));
        EXPECT_EQ(halves[0], player.m_dwSecondHalfRefills);
        EXPECT_EQ(halves[1], player.m_dwFirstHalfRefills);
        DWORD played = player.GetSamplesPlayed();
        EXPECT_GE(played, last);
        last = played;
    }
    EXPECT_EQ(5u, source.calls);
    EXPECT_EQ(8000u, source.largestAsk);
    // Four notifications: the cursor has passed 3.5 s of the stream.
    EXPECT_GE(last, 3 * 8000u);
    EXPECT_LE(last, 5 * 8000u);
    player.Stop();
    EXPECT_EQ(0, TimerSeam::Active());
    EXPECT_EQ(0u, player.m_dwFirstHalfRefills + player.m_dwSecondHalfRefills);
    EXPECT_EQ(0u, player.GetSamplesPlayed());
}

TEST(MyDirectSound, CraftedHeaderIsAskedOnlyForFramesThatFitTheBuffer) {
    TimerSeam timers(true);
    // 44100 frames a second of 4 bytes claimed, yet only 1000 bytes a second: the
    // one-second staging buffer holds 250 frames.
    MyDirectSound player;
    Source source = {4, 1000000};
    ASSERT_EQ(L"", Start(player, Format(2, 44100, 16, 1000), source));
    ASSERT_EQ(1u, source.calls);
    EXPECT_EQ(250u, source.largestAsk);
    player.Stop();
}

TEST(MyDirectSound, ShortSoundIsFollowedBySilence) {
    TimerSeam timers(true);
    struct Case {
        WORD bits;
        BYTE silence;
    } cases[] = {{8, 0x80}, {16, 0x00}};
    for (const Case& c : cases) {
        MyDirectSound player;
        WAVEFORMATEX format = Format(1, 8000, c.bits);
        Source source = {format.nBlockAlign, 2400};  // 0.3 s
        ASSERT_EQ(L"", Start(player, format, source));
        void* part = NULL;
        DWORD size = 0;
        ASSERT_EQ(DS_OK, player.m_pBuffer->Lock(0, format.nAvgBytesPerSec, &part, &size, NULL, NULL, 0));
        const BYTE* bytes = static_cast<const BYTE*>(part);
        const DWORD sound = 2400 * format.nBlockAlign;
        DWORD wrongSound = 0, wrongSilence = 0;
        for (DWORD i = 0; i < sound; ++i) wrongSound += bytes[i] != 0x5A;
        for (DWORD i = sound; i < size; ++i) wrongSilence += bytes[i] != c.silence;
        player.m_pBuffer->Unlock(part, size, NULL, 0);
        EXPECT_EQ(0u, wrongSound) << c.bits;
        EXPECT_EQ(0u, wrongSilence) << c.bits;
        EXPECT_EQ(format.nAvgBytesPerSec, size);
    }
}

TEST(MyDirectSound, RefusedFormatKeepsThePlayerFromStarting) {
    TimerSeam timers(true);
    WAVEFORMATEX format = Format(2, 44100, 16);
    format.wFormatTag = 0x7777;  // no such format
    MyDirectSound player;
    Source source = {4, 1000};
    EXPECT_EQ(L"MyDirectSound SetFormat Failed!", Start(player, format, source));
    EXPECT_EQ(0u, source.calls);
    EXPECT_EQ(0, TimerSeam::Active());
    EXPECT_EQ(0u, player.GetSamplesPlayed());

    MyDirectSound fresh;
    fresh.Play();
    EXPECT_EQ(L"DirectSound was not created!", fresh.GetErrorText());
}
