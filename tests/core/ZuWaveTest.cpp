// ZuWave playing generated WAV files of several formats, and a sound resource, to
// their end on the sound device; replacing and abandoning a playback.
#include <Orvale.h>
#include <gtest/gtest.h>
#include "TestSupport.h"
#include "TimerSeam.h"
#include "WavFile.h"
#include <cmath>

namespace {

// Waits, tick by tick of the real timers, until the end check has released the file.
bool PlaysToTheEnd(ZuWave& wave) {
    // Gives up with false when no tick comes within 5 seconds, or when 200 ticks have passed and
    // the wave still plays. The tests that wait here construct TimerSeam with false.
    for (int tick = 0; tick < 200 && wave.IsPlaying(); ++tick)
        if (WaitForSingleObject(TimerSeam::Ticked(), 5000) != WAIT_OBJECT_0) return false;
    return !wave.IsPlaying();
}

// The tail is appended to the format description, for formats that carry more than the plain PCM
// fields.
std::string Sound(WORD tag, WORD channels, DWORD rate, WORD bits, double seconds, const std::string& tail = "") {
    std::string format = WavFormat(tag, channels, rate, bits) + tail;
    // Bytes for one sample of every channel: 16-bit stereo gives 2 * 16 / 8 = 4, so 1.2 s at 44100
    // is 52920 frames or 211680 bytes.
    DWORD frame = channels * bits / 8;
    // Rounded: 8000 * 0.3 is a hair below 2400 in the 32-bit build's extended precision.
    return WavFile(format, WavData((size_t)std::lround(rate * seconds) * frame));
}

}  // namespace

TEST(ZuWave, FilesOfSeveralFormatsPlayToTheirEnd) {
    // The length is given because a string built from the literal alone would end at its first
    // zero byte and be empty.
    const std::string noExtra("\0\0", 2);
    struct Case {
        const char* name;
        std::string bytes;
        // Rate times seconds, whatever the channels and bits: 48000 * 0.5 is 24000 for the stereo
        // float case.
        DWORD frames;
    } cases[] = {
        {"0.3 s, 8-bit mono", Sound(WAVE_FORMAT_PCM, 1, 8000, 8, 0.3), 2400},
        {"1.2 s, 16-bit stereo", Sound(WAVE_FORMAT_PCM, 2, 44100, 16, 1.2), 52920},
        {"0.5 s, float stereo", Sound(WAVE_FORMAT_IEEE_FLOAT, 2, 48000, 32, 0.5, noExtra), 24000},
    };
    // Declared before the waves, so it outlives them and the count after the loop includes
    // whatever they left running.
    TimerSeam timers(false);
    ScratchDir dir;
    for (const Case& c : cases) {
        // Every case overwrites the same file. The wave of the previous case is local to the loop
        // body and is gone before the next write.
        CString path = dir.File(L"play.wav");
        ASSERT_TRUE(WriteFileBytes(path, c.bytes));
        ZuWave wave;
        ASSERT_TRUE(wave.Play(path)) << c.name;
        EXPECT_EQ(c.frames, wave.m_dwTotalFrames) << c.name;
        ASSERT_TRUE(wave.m_pPlayer);
        EXPECT_EQ(L"", wave.m_pPlayer->GetErrorText()) << c.name;
        EXPECT_TRUE(PlaysToTheEnd(wave)) << c.name;
        // Reaching the end must also drop the reader and clear the timer id, without any call from
        // the test.
        EXPECT_EQ(nullptr, wave.m_pReader);
        EXPECT_EQ(0u, wave.m_nTimerId);
    }
    EXPECT_EQ(0, TimerSeam::Active());
}

TEST(ZuWave, SoundResourceOfTheExecutablePlays) {
    TimerSeam timers(false);
    ZuWave wave;
    // A resource name goes through the same Play call as a path.
    ASSERT_TRUE(wave.Play(L"CHIME"));
    EXPECT_EQ(2400u, wave.m_dwTotalFrames);
    EXPECT_TRUE(PlaysToTheEnd(wave));
}

TEST(ZuWave, PlayReplacesTheFileStillPlaying) {
    TimerSeam timers(true);
    ScratchDir dir;
    CString first = dir.File(L"first.wav"), second = dir.File(L"second.wav");
    ASSERT_TRUE(WriteFileBytes(first, Sound(WAVE_FORMAT_PCM, 1, 8000, 8, 1.0)));
    ASSERT_TRUE(WriteFileBytes(second, Sound(WAVE_FORMAT_PCM, 2, 22050, 16, 0.5)));
    ZuWave wave;
    ASSERT_TRUE(wave.Play(first));
    EXPECT_EQ(2, TimerSeam::Active());  // refill and end check
    ASSERT_TRUE(wave.Play(second));
    EXPECT_EQ(2, TimerSeam::Active());  // the first two were killed
    // 22050 * 0.5 is 11025, while the first file has 8000 frames at 8000 per second, so values
    // left over from it would fail both checks.
    EXPECT_EQ(11025u, wave.m_dwTotalFrames);
    EXPECT_EQ(22050u, wave.m_pReader->m_pwfx->nSamplesPerSec);
    EXPECT_TRUE(wave.IsPlaying());
}

TEST(ZuWave, DestroyingItDuringPlaybackStopsEverything) {
    TimerSeam timers(false);
    ScratchDir dir;
    CString path = dir.File(L"long.wav");
    // Five seconds of sound, so that the first tick comes long before the end and the wave is
    // destroyed in mid-play.
    ASSERT_TRUE(WriteFileBytes(path, Sound(WAVE_FORMAT_PCM, 2, 44100, 16, 5.0)));
    {
        ZuWave wave;
        ASSERT_TRUE(wave.Play(path));
        // Waiting for one tick makes sure the timers have really run before the destructor has to
        // stop them.
        ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(TimerSeam::Ticked(), 5000));
        EXPECT_TRUE(wave.IsPlaying());
    }
    // Checked after the inner block, because the destructor runs at its closing brace.
    EXPECT_EQ(0, TimerSeam::Active());
}

TEST(ZuWave, FileThatIsNoWaveIsNotPlayed) {
    TimerSeam timers(true);
    ScratchDir dir;
    CString path = dir.File(L"text.wav");
    ASSERT_TRUE(WriteFileBytes(path, "not a sound at all"));
    ZuWave wave;
    EXPECT_FALSE(wave.Play(path));
    // Nothing was written under this name, so opening fails here, whereas the call before fails on
    // the content. Neither may leave a timer behind.
    EXPECT_FALSE(wave.Play(dir.File(L"missing.wav")));
    EXPECT_FALSE(wave.IsPlaying());
    EXPECT_EQ(0, TimerSeam::Active());
}
