#pragma once
// The application object: chooses the interface language, reads the machine settings and
// the colours, creates the main frame and opens the first pattern window. It handles the
// commands that belong to the whole program (New, About, Exit).

#include "resources/Resources.h"
#include "settings/AppSettings.h"
#include "settings/ColourSettings.h"
#include "shell/CommandTarget.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <memory>

namespace korva {

class CMainFrame;
struct LanguageModuleHandle;

class CMyApp : public QObject, public CommandTarget {
    Q_OBJECT
public:
    // `programFolder` is where the program and its language modules live.
    explicit CMyApp(const QString& programFolder);
    ~CMyApp() override;

    // The start-up sequence; false ends the program.
    bool InitInstance(const QStringList& arguments);

    const rc::Resources& resources() const { return *resources_; }
    int languageCode() const { return languageCode_; }
    int machineTypeSetting() const { return machineSettings_.machineTypeSetting; }
    int systemTypeSetting() const { return machineSettings_.systemTypeSetting; }
    const AppSettings& settings() const { return *settings_; }
    const ColourFile& colourFile() const { return *colourFile_; }
    CMainFrame* mainFrame() const { return mainFrame_.get(); }
    QString versionText() const { return QString::fromStdString(AppBuild::versionText()); }
    // The file named on the command line, kept for the first window.
    const QString& commandLineFile() const { return commandLineFile_; }

    void saveMachineSettings(int machineSelection, int gridSelection) const;

    bool onCommand(CommandId id) override;
    std::optional<CommandState> commandState(CommandId id) const override;

    // The switches that end the program at once, before any window: "RegServer" and
    // "UnregServer" after "-" or "/", in any case.
    static bool isRegistrationSwitch(const QString& argument);
    // The system language the first start chooses from.
    static SystemLanguage systemLanguage();

private:
    void showAbout();

    QString programFolder_;
    std::filesystem::path settingsFolder_;
    std::unique_ptr<AppSettings> settings_;
    std::unique_ptr<ColourFile> colourFile_;
    std::unique_ptr<LanguageModuleHandle> module_;
    std::unique_ptr<rc::Resources> resources_;
    int languageCode_ = 0;
    AppSettings::MachineSettings machineSettings_;
    QString commandLineFile_;
    std::unique_ptr<CMainFrame> mainFrame_;
};

} // namespace korva
