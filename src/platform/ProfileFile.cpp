/*
 * Reads and writes a settings file made of "[section]" headers and "key=value" lines, with section
 * and key names matched regardless of case. Every lookup reads the whole file afresh, splits it
 * into lines and scans them, so there is no cached state and a missing or unreadable file simply
 * reads as empty. Writes rebuild the whole text: keys already in the section are replaced where
 * they stand, new ones go after its last non-blank line, and the result replaces the file through
 * writeFileAtomically, whose result counts as success when it tests false. settingsFolder chooses
 * the folder the file is kept in.
 */
#include "platform/ProfileFile.h"

#include "storage/FileIO.h"

#include <cctype>
#include <cstdlib>
#include <unistd.h>

namespace korva {

namespace {

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Spaces, tabs and carriage returns are stripped from both ends; a line of nothing else gives an
// empty string.
std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Names and values may not span lines; a line break would start a new key or section.
std::string oneLine(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) out.push_back(c == '\n' || c == '\r' ? ' ' : c);
    return out;
}

// A final newline adds no empty line, and a carriage return before each newline is dropped:
// "a\r\nb\n" gives "a" and "b", while an empty text gives no lines.
std::vector<std::string> splitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// "[name]" -> name in lower case; nothing for other lines.
std::optional<std::string> sectionName(const std::string& line) {
    const std::string t = trim(line);
    if (t.size() < 2 || t.front() != '[') return std::nullopt;
    const auto close = t.find(']');
    if (close == std::string::npos) return std::nullopt;
    // Anything after the first ']' is ignored: "[ Colours ] x" gives "colours", and "[]" gives an
    // empty name.
    return lower(trim(t.substr(1, close - 1)));
}

// "key=value" -> key in lower case and value; nothing for other lines.
std::optional<std::pair<std::string, std::string>> keyValue(const std::string& line) {
    const std::string t = trim(line);
    // Lines starting with ';' are comments. Only the first '=' splits, so "a=b=c" gives key "a"
    // and value "b=c".
    if (t.empty() || t.front() == ';' || t.front() == '[') return std::nullopt;
    const auto eq = t.find('=');
    if (eq == std::string::npos) return std::nullopt;
    return std::make_pair(lower(trim(t.substr(0, eq))), trim(t.substr(eq + 1)));
}

std::string read(const std::filesystem::path& path) { return readFileBytes(path).value_or(std::string()); }

} // namespace

bool ProfileFile::exists() const {
    std::error_code ec;
    return std::filesystem::is_regular_file(path_, ec);
}

bool ProfileFile::create() const {
    if (exists()) return true;
    // An existing file is left untouched; otherwise an empty file is written.
    return !writeFileAtomically(path_, "");
}

// Leading blanks and one sign are allowed, and reading stops at the first non-digit: "  -12abc"
// gives -12 and "+" gives 0.
std::int32_t ProfileFile::parseInt(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) {
        return 0; // a present key without digits reads as 0, as the classic function does
    }
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // Holding the value one above the int32 maximum lets "-99999999999" come out as
        // -2147483648 while "99999999999" is cut to 2147483647.
        if (value > 2147483648LL) value = 2147483648LL; // saturate, never wrap
    }
    if (negative) value = -value;
    if (value > 2147483647LL) value = 2147483647LL;
    return static_cast<std::int32_t>(value);
}

// A header that repeats the wanted section later enters it again, so every copy is searched; the
// first matching key wins.
std::optional<std::string> ProfileFile::value(const std::string& section, const std::string& key) const {
    const std::string wantSection = lower(section);
    const std::string wantKey = lower(key);
    bool inSection = false;
    for (const std::string& line : splitLines(read(path_))) {
        if (auto name = sectionName(line)) {
            inSection = *name == wantSection;
            continue;
        }
        if (!inSection) continue;
        if (auto kv = keyValue(line); kv && kv->first == wantKey) return kv->second;
    }
    return std::nullopt;
}

