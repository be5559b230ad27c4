// One kind of outside input for the fuzzing command: its valid seeds, the set-up a
// child process does once, and the run of one input through every reader, loader
// and painter of that kind.
#pragma once

#include <stdint.h>
#include <string>
#include <vector>

struct FuzzKind {
    const char* name;
    std::vector<std::string> (*seeds)();
    void (*setUp)();
    void (*run)(const std::string& input);
    // Replaces the mutation of seeds when set (the driver's self-check plants its inputs).
    std::string (*plantedInput)(int index);
};

const std::vector<FuzzKind>& FuzzKinds();
const FuzzKind* FindFuzzKind(const char* name);
// The input of case index for a run with this seed: the same on every call.
std::string FuzzInput(const FuzzKind& kind, const std::vector<std::string>& seeds, uint32_t seed, int index);
