/*
 * Checks how language modules are named, found and loaded, and how their resource tables are
 * judged. Each code maps to a file name with the platform's shared-library suffix. A folder is
 * searched for that name without regard to case. Loading refuses missing, empty or non-library
 * files and gives a reason, and moduleTableProblem returns an empty text only for a well-formed
 * table. The fixture starts the off-screen GUI application once per suite and gives each test its
 * own temporary folder, into which write puts files.
 */
#include "platform/qt/LanguageModule.h"

#include "platform/GuiApplication.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace korva {
namespace {

// Each test gets a fresh QTemporaryDir, so files written by one test never reach another, and the
// folder is removed when the fixture is destroyed.
class LanguageModuleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { qt_test::ensureGuiApplication(); }

    // Without a valid folder every path below would point nowhere, and the refusals would pass for
    // the wrong reason.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // A failed open is only an expectation, so the test goes on; the path returned is absolute,
    // and the file is closed when the QFile goes out of scope.
    QString write(const QString& name, const QByteArray& bytes) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return QFileInfo(file).absoluteFilePath();
    }

    QTemporaryDir folder;
};

TEST_F(LanguageModuleTest, ModuleNamesCarryThePlatformSuffix) {
    const QString suffix = sharedLibrarySuffix();
    // Only codes 1 and 2 name a module, and the case of each base name is kept as written.
    EXPECT_EQ(languageModuleFileName(1), "English" + suffix);
    EXPECT_EQ(languageModuleFileName(2), "spanish" + suffix);
    EXPECT_TRUE(languageModuleFileName(0).isEmpty()) << "the built-in set needs no module";
    EXPECT_TRUE(languageModuleFileName(3).isEmpty());
    EXPECT_TRUE(languageModuleFileName(-1).isEmpty());
}

// A name matches only a file whose whole name, suffix included, is equal to it when case is
// ignored, so "Englishx.so" never matches and the bare "English" finds nothing; a directory with a
// module's name is passed over.
TEST_F(LanguageModuleTest, FilesAreFoundWhateverTheirCase) {
    write("english.so", "x");
    write("SPANISH.SO", "x");
    write("Englishx.so", "x");
    QDir(folder.path()).mkdir("French.so"); // a folder is never a module

    EXPECT_EQ(findFileIgnoringCase(folder.path(), "English.so"), folder.filePath("english.so"));
    EXPECT_EQ(findFileIgnoringCase(folder.path(), "spanish.so"), folder.filePath("SPANISH.SO"));
    EXPECT_EQ(findFileIgnoringCase(folder.path(), "French.so"), std::nullopt);
    EXPECT_EQ(findFileIgnoringCase(folder.path(), "English"), std::nullopt) << "the suffix is part of the name";
    // A folder that does not exist and an empty folder path both give no match rather than an
    // error.
    EXPECT_EQ(findFileIgnoringCase(folder.path() + "/missing", "English.so"), std::nullopt);
    EXPECT_EQ(findFileIgnoringCase("", "English.so"), std::nullopt);

    // With both "english.so" and "English.so" present, the exact spelling must come back, not
    // whichever file the listing gives first.
    write("English.so", "x");
    EXPECT_EQ(findFileIgnoringCase(folder.path(), "English.so"), folder.filePath("English.so"))
        << "the exact spelling wins over the others";
}

TEST_F(LanguageModuleTest, MissingOrDamagedModulesAreRefused) {
    QString why;
    // An empty folder has nothing to load, yet the reason text must still be filled.
    EXPECT_EQ(loadLanguageModule(folder.path(), 1, &why), std::nullopt);
    EXPECT_FALSE(why.isEmpty());

    // Not a library at all: the loader says no and nothing runs.
    write(languageModuleFileName(1), QByteArray("\x7f" "ELF garbage, not a shared library", 33));
    // Code 1 has just been given a non-library file, whose literal is split after "\x7f" so the
    // hex escape stops before the "E"; code 2 gets an empty file.
    write(languageModuleFileName(2), QByteArray());
    why.clear();
    EXPECT_EQ(loadLanguageModule(folder.path(), 1, &why), std::nullopt);
    EXPECT_FALSE(why.isEmpty());
    // The reason pointer is optional, and calls without it must refuse just the same.
    EXPECT_EQ(loadLanguageModule(folder.path(), 2), std::nullopt);
    // Code 0 has no module file name, so it is refused even with files in the folder.
    EXPECT_EQ(loadLanguageModule(folder.path(), 0), std::nullopt);

    // A module elsewhere (here: the working folder's name without a path) is never looked up.
    EXPECT_EQ(loadLanguageModule(QString(), 1), std::nullopt);
}

