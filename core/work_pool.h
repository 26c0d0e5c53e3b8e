// Numbered tasks run on several threads.  A pool keeps its helper threads
// for one batch after another; the calling thread works on each batch too
// and returns when all of its tasks are done.  No task's exception leaves a
// thread: the batch stops handing out tasks and the exception of the
// lowest-numbered task that threw is rethrown to the caller.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class WorkPool {
 public:
  // A pool with this many threads besides the calling one.
  explicit WorkPool(unsigned helpers);
  ~WorkPool();
  WorkPool(const WorkPool&) = delete;
  WorkPool& operator=(const WorkPool&) = delete;

  // Runs task(i) for every i in [0, count), each exactly once, in no
  // particular order; with no helpers or a single task all on this thread.
  void run(std::size_t count, const std::function<void(std::size_t)>& task);

  // Runs f(i) for every i in [0, n) as run does, in chunks of consecutive
  // numbers (several per thread, so that a thread with slow numbers does
  // not hold up the rest).
  void for_each(std::size_t n, const std::function<void(std::size_t)>& f);

  // Threads, the calling one included.
  unsigned size() const { return static_cast<unsigned>(threads_.size()) + 1; }

  // The machine's threads, at most `limit` (at least 1).
  static unsigned machine_threads(unsigned limit = 8);

  // The threads worth using for n numbers: at most `threads` (0: the
  // machine's), each with at least `min_per_thread` numbers; 1 when n is
  // below twice that.
  static unsigned threads_for(std::size_t n, unsigned threads, std::size_t min_per_thread);

 private:
  void drain();
  void work();

  std::vector<std::thread> threads_;
  std::mutex m_;
  std::condition_variable wake_, idle_;
  const std::function<void(std::size_t)>* task_ = nullptr;
  std::size_t count_ = 0;
  std::atomic<std::size_t> next_{0};
  std::size_t finished_ = 0;
  unsigned batch_ = 0;
  bool stop_ = false;
  std::exception_ptr error_;
  std::size_t error_at_ = 0;
};

// Runs f(i) for every i in [0, n) on the threads threads_for(n, threads,
// min_per_thread) gives, in chunks of consecutive numbers; with one, all on
// the calling thread.  The calls must not depend on each other's order.
void parallel_for(std::size_t n, unsigned threads, std::size_t min_per_thread,
                  const std::function<void(std::size_t)>& f);
