/*
 * Builds a message from a resource text by copying it character by character and swapping each
 * "%1" to "%9" for the matching argument.
 */
#include "resources/MessageStrings.h"

#include <vector>

namespace korva {

std::string fillIn(std::string_view text, std::initializer_list<std::string_view> arguments) {
    const std::vector<std::string_view> values(arguments);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            // The digit picks the argument, "%1" giving index 0; "%3" with two arguments gives
            // index 2, fails the check and is copied as written.
            const auto index = static_cast<std::size_t>(text[i + 1] - '1');
            if (index < values.size()) {
                out += values[index];
                // Skips the digit so it is not copied after the argument.
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

} // namespace korva
