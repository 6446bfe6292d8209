#pragma once
// A settings file with the semantics of the classic private-profile functions: sections in
// brackets, key=value lines, section and key names compared without regard to case, a
// missing key gives the caller's default, integers read from their leading digits, and
// every line a write does not concern kept as it was. Each call reads the file afresh, so
// two objects on one file never disagree.
//
// Unlike the classic functions: integers saturate at the int32 range instead of wrapping;
// a written value never carries a line break into the file (it could inject keys); and the
// file is written whole through a temporary file, so an interrupted write loses nothing.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace korva {

class ProfileFile {
public:
    explicit ProfileFile(std::filesystem::path path) : path_(std::move(path)) {}

    const std::filesystem::path& path() const { return path_; }
    bool exists() const;
    // Creates the file empty when it does not exist; false when that fails.
    bool create() const;

    std::int32_t readInt(const std::string& section, const std::string& key, std::int32_t fallback) const;
    // At most maxChars characters (UTF-8 code points) of the value.
    std::string readString(const std::string& section, const std::string& key, const std::string& fallback,
                           std::size_t maxChars = 299) const;
    bool hasSection(const std::string& section) const;
    bool hasKey(const std::string& section, const std::string& key) const;

    // False when the file could not be written; nothing is lost then.
    bool writeString(const std::string& section, const std::string& key, const std::string& value) const;
    bool writeInt(const std::string& section, const std::string& key, std::int32_t value) const {
        return writeString(section, key, std::to_string(value));
    }
    // Several keys of one section in one write.
    bool writeStrings(const std::string& section, const std::vector<std::pair<std::string, std::string>>& values) const;

    // The leading-digits rule on its own: optional blanks and sign, then digits; saturates.
    static std::int32_t parseInt(const std::string& text);

private:
    std::optional<std::string> value(const std::string& section, const std::string& key) const;
    std::filesystem::path path_;
};

// The folder the settings files live in: the program's folder when it is writable, else
// korva/ under XDG_CONFIG_HOME (or ~/.config).
std::filesystem::path settingsFolder(const std::filesystem::path& programFolder);

} // namespace korva