bool ProfileFile::hasSection(const std::string& section) const {
    const std::string want = lower(section);
    for (const std::string& line : splitLines(read(path_))) {
        if (auto name = sectionName(line); name && *name == want) return true;
    }
    return false;
}

bool ProfileFile::hasKey(const std::string& section, const std::string& key) const {
    return value(section, key).has_value();
}

// The fallback applies only when the key is absent; a present key with a non-numeric value reads
// as 0.
std::int32_t ProfileFile::readInt(const std::string& section, const std::string& key, std::int32_t fallback) const {
    const auto text = value(section, key);
    return text ? parseInt(*text) : fallback;
}

// Characters are counted at bytes that are not UTF-8 continuation bytes: "héllo" with maxChars 2
// gives "hé", and maxChars 0 gives an empty string.
std::string ProfileFile::readString(const std::string& section, const std::string& key, const std::string& fallback,
                                    std::size_t maxChars) const {
    std::string text = value(section, key).value_or(fallback);
    // Cut at a character boundary of the UTF-8 text.
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (chars == maxChars) return text.substr(0, i);
            ++chars;
        }
    }
    return text;
}

bool ProfileFile::writeString(const std::string& section, const std::string& key, const std::string& value) const {
    return writeStrings(section, {{key, value}});
}

bool ProfileFile::writeStrings(const std::string& section,
                               const std::vector<std::pair<std::string, std::string>>& values) const {
    const std::string wantSection = lower(trim(oneLine(section)));
    std::vector<std::string> lines = splitLines(read(path_));
    std::vector<bool> written(values.size(), false);

    // Find the section; replace keys inside it, remember where it ends.
    std::optional<std::size_t> sectionEnd;
    bool inSection = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (auto name = sectionName(lines[i])) {
            // Only the first section with the wanted name is edited; the scan stops at the next
            // header after it.
            if (inSection) break;
            inSection = *name == wantSection;
            if (inSection) sectionEnd = i + 1;
            continue;
        }
        if (!inSection) continue;
        if (auto kv = keyValue(lines[i])) {
            for (std::size_t v = 0; v < values.size(); ++v) {
                if (!written[v] && kv->first == lower(trim(oneLine(values[v].first)))) {
                    // The line is rewritten with the caller's spelling of the key and the value
                    // with its line breaks turned into spaces.
                    lines[i] = trim(oneLine(values[v].first)) + "=" + oneLine(values[v].second);
                    written[v] = true;
                }
            }
        }
        // The end moves past every non-blank line, so added keys go after the section's last entry
        // and before the blank lines that lead into the next section.
        if (!trim(lines[i]).empty()) sectionEnd = i + 1;
    }
    std::vector<std::string> added;
    for (std::size_t v = 0; v < values.size(); ++v) {
        if (!written[v]) added.push_back(trim(oneLine(values[v].first)) + "=" + oneLine(values[v].second));
    }
    if (!sectionEnd) {
        // A new section is set off from the text before it by one blank line and goes at the end
        // of the file.
        if (!lines.empty() && !trim(lines.back()).empty()) lines.emplace_back();
        lines.push_back("[" + trim(oneLine(section)) + "]");
        sectionEnd = lines.size();
    }
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*sectionEnd), added.begin(), added.end());

    std::string bytes;
    // Every line is written with a plain "\n", so carriage returns read from the file are not
    // written back.
    for (const std::string& line : lines) bytes += line + "\n";
    return !writeFileAtomically(path_, bytes);
}

std::filesystem::path settingsFolder(const std::filesystem::path& programFolder) {
    // A writable program folder is used as it is; otherwise XDG_CONFIG_HOME, then HOME's
    // ".config", then the temporary directory gets a "korva" folder.
    if (!programFolder.empty() && ::access(programFolder.c_str(), W_OK) == 0) return programFolder;
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".config";
    } else {
        base = std::filesystem::temp_directory_path();
    }
    const std::filesystem::path folder = base / "korva";
    std::error_code ec;
    // A failure to create the folder is ignored and the path is returned anyway.
    std::filesystem::create_directories(folder, ec);
    return folder;
}

} // namespace korva
