#pragma once
// The worker that writes and deletes recovery copies off the interface thread, one job after
// another in the order they were posted, so a deletion posted after a write is never undone
// by it. The worker touches no widget and no document: it gets a snapshot and hands back a
// result through the callback, on its own thread (the caller posts it to the interface
// thread).

#include "formats/RecoveryFile.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace korva {

class RecoveryWriter {
  public:
    struct Outcome {
        int window = 0;
        bool written = false;              // a write job (else a deletion)
        std::optional<std::string> error;  // the copy could not be written; the previous one stays
    };
    using Done = std::function<void(const Outcome&)>;

    explicit RecoveryWriter(Done done);
    // Finishes the jobs already posted, then stops.
    ~RecoveryWriter();
    RecoveryWriter(const RecoveryWriter&) = delete;
    RecoveryWriter& operator=(const RecoveryWriter&) = delete;

    // Encodes `copy` and writes it to `path` through a temporary file and a rename.
    void write(int window, std::filesystem::path path, RecoveryCopy&& copy);
    void remove(int window, std::filesystem::path path);
    // Waits until every job posted so far is done.
    void flush();

  private:
    struct Job {
        int window = 0;
        std::filesystem::path path;
        std::optional<RecoveryCopy> copy; // nothing: delete
    };
    void run();

    Done done_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace korva
