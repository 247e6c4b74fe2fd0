#pragma once
// Drawing printed reports on several threads at once: each report is handed in with the
// work that writes it, and its outcome is taken back in the order the reports came in, so
// what is printed does not depend on which thread finished first.
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "common/result.h"

class QThread;

namespace kelvara::cli {

class ReportPool {
  public:
    using Job = std::function<Result<std::string>()>;

    explicit ReportPool(int threads);
    ~ReportPool(); // drops the jobs not started, finishes the others, ends the threads
    ReportPool(const ReportPool&) = delete;
    ReportPool& operator=(const ReportPool&) = delete;

    std::future<Result<std::string>> run(Job job);
    // Processors available to this program: the default number of threads.
    static int processors();

  private:
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<Result<std::string>()>> queue_;
    bool ending_ = false;
    // Qt threads: the text layout keeps per-thread caches that need Qt's own threads.
    std::vector<std::unique_ptr<QThread>> threads_;
};

} // namespace kelvara::cli
