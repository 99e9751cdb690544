#include "serial_worker.h"

#include "app_logger.h"

#include <pthread.h>

namespace lumora {

SerialWorker::SerialWorker(QString name) : name_(std::move(name)) {
    thread_ = std::thread([this] { loop(); });
    // Thread names are limited to 15 bytes on Linux.
    pthread_setname_np(thread_.native_handle(), name_.left(15).toUtf8().constData());
}

SerialWorker::~SerialWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void SerialWorker::post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void SerialWorker::waitForIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

bool SerialWorker::isCurrentThread() const noexcept {
    return std::this_thread::get_id() == thread_.get_id();
}

void SerialWorker::loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) {
            if (stopping_)
                return;
            continue;
        }
        auto job = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        lock.unlock();
        try {
            job();
        } catch (const std::exception& e) {
            appLogger().error(QStringLiteral("Background job failed on ") + name_,
                              QString::fromUtf8(e.what()));
        } catch (...) {
            appLogger().error(QStringLiteral("Background job failed on ") + name_);
        }
        lock.lock();
        busy_ = false;
        if (queue_.empty())
            idle_.notify_all();
    }
}

}  // namespace lumora
