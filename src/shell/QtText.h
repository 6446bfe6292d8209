#pragma once
// Resource texts are UTF-8; Qt wants QString.

#include <QString>

#include <string_view>

namespace korva {

inline QString qs(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

} // namespace korva
