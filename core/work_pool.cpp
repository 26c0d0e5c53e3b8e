/*
 * Runs numbered tasks on helper threads plus the calling thread. run publishes a batch (task
 * pointer, count, zeroed counters) under m_ and bumps batch_. Each helper waits in work() on
 * wake_, sees the new batch number and claims indices from the atomic next_ in drain(), as the
 * caller does, then counts itself into finished_. The caller waits on idle_ until every helper has
 * counted in, then rethrows any stored exception. The destructor sets stop_, wakes every helper
 * and joins them.
 */
#include "work_pool.h"

#include <algorithm>

WorkPool::WorkPool(unsigned helpers) {
  threads_.reserve(helpers);
  for (unsigned i = 0; i < helpers; ++i) threads_.emplace_back([this] { work(); });
}

WorkPool::~WorkPool() {
  {
    std::lock_guard<std::mutex> lk(m_);
    stop_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

unsigned WorkPool::machine_threads(unsigned limit) {
  // Example: 16 hardware threads and limit 8 give 8; a hardware_concurrency of 0 gives 1, and a
  // limit of 0 counts as 1.
  return std::max(1u, std::min(std::thread::hardware_concurrency(), std::max(1u, limit)));
}

void WorkPool::run(std::size_t count, const std::function<void(std::size_t)>& task) {
  if (threads_.empty() || count < 2) {
    for (std::size_t i = 0; i < count; ++i) task(i);
    return;
  }
  {
    std::lock_guard<std::mutex> lk(m_);
    task_ = &task;
    count_ = count;
    next_ = 0;
    finished_ = 0;
    error_ = nullptr;
    ++batch_;
  }
  wake_.notify_all();
  drain();
  std::unique_lock<std::mutex> lk(m_);
  // The caller waits for the helpers, not for next_, because a helper may still be inside a task
  // after the caller's drain has run out of indices.
  idle_.wait(lk, [this] { return finished_ == threads_.size(); });
  task_ = nullptr;
  if (error_) {
    std::exception_ptr e = error_;
    error_ = nullptr;
    std::rethrow_exception(e);
  }
}

void WorkPool::drain() {
  const std::size_t count = count_;
  for (std::size_t i = next_.fetch_add(1); i < count; i = next_.fetch_add(1)) {
    try {
      (*task_)(i);
    } catch (...) {
      std::lock_guard<std::mutex> lk(m_);
      // Keeps the exception of the lowest index that threw, whichever thread caught its exception
      // first.
      if (!error_ || i < error_at_) {
        error_ = std::current_exception();
        error_at_ = i;
      }
      next_ = count;  // no further task is handed out
    }
  }
}

void WorkPool::work() {
  unsigned seen = 0;
  for (;;) {
    std::unique_lock<std::mutex> lk(m_);
    wake_.wait(lk, [&] { return stop_ || batch_ != seen; });
    if (stop_) return;
    seen = batch_;
    lk.unlock();
    drain();
    lk.lock();
    if (++finished_ == threads_.size()) idle_.notify_one();
  }
}

unsigned WorkPool::threads_for(std::size_t n, unsigned threads, std::size_t min_per_thread) {
  if (threads == 0) threads = machine_threads();
  const std::size_t most = n / std::max<std::size_t>(1, min_per_thread);
  return static_cast<unsigned>(std::max<std::size_t>(1, std::min<std::size_t>(threads, most)));
}

void WorkPool::for_each(std::size_t n, const std::function<void(std::size_t)>& f) {
  if (threads_.empty()) {
    for (std::size_t i = 0; i < n; ++i) f(i);
    return;
  }
  const std::size_t chunks = std::min<std::size_t>(n, std::size_t{size()} * 16);
  if (chunks == 0) return;
  // Example: n = 100 on 4 threads asks for 64 chunks, so each chunk holds 2 numbers and run gets
  // 50 tasks; chunk 49 covers 98 and 99.
  const std::size_t per = (n + chunks - 1) / chunks;
  run((n + per - 1) / per, [&](std::size_t c) {
    const std::size_t end = std::min(n, (c + 1) * per);
    for (std::size_t i = c * per; i < end; ++i) f(i);
  });
}

void parallel_for(std::size_t n, unsigned threads, std::size_t min_per_thread,
                  const std::function<void(std::size_t)>& f) {
  const unsigned use = WorkPool::threads_for(n, threads, min_per_thread);
  if (use < 2) {
    for (std::size_t i = 0; i < n; ++i) f(i);
    return;
  }
  WorkPool pool(use - 1);
  pool.for_each(n, f);
}
