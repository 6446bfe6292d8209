#pragma once
// Line-by-line reading of the text imports (DXF, koo), as their layouts were defined: a line
// is read into a buffer of 30 characters, so one read yields at most 29 characters and a
// longer line arrives as several reads. The fixed DXF layouts count reads, not lines, so
// this rule decides what a group-code search or a skip lands on.
//
// Windows line breaks read exactly like bare line feeds: a carriage return directly before
// a line feed belongs to the line break. A lone carriage return is an ordinary character.
// The reader never reads past the data and never allocates.

#include <cstddef>
#include <string_view>

namespace korva {

class TextLines {
  public:
    // The characters one read returns at most (the buffer size less its terminator).
    static constexpr std::size_t ReadLimit = 29;

    explicit TextLines(std::string_view bytes) : bytes_(bytes) {}

    // Reads the next piece of at most ReadLimit characters (the line break counts as one).
    // False at the end of the data; the current line is then empty.
    bool next();

    // The characters of the last read, without its line break.
    std::string_view line() const { return line_; }
    // Whether the last read ended with a line break.
    bool endedWithBreak() const { return endedWithBreak_; }

    bool atEnd() const { return position_ >= bytes_.size(); }

    // True when the current line starts with `prefix`: the comparison the readers use for
    // entity names, group codes and flag values.
    bool startsWith(std::string_view prefix) const { return line_.substr(0, prefix.size()) == prefix; }

  private:
    std::string_view bytes_;
    std::size_t position_ = 0;
    std::string_view line_;
    bool endedWithBreak_ = false;
};

// The C library's text-to-double conversion of the start of `text`, independent of the
// process locale (the decimal separator is always '.'): leading white space, an optional
// sign, then the longest number there is; 0 when no number starts the text. Values too
// large for a double become +-infinity, values too small 0; callers saturate with truncToInt.
double parseLeadingDouble(std::string_view text);

} // namespace korva
