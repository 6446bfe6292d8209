/*
 * Builds the program's state in order: the settings folder, then the settings and colour file, the
 * language module, the resources, the colours and finally the main frame with its first pattern
 * window. CMyApp is the last link of the command route, after the active pattern window and the
 * frame.
 */
#include "shell/CMyApp.h"

#include "platform/qt/LanguageModule.h"
#include "shell/AboutDialog.h"
#include "shell/CChildFrame.h"
#include "shell/CMainFrame.h"

#include <QGuiApplication>
#include <QLocale>
#include <QScreen>

namespace korva {

struct LanguageModuleHandle {
    LoadedModule module;
};

CMyApp::CMyApp(const QString& programFolder) : programFolder_(programFolder) {}

CMyApp::~CMyApp() {
    // The frame and its windows use the resources; they go first.
    mainFrame_.reset();
}

// Either prefix is accepted and the name is case-insensitive: "/regserver" and "-UnregServer"
// match, while a lone "-" fails the size check.
bool CMyApp::isRegistrationSwitch(const QString& argument) {
    if (argument.size() < 2 || (argument[0] != '-' && argument[0] != '/')) return false;
    const QString name = argument.mid(1);
    return name.compare("RegServer", Qt::CaseInsensitive) == 0 || name.compare("UnregServer", Qt::CaseInsensitive) == 0;
}

SystemLanguage CMyApp::systemLanguage() {
    switch (QLocale::system().language()) {
    case QLocale::Chinese: return SystemLanguage::Chinese;
    case QLocale::Spanish: return SystemLanguage::Spanish;
    default: return SystemLanguage::Other;
    }
}

bool CMyApp::InitInstance(const QStringList& arguments) {
    settingsFolder_ = settingsFolder(programFolder_.toStdString());
    settings_ = std::make_unique<AppSettings>(settingsFolder_);
    colourFile_ = std::make_unique<ColourFile>(settingsFolder_);

    // The callback keeps a module only when one loads for the offered code; on failure it returns
    // false and leaves module_ empty.
    languageCode_ = settings_->chooseLanguage(systemLanguage(), [this](int code) {
        std::optional<LoadedModule> loaded = loadLanguageModule(programFolder_, code);
        if (!loaded) return false;
        module_ = std::make_unique<LanguageModuleHandle>(LanguageModuleHandle{std::move(*loaded)});
        return true;
    });
    // Without a loaded module the resources are default-constructed rather than read from a module
    // table.
    resources_ = module_ ? std::make_unique<rc::Resources>(*module_->module.table) : std::make_unique<rc::Resources>();

    machineSettings_ = settings_->readMachineSettings();
    if (!colourFile_->loadColours(ColourFile::Current, colours())) installDefaultColours(colours());

    mainFrame_ = std::make_unique<CMainFrame>(*this);
    // The program name is skipped, and only the first argument not starting with '-' counts: "prog
    // -x a.pat b.pat" opens a.pat and ignores b.pat.
    for (const QString& argument : arguments.mid(1)) {
        if (!argument.startsWith('-')) {
            commandLineFile_ = argument;
            break;
        }
    }
    // A file named on the command line opens in the first window; one that is refused
    // leaves that window with an empty pattern, and the program goes on.
    if (commandLineFile_.isEmpty()) {
        mainFrame_->newPatternWindow();
    } else {
        mainFrame_->openFile(commandLineFile_, true);
    }
    // Without a window manager (a virtual X server) maximising does nothing; the available
    // screen area is the same thing then.
    if (QScreen* screen = QGuiApplication::primaryScreen()) mainFrame_->setGeometry(screen->availableGeometry());
    mainFrame_->showMaximized();
    return true;
}

void CMyApp::saveMachineSettings(int machineSelection, int gridSelection) const {
    // Other builds drop the selections without storing them.
    if (AppBuild::machineFamily == 2) settings_->saveMachineSettings(machineSelection, gridSelection);
}

bool CMyApp::onCommand(CommandId id) {
    switch (id) {
    // Exit goes through the frame's close, so its save questions still run and a Cancel keeps the
    // program open.
    case CommandId::FileNew: mainFrame_->newPatternWindow(); return true;
    case CommandId::AppAbout: showAbout(); return true;
    case CommandId::AppExit: mainFrame_->close(); return true;
    default: return false;
    }
}

std::optional<CommandState> CMyApp::commandState(CommandId id) const {
    switch (id) {
    // Always enabled and never checked; any other id gets no state here, so the route disables it.
    case CommandId::FileNew:
    case CommandId::AppAbout:
    case CommandId::AppExit: return CommandState{true, false};
    default: return std::nullopt;
    }
}

void CMyApp::showAbout() {
    AboutDialog dialog(*resources_, versionText(), mainFrame_.get());
    dialog.exec();
}

} // namespace korva
