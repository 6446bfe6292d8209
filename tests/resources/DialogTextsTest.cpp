// The dialog texts of both languages: the dialogs find their controls' texts by (dialog,
// control), so a pair missing in one language leaves a control blank there, and a duplicate
// makes the text depend on lookup order.

#include "resources/DialogIds.h"
#include "resources/ResourceTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <map>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace korva::rc {
// The two languages' tables, each with its own count, since an extern array of unknown bound
// carries no size; the tests read the raw tables rather than going through a lookup.
extern const DialogTextEntry chineseDialogTexts[];
extern const std::size_t chineseDialogTextCount;
extern const DialogTextEntry englishDialogTexts[];
extern const std::size_t englishDialogTextCount;
} // namespace korva::rc

namespace {

using namespace korva;
using Pair = std::pair<int, int>;

// Wrapping each table in a span gives both languages one signature, so Language can hold either
// function and the tests can use range-for and std::any_of on the result.
std::span<const rc::DialogTextEntry> chinese() {
    return {rc::chineseDialogTexts, rc::chineseDialogTextCount};
}
std::span<const rc::DialogTextEntry> english() {
    return {rc::englishDialogTexts, rc::englishDialogTextCount};
}

// A language's name, used only in failure messages, and the function returning its table; the
// tests loop over languages so that each check runs on both tables.
struct Language {
    const char* name;
    std::span<const rc::DialogTextEntry> (*texts)();
};
const Language languages[] = {{"Chinese", chinese}, {"English", english}};

// The distinct (dialog, control) keys of a table; a repeated pair collapses into one here, so
// repeats are caught by NoPairTwiceAndNoEmptyText instead.
std::set<Pair> pairsOf(std::span<const rc::DialogTextEntry> texts) {
    std::set<Pair> pairs;
    for (const auto& entry : texts)
        pairs.insert({entry.dialogId, entry.controlId});
    return pairs;
}

// A linear scan that returns the first matching entry's text, or nullptr when the pair is absent;
// if a pair were repeated, the earlier entry would win.
const char* find(std::span<const rc::DialogTextEntry> texts, int dialog, int control) {
    for (const auto& entry : texts)
        if (entry.dialogId == dialog && entry.controlId == control) return entry.text;
    return nullptr;
}

// Formats a pair for failure messages, e.g. {5, 7} becomes "(5, 7)".
std::string describe(const Pair& pair) {
    return "(" + std::to_string(pair.first) + ", " + std::to_string(pair.second) + ")";
}

// Strict UTF-8: no stray continuation bytes, no truncated or overlong sequences, no surrogates.
bool isValidUtf8(const char* text) {
    // Read as unsigned bytes so that the mask and range tests below work; plain char may be
    // signed, which would turn bytes of 0x80 and above negative.
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    // strlen ends the text at its first NUL byte, and it needs text to be non-null.
    const std::size_t length = std::strlen(text);
    std::size_t i = 0;
    while (i < length) {
        const unsigned char lead = p[i];
        std::size_t extra = 0;
        unsigned minimum = 0;
        unsigned codePoint = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            // A 110xxxxx lead carries five payload bits; the minimum of 0x80 rejects overlong
            // forms, e.g. C0 80 decodes to 0 and fails at the check after the loop.
            extra = 1, minimum = 0x80, codePoint = lead & 0x1Fu;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, minimum = 0x800, codePoint = lead & 0x0Fu;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, minimum = 0x10000, codePoint = lead & 0x07u;
        } else {
            // Reached by a stray continuation byte (10xxxxxx) in lead position and by the bytes F8
            // to FF.
            return false;
        }
        // Compares against the bytes left after the lead, not i + extra, and cannot underflow
        // because i < length; e.g. a three-byte lead in the last position leaves 0 bytes, fewer
        // than 2, so the text is refused.
        if (extra > length - i - 1) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
            // Six payload bits per continuation byte, e.g. E4 B8 AD: 0x4, then 0x138, then 0x4E2D.
            codePoint = (codePoint << 6) | (p[i + k] & 0x3Fu);
        }
        // Leads F5 to F7 pass the mask test but decode above 0x10FFFF, e.g. F4 90 80 80 gives
        // 0x110000; the surrogate range is only reachable through three-byte forms.
        if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

// Computes which pairs each language lacks and requires that set to equal the allow-list exactly,
// in both directions.
TEST(DialogTexts, BothLanguagesDefineTheSamePairsExceptTheDocumentedOnes) {
    // The only static one language has and the other lacks: the English needle-row dialog
    // repeats the spacing label above the spacing note.
    const std::set<Pair> englishOnly = {{dlg::NeedleRow, dlg::NeedleSpacingNoteLabel}};
    // Empty, so any pair that English lacks fails the test.
    const std::set<Pair> chineseOnly = {};

    const auto zh = pairsOf(chinese());
    const auto en = pairsOf(english());
    std::set<Pair> missingInEnglish, missingInChinese;
    for (const auto& pair : zh)
        if (!en.count(pair)) missingInEnglish.insert(pair);
    for (const auto& pair : en)
        if (!zh.count(pair)) missingInChinese.insert(pair);

    for (const auto& pair : missingInEnglish)
        EXPECT_TRUE(chineseOnly.count(pair)) << describe(pair) << " has no English text";
    for (const auto& pair : missingInChinese)
        EXPECT_TRUE(englishOnly.count(pair)) << describe(pair) << " has no Chinese text";
    // The reverse direction: an allow-listed pair must really be missing, so the list fails once
    // the other language gains that text.
    for (const auto& pair : englishOnly)
        EXPECT_TRUE(missingInChinese.count(pair)) << describe(pair);
    for (const auto& pair : chineseOnly)
        EXPECT_TRUE(missingInEnglish.count(pair)) << describe(pair);
}

// Per language, ++seen[pair] starts a new pair at 0, so its first entry yields 1 and a repeat
// yields 2 and fails.
TEST(DialogTexts, NoPairTwiceAndNoEmptyText) {
    for (const auto& language : languages) {
        std::map<Pair, int> seen;
        for (const auto& entry : language.texts()) {
            const Pair pair{entry.dialogId, entry.controlId};
            EXPECT_EQ(++seen[pair], 1) << language.name << " repeats " << describe(pair);
            // ASSERT ends the whole test at the first null text, so strlen on the next line never
            // sees nullptr; the remaining languages are not checked then.
            ASSERT_NE(entry.text, nullptr) << language.name << " " << describe(pair);
            EXPECT_GT(std::strlen(entry.text), 0u) << language.name << " " << describe(pair);
        }
    }
}

// Checks both directions: each listed dialog has at least one text, and it has a Caption entry
// exactly when hasCaption says so; every text then has to belong to a listed dialog.
TEST(DialogTexts, EveryDialogHasItsTextsAndACaptionWhereItHasOne) {
    struct Dialog {
        int id;
        bool hasCaption;
    };
    // Dialog bars show a window title from the string table, and the replace dialog is
    // deliberately captionless.
    const Dialog dialogs[] = {
        {dlg::About, true},
        {dlg::PublishBarFixedMachine, false},
        {dlg::PublishBarAllMachines, false},
        {dlg::PublishBarMultiNeedle, false},
        {dlg::PatternSize, true},
        {dlg::FreeZoom, true},
        {dlg::CurveParameters, true},
        {dlg::NeedleRow, true},
        {dlg::PreviewPane, true},
        {dlg::PreviewPaneAlternate, true},
        {dlg::PatternParameters, true},
        {dlg::PatternParametersGridOnly, true},
        {dlg::Mirror, true},
        {dlg::FillParameters, true},
        {dlg::Simulation, true},
        {dlg::ReplaceType, false},
        {dlg::DataWidthChoice, true},
        {dlg::PageSetup, true},
        {dlg::ColourSettings, true},
    };
    for (const auto& language : languages) {
        std::set<int> known;
        for (const auto& dialog : dialogs) {
            known.insert(dialog.id);
            // begin() and end() come from two separate calls, which works because each call
            // returns a span over the same static array.
            const bool any = std::any_of(language.texts().begin(), language.texts().end(),
                                         [&](const auto& entry) { return entry.dialogId == dialog.id; });
            EXPECT_TRUE(any) << language.name << " has no texts for dialog " << dialog.id;
            // Compared as an equality, so a Caption text on a dialog marked captionless fails just
            // as a missing caption does.
            EXPECT_EQ(find(language.texts(), dialog.id, dlg::Caption) != nullptr, dialog.hasCaption)
                << language.name << " caption of dialog " << dialog.id;
        }
        // Catches texts for a dialog that the list above leaves out.
        for (const auto& entry : language.texts())
            EXPECT_TRUE(known.count(entry.dialogId))
                << language.name << " text for unknown dialog " << entry.dialogId;
    }
}

// EXPECT_STREQ compares byte for byte, so any leading, trailing or doubled blank in these rows is
// part of the expectation.
TEST(DialogTexts, TextsThatCarryMeaningInTheirExactForm) {
    struct Case {
        int dialog;
        int control;
        const char* chinese;
        const char* english;
    };
    // Leading and doubled blanks line the texts up in their dialogs; the version line is a
    // placeholder the About box overwrites; the colour dialog's buttons read alike in both.
    const Case cases[] = {
        {dlg::About, dlg::AboutTitle, "KORVA电脑绗缝打版系统", " KORVA "},
        {dlg::About, dlg::AboutVersion, "Build:20080705", "Build:20080705"},
        {dlg::PatternParameters, dlg::GridEnglish, "  英  制", "English"},
        {dlg::PatternParameters, dlg::MachineMultiNeedle, "多 针 机", "Multi-needle"},
        {dlg::PatternParametersGridOnly, dlg::GridMetric, "  公  制", "Metric"},
        {dlg::FreeZoom, dlg::FreeZoomXLabel, "X 方向缩放", "X  zooming"},
        {dlg::ReplaceType, dlg::ReplaceGroup, "选择替换的线型", "Replace "},
        {dlg::ReplaceType, dlg::ReplaceCStep, "翻头跨步", "C_Step"},
        {dlg::Mirror, dlg::Ok, "是", "OK"},
        {dlg::Simulation, dlg::Cancel, "关闭", "Close"},
        {dlg::FillParameters, dlg::FillStitchStepRange, " 针步的取值的范围：2.0－6.0",
         "Stitch step range: 2.0-6.0"},
        {dlg::ColourSettings, dlg::Ok, "OK", "OK"},
        {dlg::ColourSettings, dlg::FabricColourGroup, "面料颜色", "Fabric Color"},
        {dlg::NeedleRow, dlg::NeedleSpacingLabel, "针间距", "Left-Left Needle Distance"},
        {dlg::PageSetup, dlg::CompanyBrand2Label, "公司商标:", "Company Brand2:"},
    };
    for (const auto& c : cases) {
        const char* zh = find(chinese(), c.dialog, c.control);
        const char* en = find(english(), c.dialog, c.control);
        // A missing pair ends the test before EXPECT_STREQ can be handed a null pointer.
        ASSERT_NE(zh, nullptr) << describe({c.dialog, c.control});
        ASSERT_NE(en, nullptr) << describe({c.dialog, c.control});
        EXPECT_STREQ(zh, c.chinese);
        EXPECT_STREQ(en, c.english);
    }
}

TEST(DialogTexts, EnglishIsPlainAsciiAndChineseIsValidUtf8) {
    for (const auto& entry : english()) {
        const std::string text = entry.text;
        // The cast keeps bytes of 0x80 and above from comparing as negative where char is signed;
        // only English is held to ASCII, while Chinese may mix ASCII into valid UTF-8.
        EXPECT_TRUE(std::all_of(text.begin(), text.end(),
                                [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            << describe({entry.dialogId, entry.controlId}) << " \"" << text << "\"";
    }
    for (const auto& entry : chinese())
        EXPECT_TRUE(isValidUtf8(entry.text)) << describe({entry.dialogId, entry.controlId});
}

} // namespace
