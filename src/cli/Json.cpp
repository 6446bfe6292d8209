/*
 * Builds JSON text by appending to one string through chained calls. Each opening bracket and each
 * value first calls separate, which writes a comma when one is owed and then marks one owed.
 * Opening brackets and key clear that mark, so a first member and the value after a key get no
 * comma, while closing brackets set it. Keeping brackets balanced and keys paired with values is
 * left to the caller; nothing checks them.
 */
#include "cli/Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace korva {

void JsonWriter::separate() {
    if (needComma_) text_ += ',';
    needComma_ = true;
}

JsonWriter& JsonWriter::beginObject() {
    separate();
    text_ += '{';
    needComma_ = false;
    return *this;
}
JsonWriter& JsonWriter::endObject() {
    text_ += '}';
    needComma_ = true;
    return *this;
}
JsonWriter& JsonWriter::beginArray() {
    separate();
    text_ += '[';
    needComma_ = false;
    return *this;
}
JsonWriter& JsonWriter::endArray() {
    text_ += ']';
    needComma_ = true;
    return *this;
}
JsonWriter& JsonWriter::key(std::string_view name) {
    value(name);
    text_ += ':';
    needComma_ = false;
    return *this;
}
JsonWriter& JsonWriter::value(std::int64_t number) {
    separate();
    text_ += std::to_string(number);
    return *this;
}
JsonWriter& JsonWriter::value(double number) {
    separate();
    // JSON has no NaN or infinity, so these are written as null.
    if (!std::isfinite(number)) {
        text_ += "null";
        return *this;
    }
    // Whole numbers below 1e15 keep one fractional digit, e.g. 3 is written 3.0, so they still
    // read as reals; other numbers use to_chars' shortest form.
    if (number == std::trunc(number) && std::fabs(number) < 1e15) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.1f", number);
        text_ += buffer;
        return *this;
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    text_.append(buffer, result.ptr);
    return *this;
}
JsonWriter& JsonWriter::value(std::string_view text) {
    separate();
    text_ += '"';
    for (char c : text) {
        switch (c) {
        case '"': text_ += "\\\""; break;
        case '\\': text_ += "\\\\"; break;
        case '\n': text_ += "\\n"; break;
        case '\r': text_ += "\\r"; break;
        case '\t': text_ += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
                text_ += buffer;
            } else {
                text_ += c;
            }
        }
    }
    text_ += '"';
    return *this;
}
JsonWriter& JsonWriter::value(bool flag) {
    separate();
    text_ += flag ? "true" : "false";
    return *this;
}

} // namespace korva
