/*
 * Gives each test its own folder under the system temp directory and removes that folder, with
 * everything in it, when the object is destroyed.
 */
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

namespace korva::testing {

class TempFolder {
public:
    TempFolder() {
        path_ = std::filesystem::temp_directory_path() /
                ("korva-settings-" + std::to_string(std::random_device{}()) + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

} // namespace korva::testing
