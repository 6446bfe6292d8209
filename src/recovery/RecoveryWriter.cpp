/*
 * Runs one worker thread that takes jobs from a queue under a single mutex: write() and remove()
 * append jobs and wake it, and run() pops them one at a time in posting order. busy_ covers the
 * job being run outside the lock, so flush() and idle_ see it as pending. The callback runs on the
 * worker thread.
 */
#include "recovery/RecoveryWriter.h"

#include "storage/FileIO.h"

namespace korva {

// thread_ is declared last, so every member run() uses already exists when the thread starts.
RecoveryWriter::RecoveryWriter(Done done) : done_(std::move(done)), thread_([this] { run(); }) {}

RecoveryWriter::~RecoveryWriter() {
    {
        std::lock_guard lock(mutex_);
        // stopping_ is set under the mutex so that the worker's wait predicate cannot miss it.
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void RecoveryWriter::write(int window, std::filesystem::path path, RecoveryCopy&& copy) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({window, std::move(path), std::move(copy)});
    }
    wake_.notify_all();
}

void RecoveryWriter::remove(int window, std::filesystem::path path) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({window, std::move(path), std::nullopt});
    }
    wake_.notify_all();
}

void RecoveryWriter::flush() {
    std::unique_lock lock(mutex_);
    // An empty queue alone is not enough: a job that has already been popped may still be running.
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void RecoveryWriter::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Even while stopping, the worker keeps running jobs until the queue is empty.
            if (jobs_.empty()) return; // stopping, and nothing left to do
            job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
        }
        Outcome outcome;
        outcome.window = job.window;
        if (job.copy) {
            outcome.written = true;
            const std::string bytes = encodeRecoveryCopy(*job.copy);
            job.copy.reset(); // the snapshot's memory goes back before the next one is taken
            if (const std::optional<StorageError> error = writeFileAtomically(job.path, bytes)) outcome.error = error->detail;
        } else {
            std::error_code ec;
            std::filesystem::remove(job.path, ec);
        }
        // The callback runs without the mutex held, so it may post new jobs.
        if (done_) done_(outcome);
        {
            std::lock_guard lock(mutex_);
            busy_ = false;
        }
        idle_.notify_all();
    }
}

} // namespace korva
