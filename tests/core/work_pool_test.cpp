// The pool of threads the per-item work runs on: every number once, the
// calling thread's share, and a task's exception brought back to the caller.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

#include "work_pool.h"

// Each index below n must run exactly once per call, n of 0 none; the counters are atomic since
// pool threads raise them concurrently.
TEST(WorkPool, EveryNumberRunsOnceForEveryThreadCountAndSize) {
  for (unsigned threads : {1u, 2u, 3u, 8u})
    for (std::size_t n : {0u, 1u, 2u, 7u, 100u, 1001u}) {
      std::vector<std::atomic<int>> runs(n);
      parallel_for(n, threads, 1, [&](std::size_t i) { ++runs[i]; });
      for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(runs[i].load(), 1) << threads << " threads, n " << n << ", " << i;
      // The same pool serves batch after batch.
      WorkPool pool(threads - 1);
      for (int batch = 0; batch < 3; ++batch) {
        pool.for_each(n, [&](std::size_t i) { ++runs[i]; });
        pool.run(n, [&](std::size_t i) { ++runs[i]; });
      }
      // One run from parallel_for plus three batches of for_each and run: 1 + 3 × 2 = 7.
      for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(runs[i].load(), 7) << threads << " threads, n " << n << ", " << i;
    }
}

TEST(WorkPool, SmallCountsStayOnTheCallingThread) {
  // At 256 items per thread, 511 items stay on 1 thread, 512 get 2, and 100000 are held to the cap
  // of 3.
  EXPECT_EQ(WorkPool::threads_for(100, 8, 256), 1u);
  EXPECT_EQ(WorkPool::threads_for(511, 8, 256), 1u);
  EXPECT_EQ(WorkPool::threads_for(512, 8, 256), 2u);
  EXPECT_EQ(WorkPool::threads_for(100000, 3, 256), 3u);
  EXPECT_GE(WorkPool::threads_for(100000, 0, 256), 1u);
  const std::thread::id me = std::this_thread::get_id();
  bool elsewhere = false;
  // 300 items at 256 per thread give one thread, so every call must come from the caller.
  parallel_for(300, 8, 256, [&](std::size_t) { elsewhere = elsewhere || std::this_thread::get_id() != me; });
  EXPECT_FALSE(elsewhere);
}

TEST(WorkPool, ExceptionOfATaskReachesTheCaller) {
  for (unsigned threads : {1u, 4u}) {
    WorkPool pool(threads - 1);
    EXPECT_THROW(pool.run(1000, [](std::size_t i) {
      if (i == 500) throw std::runtime_error("task 500");
    }), std::runtime_error);
    // The pool still works after it.
    std::atomic<int> sum{0};
    pool.for_each(100, [&](std::size_t i) { sum += static_cast<int>(i); });
    // After a task threw, the pool still runs a full batch: 0 + 1 + … + 99 = 4950.
    EXPECT_EQ(sum.load(), 4950);
    EXPECT_THROW(parallel_for(5000, threads, 1, [](std::size_t i) {
      if (i % 1000 == 999) throw std::out_of_range("late numbers");
    }), std::out_of_range);
  }
}
