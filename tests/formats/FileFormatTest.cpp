/*
 * Checks how formatForExtension resolves extensions. An extension written all in lower case or all
 * in upper case maps to its lower-case format, while mixed case, unknown and empty extensions give
 * null. Whether the reader and writer pointers are set tells which formats can be loaded and which
 * can be saved. extensionOf takes the text after the file name's last dot, keeping its case.
 */
#include "formats/FileFormat.h"

#include <gtest/gtest.h>

using namespace korva;

TEST(FileFormat, ExtensionMatchesOnlyAllLowerOrAllUpperCase) {
    struct Case {
        const char* extension;
        const char* expected; // null: no format
        bool reads;
        bool writes;
    };
    // qed is known but has neither reader nor writer; dst and koo can only be read, and nc can
    // only be written.
    const Case cases[] = {
        {"qui", "qui", true, true},  {"QUI", "qui", true, true},   {"Qui", nullptr, false, false},
        {"qed", "qed", false, false}, {"pmd", "pmd", true, true},  {"PMD", "pmd", true, true},
        {"dst", "dst", true, false}, {"DXF", "dxf", true, true},  {"koo", "koo", true, false},
        {"nc", "nc", false, true},   {"NC", "nc", false, true},    {"Nc", nullptr, false, false},
        {"svg", "svg", true, true}, {"SVG", "svg", true, true}, {"txt", nullptr, false, false}, {"", nullptr, false, false},
    };
    for (const Case& c : cases) {
        const FileFormat* format = formatForExtension(c.extension);
        if (!c.expected) {
            EXPECT_EQ(format, nullptr) << c.extension;
            continue;
        }
        ASSERT_NE(format, nullptr) << c.extension;
        EXPECT_EQ(format->extension, c.expected);
        EXPECT_EQ(format->reader != nullptr, c.reads) << c.extension;
        EXPECT_EQ(format->writer != nullptr, c.writes) << c.extension;
    }
}

TEST(FileFormat, ExtensionOfPath) {
    // Case is kept, a name without a dot gives an empty extension, and a dot in a folder name is
    // not taken.
    EXPECT_EQ(extensionOf("/a/b/demo.QUI"), "QUI");
    EXPECT_EQ(extensionOf("demo"), "");
    EXPECT_EQ(extensionOf("dir.d/demo.nc"), "nc");
}
