#pragma once
// korva.ini: the interface language and the last machine settings, and the build constants
// of the application object.

#include "platform/ProfileFile.h"

#include <functional>
#include <optional>
#include <string>

namespace korva {

// Constants of this build.
struct AppBuild {
    static constexpr int machineFamily = 2;     // all three machine types are offered
    static constexpr int editionCode = 1;       // selects the program icon (286)
    static constexpr int clipLines = 1;         // lines are clipped to the visible area before drawing
    static constexpr int offerDataWidth = 0;    // the data-width question on Save As is never asked
    static constexpr int documentTemplateId = 129;
    static std::string versionText() { return std::string(" V4.2.1.2 ") + " Build: " + "20120820"; }
};

namespace Language {
inline constexpr int Chinese = 0; // the built-in resources
inline constexpr int English = 1;
inline constexpr int Spanish = 2;
} // namespace Language

enum class SystemLanguage { Chinese, Spanish, Other };

class AppSettings {
public:
    explicit AppSettings(const std::filesystem::path& folder) : ini_(folder / "korva.ini") {}

    const ProfileFile& file() const { return ini_; }

    // Chooses the interface language at start-up and returns the language code in force.
    // `loadModule(code)` tries to load the English (1) or Spanish (2) module. A first start
    // creates the file and picks the language from the system's.
    int chooseLanguage(SystemLanguage system, const std::function<bool(int)>& loadModule) const;

    struct MachineSettings {
        int machineTypeSetting = 0; // 1 single-head, 0 multi-needle
        int systemTypeSetting = 0;  // 1 Metric, 0 English
    };
    // Reads Machine_Type and System_Type, creating the file with zeros when it is missing.
    MachineSettings readMachineSettings() const;
    // Saves the publish bar's machine and grid-system selections when the main frame closes:
    // anything but single-head (index 1) is saved as 0, anything but Metric (index 1) as 0.
    void saveMachineSettings(int machineSelection, int gridSelection) const;

    // The language commands: writes the choice for the next start and returns the message
    // to show, or nothing when `code` is the language already in force.
    std::optional<std::string> chooseNextLanguage(int code, int languageCode) const;

private:
    ProfileFile ini_;
};

} // namespace korva
