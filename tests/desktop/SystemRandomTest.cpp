/*
 * Checks that default seeds do not repeat, either between two generators in one process or between
 * this process and a forked child.
 */
#include "frontend/SystemRandom.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <unordered_set>

namespace checkers {
namespace {

TEST(SystemRandomTest, SeedsDifferFromCallToCallAndFromRunToRun) {
    std::unordered_set<std::uint64_t> seeds;
    SystemRandom first;
    SystemRandom second;
    for (int i = 0; i < 5000; ++i) {
        seeds.insert(first.DefaultSeed());
        seeds.insert(second.DefaultSeed());
    }
    // 5000 rounds with two generators make 10000 draws, so a set of that size means no value came
    // twice.
    EXPECT_EQ(seeds.size(), 10000u);

    // Another run: a child process, which starts from a copy of this one's state.
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        std::uint64_t seed = SystemRandom().DefaultSeed();
        // Leaves through _exit so that the child does not return into the test runner and go on
        // with the remaining tests.
        _exit(write(pipe_ends[1], &seed, sizeof seed) == sizeof seed ? 0 : 1);
    }
    // With this end closed, read reports end of file instead of blocking if the child dies before
    // it writes.
    close(pipe_ends[1]);
    std::uint64_t child_seed = 0;
    ASSERT_EQ(read(pipe_ends[0], &child_seed, sizeof child_seed), static_cast<ssize_t>(sizeof child_seed));
    close(pipe_ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_FALSE(seeds.contains(child_seed));
    EXPECT_FALSE(seeds.contains(first.DefaultSeed()));
}

}  // namespace
}  // namespace checkers
