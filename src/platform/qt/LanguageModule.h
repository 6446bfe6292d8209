#pragma once
// Finds and loads a language module, the shared library that carries the English (or
// Spanish) resource set, from the program's own folder.
//
// A module is only ever loaded by its full path in that folder, never by a bare name
// through the library search path, so a library planted elsewhere cannot run. The file name
// is matched without regard to case ("English.so", "english.so", "ENGLISH.so" ...), as the
// program has always asked for the module under both spellings. A module whose table is
// missing, null, of another layout version or with missing arrays or texts is unloaded again
// and refused; the caller then keeps the built-in set. An accepted module stays loaded for
// the rest of the run (its table points into it).
//
// This file neither reads the settings nor installs the table: the application does both.

#include "resources/ResourceTable.h"

#include <QString>

#include <optional>
#include <string>

namespace korva {

// The module's LoadRC export: the text of string 32787 in UTF-8.
using LoadRcFunction = const char* (*)();

struct LoadedModule {
    QString path;                           // the file that was loaded
    const rc::ResourceSet* table = nullptr; // never null in a returned module
    std::string loadRcText;                 // what LoadRC returned; empty when the module lacks it
};

// ".dll" on Windows, ".so" elsewhere (the suffix the module target is built with).
QString sharedLibrarySuffix();

// "English" + suffix for language 1, "spanish" + suffix for language 2, empty otherwise.
QString languageModuleFileName(int languageCode);

// The absolute path of the file in `folder` whose name equals `fileName` without regard to
// case; a file spelt exactly so wins over other spellings. Nothing when there is none.
std::optional<QString> findFileIgnoringCase(const QString& folder, const QString& fileName);

// Why a table handed over by a module cannot be used, or an empty text when it can.
QString moduleTableProblem(const rc::ResourceSet* table);

// Loads the module of `languageCode` (1 English, 2 Spanish) from `folder`. On refusal,
// `refusal` (when given) receives the reason, for the log of a developer; the user sees
// nothing but the built-in texts.
std::optional<LoadedModule> loadLanguageModule(const QString& folder, int languageCode,
                                               QString* refusal = nullptr);

// The same from the program's folder (QCoreApplication::applicationDirPath()).
std::optional<LoadedModule> loadLanguageModule(int languageCode);

} // namespace korva
