/*
 * Reads and writes the Main section of the profile file: the interface language chosen at start-up
 * or for the next start, and the machine and grid-system settings. The two reading methods create
 * the file when it is missing and write starting values into it, so a later start takes the branch
 * that reads the file.
 */
#include "settings/AppSettings.h"

namespace korva {

int AppSettings::chooseLanguage(SystemLanguage system, const std::function<bool(int)>& loadModule) const {
    if (ini_.exists()) {
        const int language = ini_.readInt("Main", "Language", Language::Chinese);
        // Only English or Spanish, and only when its module loads, replaces the built-in Chinese
        // set.
        if ((language == Language::English || language == Language::Spanish) && loadModule(language)) return language;
        // Any other value, or a module that is missing: the built-in set; the file keeps its value.
        return Language::Chinese;
    }
    ini_.create();
    if (system == SystemLanguage::Chinese) {
        ini_.writeInt("Main", "Language", Language::Chinese);
        return Language::Chinese;
    }
    // For example, a system language of Other writes English (1), and it stays only if its module
    // loads.
    const int wanted = system == SystemLanguage::Spanish ? Language::Spanish : Language::English;
    ini_.writeInt("Main", "Language", wanted);
    if (loadModule(wanted)) return wanted;
    // The module failed to load, so the file is set back to Chinese to match the language actually
    // in force.
    ini_.writeInt("Main", "Language", Language::Chinese);
    return Language::Chinese;
}

AppSettings::MachineSettings AppSettings::readMachineSettings() const {
    MachineSettings settings;
    if (!ini_.exists()) {
        ini_.create();
        ini_.writeStrings("Main", {{"Machine_Type", "0"}, {"System_Type", "0"}});
        return settings;
    }
    // Only a stored 1 counts as 1: a missing key, 2 or -1 each read as 0.
    settings.machineTypeSetting = ini_.readInt("Main", "Machine_Type", 0) == 1 ? 1 : 0;
    settings.systemTypeSetting = ini_.readInt("Main", "System_Type", 0) == 1 ? 1 : 0;
    return settings;
}

void AppSettings::saveMachineSettings(int machineSelection, int gridSelection) const {
    ini_.writeStrings("Main", {{"Machine_Type", machineSelection == 1 ? "1" : "0"},
                               {"System_Type", gridSelection == 1 ? "1" : "0"}});
}

std::optional<std::string> AppSettings::chooseNextLanguage(int code, int languageCode) const {
    // The same language as the one in force writes nothing and shows no message.
    if (code == languageCode) return std::nullopt;
    ini_.writeInt("Main", "Language", code);
    switch (code) {
    case Language::English: return std::string("Next time you run this app, it will be US English.");
    case Language::Spanish: return std::string("Next time you run this app, it will be Spanish.");
    // Covers Chinese and any other code. The file receives the code exactly as given.
    default: return std::string("Next time you run this app, it will be Chinese.");
    }
}

} // namespace korva
