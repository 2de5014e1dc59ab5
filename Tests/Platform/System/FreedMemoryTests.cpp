#include "Platform/System/FreedMemory.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

// GCC names an AddressSanitizer build with a macro, clang only through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define REDOZU_TEST_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define REDOZU_TEST_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

// The process's resident size in bytes, as the kernel counts it.
long long residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long long totalPages = 0;
    long long residentPages = 0;
    statm >> totalPages >> residentPages;
    return residentPages * ::sysconf(_SC_PAGESIZE);
}

// A list of many small blocks made and let go on another thread stays in that thread's arena: the
// allocator keeps it for reuse below the one block still alive after it, until it is asked to give
// it back.
TEST(FreedMemory, GivesBackWhatAnotherThreadFreed)
{
#if defined(REDOZU_TEST_ADDRESS_SANITIZER)
    GTEST_SKIP() << "the sanitizer's allocator keeps freed memory in its own quarantine";
#endif
    constexpr std::size_t blocks = 400000;
    constexpr std::size_t blockBytes = 160;
    constexpr long long listBytes = static_cast<long long>(blocks * blockBytes);
    std::unique_ptr<char[]> keptAfterTheList;
    long long beforeRelease = 0;
    std::thread([&] {
        std::vector<std::unique_ptr<char[]>> list(blocks);
        for (auto& block : list) {
            block = std::make_unique<char[]>(blockBytes);
            block[0] = 1;
        }
        keptAfterTheList = std::make_unique<char[]>(blockBytes);
        beforeRelease = residentBytes();
        list.clear();
        list.shrink_to_fit();
    }).join();
    if (residentBytes() <= beforeRelease - listBytes / 2)
        GTEST_SKIP() << "the allocator gave the list back by itself";

    Platform::returnFreedMemoryToSystem();

    EXPECT_LT(residentBytes(), beforeRelease - listBytes / 2);
}

}  // namespace