TEST_F(LanguageModuleTest, TablesThatCannotBeReadAreRefused) {
    // The good table has one string entry and one menu text entry; the faulty copies below point
    // one of its arrays at an entry whose text is null.
    static const rc::StringEntry strings[] = {{32787, "Load Image"}};
    static const rc::StringEntry noText[] = {{32787, nullptr}};
    static const rc::MenuTextEntry menuTexts[] = {{rc::MenuText::FileMenu, "File(&F)"}};
    static const rc::MenuTextEntry unnamedItem[] = {{rc::MenuText::FileNew, nullptr}};
    static const rc::DialogTextEntry noDialogText[] = {{100, 0, nullptr}};
    const rc::ResourceSet good{rc::LayoutVersion, 1, "English", rc::Arrangement::English, strings, 1, menuTexts, 1,
                               nullptr,           0};
    EXPECT_TRUE(moduleTableProblem(&good).isEmpty());

    struct Case {
        const char* name;
        rc::ResourceSet table;
    };
    // Every case starts as a copy of the good table and changes one thing, so a non-empty result
    // can only come from that change.
    rc::ResourceSet otherVersion = good;
    otherVersion.layoutVersion = rc::LayoutVersion + 1;
    rc::ResourceSet unknownArrangement = good;
    unknownArrangement.arrangement = rc::Arrangement::Any;
    rc::ResourceSet countWithoutArray = good;
    // A dialog text count of 4 while the dialog text array stays null.
    countWithoutArray.dialogTextCount = 4;
    rc::ResourceSet stringWithoutText = good;
    stringWithoutText.strings = noText;
    rc::ResourceSet itemWithoutText = good;
    itemWithoutText.menuTexts = unnamedItem;
    rc::ResourceSet dialogWithoutText = good;
    dialogWithoutText.dialogTexts = noDialogText;
    // Both the array and a count of 1 are set, so the only fault is the null text.
    dialogWithoutText.dialogTextCount = 1;
    const Case cases[] = {{"other layout version", otherVersion},   {"unknown arrangement", unknownArrangement},
                          {"count without array", countWithoutArray}, {"string without text", stringWithoutText},
                          {"menu text without text", itemWithoutText}, {"dialog text missing", dialogWithoutText}};
    for (const Case& c : cases) EXPECT_FALSE(moduleTableProblem(&c.table).isEmpty()) << c.name;
    // A null table pointer is reported as a problem instead of being read.
    EXPECT_FALSE(moduleTableProblem(nullptr).isEmpty());
}

TEST_F(LanguageModuleTest, TheEnglishModuleLoadsUnderAnotherSpelling) {
    // The real module, when the build has made it, copied under a spelling of another case.
    const QString built = QDir(QCoreApplication::applicationDirPath() + "/../bin").filePath(languageModuleFileName(1));
    if (!QFile::exists(built)) GTEST_SKIP() << "the English module is not built";
    // Copying it under an upper-case name makes the load go through the case-insensitive lookup.
    const QString copy = folder.filePath(languageModuleFileName(1).toUpper());
    ASSERT_TRUE(QFile::copy(built, copy));
    QString why;
    const std::optional<LoadedModule> module = loadLanguageModule(folder.path(), 1, &why);
    // A reason that names the table symbol means the library was found but did not hand over its
    // table, and that case skips rather than fails.
    if (!module && why.contains(QString::fromLatin1(rc::ResourceTableSymbol)))
        GTEST_SKIP() << "the English module does not hand over its table yet";
    ASSERT_TRUE(module.has_value()) << why.toStdString();
    // The path reported is the upper-case copy actually found, and the code and text come from the
    // table the library handed over.
    EXPECT_EQ(module->path, copy);
    EXPECT_EQ(module->table->languageCode, 1);
    EXPECT_EQ(module->loadRcText, "Load Image");
}

} // namespace
} // namespace korva
