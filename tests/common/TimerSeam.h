// Multimedia timers for the sound tests, through MyDirectSound's timer seams: either
// held for the test to fire itself, or real ones that signal an event after each tick.
#pragma once

#include <MyDirectSound.h>
#include <vector>

class TimerSeam {
public:
    struct Timer {
        LPTIMECALLBACK callback;
        DWORD_PTR user;
        UINT delay;
        bool active;
        UINT realId;
    };

    // held: the test fires the ticks (Fire); otherwise real timers run them and
    // Ticked() is signalled after each.
    explicit TimerSeam(bool held) {
        s_held = held;
        s_timers().clear();
        s_timers().reserve(256);  // the timer thread reads it while ticks run
        s_ticked = CreateEventW(NULL, FALSE, FALSE, NULL);
        m_set = MyDirectSound::s_pfnTimeSetEvent;
        m_kill = MyDirectSound::s_pfnTimeKillEvent;
        MyDirectSound::s_pfnTimeSetEvent = SetTimer;
        MyDirectSound::s_pfnTimeKillEvent = KillTimer;
    }
    ~TimerSeam() {
        for (Timer* t : s_timers())
            if (t->active && t->realId) timeKillEvent(t->realId);
        MyDirectSound::s_pfnTimeSetEvent = m_set;
        MyDirectSound::s_pfnTimeKillEvent = m_kill;
        CloseHandle(s_ticked);
        for (Timer* t : s_timers()) delete t;
        s_timers().clear();
    }
    // Runs one tick of every active held timer with the period given.
    static void Fire(UINT delay) {
        for (size_t i = 0; i < s_timers().size(); ++i) {
            Timer* t = s_timers()[i];
            if (t->active && t->delay == delay) t->callback((UINT)(i + 1), 0, t->user, 0, 0);
        }
    }
    static int Active() {
        int n = 0;
        for (Timer* t : s_timers()) n += t->active;
        return n;
    }
    static HANDLE Ticked() { return s_ticked; }

private:
    static std::vector<Timer*>& s_timers() {
        static std::vector<Timer*> timers;
        return timers;
    }
    static void CALLBACK Trampoline(UINT, UINT msg, DWORD_PTR user, DWORD_PTR a, DWORD_PTR b) {
        size_t index = (size_t)user;
        Timer* t = s_timers()[index];
        t->callback((UINT)(index + 1), msg, t->user, a, b);
        SetEvent(s_ticked);
    }
    static MMRESULT WINAPI SetTimer(UINT delay, UINT resolution, LPTIMECALLBACK callback, DWORD_PTR user,
                                    UINT flags) {
        s_timers().push_back(new Timer{callback, user, delay, true, 0});
        size_t index = s_timers().size() - 1;
        if (!s_held) s_timers()[index]->realId = timeSetEvent(delay, resolution, Trampoline, index, flags);
        return (MMRESULT)(index + 1);
    }
    static MMRESULT WINAPI KillTimer(UINT id) {
        if (id == 0 || id > s_timers().size()) return MMSYSERR_INVALPARAM;
        Timer* t = s_timers()[id - 1];
        if (t->active && t->realId) timeKillEvent(t->realId);
        t->active = false;
        return TIMERR_NOERROR;
    }

    static inline bool s_held = true;
    static inline HANDLE s_ticked = NULL;
    MMRESULT(WINAPI* m_set)(UINT, UINT, LPTIMECALLBACK, DWORD_PTR, UINT);
    MMRESULT(WINAPI* m_kill)(UINT);
};
