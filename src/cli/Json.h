#pragma once
// A minimal JSON text builder for korva-cli's output: objects, arrays, numbers, strings.

#include <cstdint>
#include <string>
#include <string_view>

namespace korva {

class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    JsonWriter& key(std::string_view name);
    JsonWriter& value(std::int64_t number);
    // Integral doubles keep one decimal ("4.0"), others their shortest exact form.
    JsonWriter& value(double number);
    JsonWriter& value(std::string_view text);
    JsonWriter& value(bool flag);
    const std::string& text() const { return text_; }

private:
    void separate();
    std::string text_;
    bool needComma_ = false;
};

} // namespace korva
