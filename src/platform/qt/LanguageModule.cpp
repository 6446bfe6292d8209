/*
 * Turns a language code into a module file name, finds that file in a folder without regard to
 * case, loads it by its absolute path and checks the resource table it exports before returning
 * it. loadLanguageModule runs these steps in order: name, lookup, load, resolve the table
 * function, validate with moduleTableProblem, then read the optional LoadRC text. Each failure
 * goes through one helper that fills the optional reason and yields nothing. A library that loaded
 * but failed a check is unloaded; an accepted one stays loaded because the returned table points
 * into it.
 */
#include "platform/qt/LanguageModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace korva {

QString sharedLibrarySuffix() {
#ifdef _WIN32
    return QStringLiteral(".dll");
#else
    return QStringLiteral(".so");
#endif
}

// Codes other than 1 and 2 give an empty name, which loadLanguageModule turns into a refusal
// before it looks at any folder.
QString languageModuleFileName(int languageCode) {
    switch (languageCode) {
    case 1: return QStringLiteral("English") + sharedLibrarySuffix();
    case 2: return QStringLiteral("spanish") + sharedLibrarySuffix();
    default: return {};
    }
}

std::optional<QString> findFileIgnoringCase(const QString& folder, const QString& fileName) {
    // An empty folder or file name gives nothing at once instead of searching anywhere.
    if (folder.isEmpty() || fileName.isEmpty()) return std::nullopt;
    const QDir dir(folder);
    if (!dir.exists()) return std::nullopt;
    // Only files are listed, sorted by name, so when there is no exact spelling the first case
    // variant in that order is the one returned.
    const QStringList entries = dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    std::optional<QString> found;
    for (const QString& entry : entries) {
        if (entry.compare(fileName, Qt::CaseInsensitive) != 0) continue;
        // An exact spelling returns at once; otherwise the first case-insensitive match is kept
        // and the scan goes on in case an exact one follows. Example: entries ENGLISH.so and
        // English.so, looking for English.so: ENGLISH.so sorts first and is kept, then English.so
        // matches exactly and is returned.
        if (entry == fileName) return dir.absoluteFilePath(entry);
        if (!found) found = dir.absoluteFilePath(entry);
    }
    return found;
}

// The checks run in a fixed order and the first failure gives the reason; zero counts with null
// arrays pass.
QString moduleTableProblem(const rc::ResourceSet* table) {
    if (table == nullptr) return QStringLiteral("the module hands over no resource table");
    if (table->layoutVersion != rc::LayoutVersion)
        return QStringLiteral("the module's table has layout version %1, the program reads %2")
            .arg(table->layoutVersion)
            .arg(rc::LayoutVersion);
    if (table->arrangement != rc::Arrangement::Builtin && table->arrangement != rc::Arrangement::English)
        return QStringLiteral("the module's table names arrangement %1, which the program does not have")
            .arg(static_cast<int>(table->arrangement));
    // These checks must come before the loops below, which index each array up to its count.
    if ((table->stringCount > 0 && table->strings == nullptr) ||
        (table->menuTextCount > 0 && table->menuTexts == nullptr) ||
        (table->dialogTextCount > 0 && table->dialogTexts == nullptr))
        return QStringLiteral("the module's table counts entries it does not have");
    for (std::size_t i = 0; i < table->stringCount; ++i)
        if (table->strings[i].text == nullptr) return QStringLiteral("string %1 has no text").arg(table->strings[i].id);
    for (std::size_t i = 0; i < table->menuTextCount; ++i)
        if (table->menuTexts[i].text == nullptr)
            return QStringLiteral("menu text %1 has no text").arg(static_cast<int>(table->menuTexts[i].key));
    for (std::size_t i = 0; i < table->dialogTextCount; ++i)
        if (table->dialogTexts[i].text == nullptr)
            return QStringLiteral("a control text of dialog %1 is missing").arg(table->dialogTexts[i].dialogId);
    return {};
}

std::optional<LoadedModule> loadLanguageModule(const QString& folder, int languageCode, QString* refusal) {
    // Every refusal goes through here, so the reason is stored only when the caller passed
    // somewhere to put it.
    auto refuse = [&](const QString& why) -> std::optional<LoadedModule> {
        if (refusal != nullptr) *refusal = why;
        return std::nullopt;
    };
    const QString fileName = languageModuleFileName(languageCode);
    if (fileName.isEmpty()) return refuse(QStringLiteral("no module serves language %1").arg(languageCode));
    const std::optional<QString> path = findFileIgnoringCase(folder, fileName);
    if (!path) return refuse(QStringLiteral("%1 is not in %2").arg(fileName, folder));
    // An absolute path: the loader looks nowhere else.
    if (!QFileInfo(*path).isAbsolute()) return refuse(QStringLiteral("%1 is not an absolute path").arg(*path));

    // *path is absolute here, so QLibrary loads exactly that file.
    QLibrary library(*path);
    // QLibrary's errorString carries the loader's own reason for the failure.
    if (!library.load()) return refuse(library.errorString());
    const auto tableFunction = reinterpret_cast<rc::ResourceTableFunction>(library.resolve(rc::ResourceTableSymbol));
    if (tableFunction == nullptr) {
        // Unloaded before refusing, so a module that fails a check does not stay mapped.
        library.unload();
        return refuse(QStringLiteral("%1 exports no %2").arg(*path, QString::fromLatin1(rc::ResourceTableSymbol)));
    }
    const rc::ResourceSet* table = tableFunction();
    if (const QString problem = moduleTableProblem(table); !problem.isEmpty()) {
        library.unload();
        return refuse(problem);
    }
    LoadedModule module;
    module.path = *path;
    module.table = table;
    // LoadRC is optional: without that export, or when it returns null, loadRcText stays empty.
    // The text is copied into the std::string while the library is still loaded.
    if (const auto loadRc = reinterpret_cast<LoadRcFunction>(library.resolve(rc::LoadRcSymbol))) {
        if (const char* text = loadRc()) module.loadRcText = text;
    }
    // The QLibrary object goes, the library stays: nothing unloads it until the program ends.
    return module;
}

// Uses the program's folder and drops the refusal reason.
std::optional<LoadedModule> loadLanguageModule(int languageCode) {
    return loadLanguageModule(QCoreApplication::applicationDirPath(), languageCode);
}

} // namespace korva
