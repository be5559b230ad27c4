// Test entry point.
#include "TestSupport.h"
#include <gtest/gtest.h>

namespace {

// A failed ASSERT of the layer or the library fails the running test at its place.
void FailTheRunningTest(const char* file, int line, const char* expression) {
    ADD_FAILURE_AT(file, line) << "ASSERT(" << expression << ") failed";
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    AfxSetAssertHandler(FailTheRunningTest);
    return RUN_ALL_TESTS();
}
