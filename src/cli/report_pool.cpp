#include "report_pool.h"

#include <QThread>
#include <algorithm>
#include <sched.h>
#include <thread>

namespace kelvara::cli {

ReportPool::ReportPool(int threads) {
    for (int i = 0; i < threads; ++i) {
        threads_.emplace_back(QThread::create([this] { work(); }));
        threads_.back()->start();
    }
}

ReportPool::~ReportPool() {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
        queue_.clear(); // a run that stops early writes no more reports
    }
    wake_.notify_all();
    for (auto& thread : threads_)
        thread->wait();
}

std::future<Result<std::string>> ReportPool::run(Job job) {
    std::packaged_task<Result<std::string>()> task(std::move(job));
    auto outcome = task.get_future();
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(task));
    }
    wake_.notify_one();
    return outcome;
}

void ReportPool::work() {
    for (;;) {
        std::packaged_task<Result<std::string>()> task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return ending_ || !queue_.empty(); });
            if (queue_.empty()) return;
            task = std::move(queue_.front());
            queue_.pop_front();
        }
        task();
    }
}

int ReportPool::processors() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace kelvara::cli
