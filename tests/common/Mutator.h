// Byte-level mutations of outside files for the mutation tests and the fuzzing
// command: flips, insertions, deletions, duplicated slices, interesting bytes and
// words at random places. A fixed seed gives the same inputs on every run.
#pragma once

#include <stdint.h>
#include <algorithm>
#include <random>
#include <string>

class Mutator {
public:
    explicit Mutator(uint32_t seed) : m_rng(seed) {}
    std::string Mutate(const std::string& input) {
        std::string s = input;
        int steps = 1 + (int)(m_rng() % 6);
        for (int i = 0; i < steps; ++i) {
            size_t at = s.empty() ? 0 : m_rng() % s.size();
            switch (m_rng() % 7) {
            case 0: if (!s.empty()) s[at] ^= (char)(1 << (m_rng() % 8)); break;
            case 1: s.insert(at, 1, (char)(m_rng() % 256)); break;
            case 2: if (!s.empty()) s.erase(at, 1 + m_rng() % 16); break;
            case 3: if (!s.empty()) s.insert(at, s.substr(m_rng() % s.size(), 1 + m_rng() % 64)); break;
            case 4: {
                static const char interesting[] = {'\0', '\n', '\r', '[', ']', '=', '#', '"', '\'', ';', '\\', (char)0xFF};
                if (!s.empty()) s[at] = interesting[m_rng() % sizeof interesting];
                break;
            }
            case 5: s.resize(m_rng() % (s.size() + 1)); break;
            case 6: if (!s.empty()) { uint32_t v = Word(); s.replace(at, std::min<size_t>(4, s.size() - at), reinterpret_cast<char*>(&v), 4); } break;
            }
        }
        return s;
    }
    uint32_t Next() { return m_rng(); }

private:
    // Sizes and counts at their edges as often as random words.
    uint32_t Word() {
        static const uint32_t edges[] = {0, 1, 2, 0x7F, 0x80, 0xFF, 0x100, 0x7FFF, 0x8000, 0xFFFF, 0x10000,
                                         0x7FFFFFFF, 0x80000000u, 0xFFFFFFFFu};
        return m_rng() % 2 ? m_rng() : edges[m_rng() % (sizeof edges / sizeof edges[0])];
    }
    std::mt19937 m_rng;
};
