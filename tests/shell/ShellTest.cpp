// The editor started offscreen, as a user would meet it: menus, bars and settings files.

#include "resources/CommandId.h"
#include "formats/FileFormat.h"
#include "settings/AppSettings.h"
#include "shell/ActionRegistry.h"
#include "shell/CChildFrame.h"
#include "shell/CMainFrame.h"
#include "shell/CMyApp.h"
#include "shell/StatusPanes.h"
#include "shell/QtViewHost.h"
#include "shell/WorkerProgress.h"
#include "WidgetApplication.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFile>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <atomic>
#include <functional>
#include <memory>
#include <set>
#include <vector>

using namespace korva;

namespace {

QApplication& application() {
    // QApplication keeps references to argc and argv for its whole life, so both are static and
    // outlive it; the first call builds the instance and every later call, from any test, gets the
    // same one.
    static int argc = 1;
    static char name[] = "korva";
    static char* argv[] = {name, nullptr};
    // The recent-file list lives in QSettings: keep the tests' lists out of the user's.
    QStandardPaths::setTestModeEnabled(true);
    // An application made elsewhere in the process, before this helper ran, is reused rather than
    // doubled, since Qt allows only one per process.
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
    // Held by a function-level static pointer, so the instance lives to the end of the process and
    // the tests share one event loop and one set of settings.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// A program folder of its own for each start: settings files and, when asked, the module.
class ProgramFolder {
public:
    // application() runs first so a QApplication exists before any test in the folder starts a
    // program; dir_ is already made, as members are built before the body.
    explicit ProgramFolder(bool withEnglish) {
        application();
        // The English module is copied beside the settings file, where the program started in this
        // folder looks for it; without the copy a Language=1 start falls back to the built-in
        // Chinese set, as the MissingModule test shows.
        if (withEnglish) QFile::copy(QString(KORVA_BIN_DIR) + "/English.so", dir_.filePath("English.so"));
    }
    QString path() const { return dir_.path(); }
    // Replaces korva.ini with the given text; the QFile closes, and so flushes, when it leaves
    // scope, which is before any CMyApp built afterwards can read it.
    void writeIni(const QString& text) const {
        QFile file(dir_.filePath("korva.ini"));
        file.open(QIODevice::WriteOnly);
        file.write(text.toUtf8());
    }
    std::filesystem::path ini() const { return (dir_.path() + "/korva.ini").toStdString(); }

private:
    // The folder and everything in it, settings file and copied module alike, are removed when the
    // ProgramFolder is destroyed, so no test sees another's settings.
    QTemporaryDir dir_;
};

// A program started in a folder of its own with these settings, its main window shown and
// the events of showing it handled: how most of these tests begin.
struct ShownProgram {
    // The comma expression writes the settings file before CMyApp is built on the folder's path;
    // this relies on folder being declared before app, as members are built in declaration order
    // whatever the initializer list says.
    ShownProgram(bool withEnglish, const QString& ini) : folder(withEnglish), app((folder.writeIni(ini), folder.path())) {
        // If the start fails, the window is neither shown nor processed, and started stays false
        // for the test's ASSERT to catch.
        started = app.InitInstance({"korva"});
        if (!started) return;
        app.mainFrame()->show();
        // One pass of the event loop handles the show and the activation of the first pattern
        // window, so activeChild() is already set when the test body begins.
        QApplication::processEvents();
    }
    ProgramFolder folder;
    CMyApp app;
    // Stays false unless InitInstance succeeded; tests assert on it before touching the main
    // frame.
    bool started = false;
};

// Top-level menu titles exactly as set, mnemonic "&" included, so tests compare them with strings
// such as "File(&F)".
QStringList menuTitles(QMainWindow& window) {
    QStringList titles;
    for (QAction* action : window.menuBar()->actions()) titles << action->text();
    return titles;
}

// Only actions shown as QToolButton count: separators are skipped, and actions shown by another
// widget, such as a combo box, fail the qobject_cast and are left out, so the list matches the
// visible button captions in order.
QStringList buttonLabels(QToolBar* bar) {
    QStringList labels;
    for (QAction* action : bar->actions()) {
        if (action->isSeparator()) continue;
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action))) labels << button->text();
    }
    return labels;
}

// Answers the next modal dialog by closing it, and remembers its text.
QString dismissNextDialog() {
    // Static so the capture-less lambda can write to it after this function has returned; it is
    // cleared at each call so an old text is never carried over.
    static QString seen;
    seen.clear();
    // The zero-interval single shot fires on the next pass of an event loop, which is the modal
    // dialog's own loop once the caller's blocking call shows it; if no modal widget is up then,
    // nothing is closed.
    QTimer::singleShot(0, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // A message box's text sits in a child Qt names "qt_msgbox_label"; any other dialog is
            // recorded by its window title instead.
            seen = modal->findChild<QWidget*>("qt_msgbox_label") ? modal->findChild<QWidget*>("qt_msgbox_label")->property("text").toString()
                                                                   : modal->windowTitle();
            // Closes the dialog without pressing any of its buttons.
            modal->close();
        }
    });
    return seen;
}

// Answers every message box that comes up until the returned guard goes, with the buttons
// given in turn (the last one repeats), and records their texts.
class MessageAnswers {
public:
    // A 5 ms polling timer keeps firing inside every nested modal loop, so each message box is
    // answered while the code under test is blocked in it; destroying the guard destroys the
    // timer, which stops the answering.
    explicit MessageAnswers(std::vector<QMessageBox::StandardButton> answers) : answers_(std::move(answers)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // answered_ skips a box already clicked but not yet gone; as a QPointer it turns null
            // when that box is destroyed, so a new box later placed at the same address is still
            // answered.
            if (!box || box == answered_) return;
            answered_ = box;
            texts << box->text();
            QStringList names;
            for (QAbstractButton* button : box->buttons()) names << button->text();
            buttons << names.join('|');
            // The answers are used front first and the last one is never removed, so it repeats;
            // with {No, No, Cancel} the first two boxes get No and the third and every later box
            // get Cancel, and an empty list answers Cancel.
            const QMessageBox::StandardButton answer = answers_.empty() ? QMessageBox::Cancel : answers_.front();
            if (answers_.size() > 1) answers_.erase(answers_.begin());
            // A box that lacks the wanted button is rejected instead, as Escape would do.
            if (QAbstractButton* button = box->button(answer)) button->click();
            else box->reject();
        });
        timer_.start();
    }
    // Each answered box's main text, in the order the boxes came up; tests count these to tell how
    // many questions were asked.
    QStringList texts;
    QStringList buttons; // each box's button texts, joined by "|"

private:
    std::vector<QMessageBox::StandardButton> answers_;
    QTimer timer_;
    QPointer<QMessageBox> answered_;
};

} // namespace

// Language=0 gives the built-in Chinese set; the checks run right after InitInstance, before the
// window is shown, so they see what start-up alone builds.
TEST(Shell, StartsInChineseWithItsMenusBarsAndPanes) {
    ProgramFolder folder(false);
    folder.writeIni("[Main]\nLanguage=0\n");
    CMyApp app(folder.path());
    ASSERT_TRUE(app.InitInstance({"korva"}));
    CMainFrame& frame = *app.mainFrame();
    EXPECT_EQ(app.languageCode(), 0);
    // The active document's title joins the caption, as the overlapped style asks.
    EXPECT_TRUE(frame.windowTitle().startsWith(QString::fromUtf8("KORVA电脑绗缝打版系统"))) << frame.windowTitle().toStdString();
    const QStringList titles = menuTitles(frame);
    ASSERT_FALSE(titles.isEmpty());
    EXPECT_EQ(titles.first(), QString::fromUtf8("文件(&F)"));
    EXPECT_TRUE(titles.contains(QString::fromUtf8("绘图(&L)"))) << titles.join(",").toStdString();
    // children() here counts the frame's pattern windows, not its Qt child objects: start-up opens
    // exactly one.
    EXPECT_EQ(frame.children().size(), 1) << "one empty pattern window";

    const QStringList drawing = buttonLabels(frame.drawingBar());
    // mid(0, 3) compares only the first three drawing buttons, in bar order, so buttons added
    // later in the bar do not break the test.
    EXPECT_EQ(drawing.mid(0, 3), (QStringList{QString::fromUtf8("点选"), QString::fromUtf8("直线"), QString::fromUtf8("跨步")}));
    EXPECT_EQ(frame.drawingBar()->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_EQ(frame.standardBar()->toolButtonStyle(), Qt::ToolButtonIconOnly);

    StatusPanes& panes = frame.statusPanes();
    // Pane 1 shows the keyboard-entry caption and pane 3 a starting coordinate of x=10,y=10; pane
    // 2 is checked for its fixed width of 140.
    EXPECT_EQ(panes.text(1), QString::fromUtf8("键盘输入"));
    EXPECT_EQ(panes.text(3), "x=10,y=10");
    EXPECT_EQ(panes.pane(2)->width(), 140);

    PublishBar& bar = frame.publishBar();
    // The machine list has three entries, the grid precision list sixteen, and the precision combo
    // starts disabled.
    EXPECT_EQ(bar.combo(BarCombo::Machine)->count(), 3);
    EXPECT_EQ(bar.combo(BarCombo::Machine)->itemText(2), QString::fromUtf8("翻头单针机"));
    EXPECT_EQ(bar.combo(BarCombo::GridPrecision)->count(), 16);
    EXPECT_FALSE(bar.combo(BarCombo::Precision)->isEnabled());
}

TEST(Shell, StartsInEnglishWithTheModuleBesideTheProgram) {
    ProgramFolder folder(true);
    folder.writeIni("[Main]\nLanguage=1\n");
    CMyApp app(folder.path());
    ASSERT_TRUE(app.InitInstance({"korva"}));
    CMainFrame& frame = *app.mainFrame();
    EXPECT_EQ(app.languageCode(), 1);
    // With the module beside the program, Language=1 loads it and menus, drawing and modify
    // buttons, and the status pane all come from it.
    EXPECT_EQ(menuTitles(frame).first(), "File(&F)");
    EXPECT_EQ(buttonLabels(frame.drawingBar()).mid(0, 2), (QStringList{"Select", "Line"}));
    EXPECT_EQ(buttonLabels(frame.modifyBar()).first(), "Move");
    EXPECT_EQ(frame.statusPanes().text(1), "Keyboard");
}

// Language=2 names a set the program cannot load here, with no module copied, so it runs in
// Chinese (code 0) yet leaves the settings file's value of 2 untouched.
TEST(Shell, MissingModuleFallsBackToTheBuiltInSet) {
    ProgramFolder folder(false);
    folder.writeIni("[Main]\nLanguage=2\n");
    CMyApp app(folder.path());
    ASSERT_TRUE(app.InitInstance({"korva"}));
    EXPECT_EQ(app.languageCode(), 0);
    EXPECT_EQ(menuTitles(*app.mainFrame()).first(), QString::fromUtf8("文件(&F)"));
    EXPECT_EQ(app.settings().file().readInt("Main", "Language", -1), 2) << "the file keeps its choice";
}

TEST(Shell, CommandStatesFollowTheirHandlers) {
    ProgramFolder folder(false);
    folder.writeIni("[Main]\nLanguage=0\n");
    CMyApp app(folder.path());
    ASSERT_TRUE(app.InitInstance({"korva"}));
    CMainFrame& frame = *app.mainFrame();
    // Expected enabled and checked state of each command just after start, with one empty pattern
    // window and nothing modified.
    const struct {
        CommandId id;
        bool enabled;
        bool checked;
    } cases[] = {
        {CommandId::FileNew, true, false},          {CommandId::AppAbout, true, false},
        {CommandId::WindowNew, false, false},       {CommandId::ViewDrawingBar, true, true},
        {CommandId::ViewStatusBar, true, true},     {CommandId::LanguageChinese, true, true},
        {CommandId::LanguageEnglish, true, false},  {CommandId::FileSave, true, false},
        {CommandId::RecentFile1, false, false},
    };
    for (const auto& c : cases) {
        const CommandState state = frame.routeCommandState(c.id);
        // toInt(c.id) is streamed into the failure message so a failing row can be told apart.
        EXPECT_EQ(state.enabled, c.enabled) << toInt(c.id);
        EXPECT_EQ(state.checked, c.checked) << toInt(c.id);
    }
    // Hiding the drawing toolbar and choosing the item again shows it; the check follows.
    frame.show();
    // The frame is shown on the line above because a widget in an unshown window is never visible
    // in Qt, so hiding and reshowing the bar could not be told apart; the first command hides the
    // bar and clears the check, the second shows it again.
    ASSERT_TRUE(frame.routeCommand(CommandId::ViewDrawingBar));
    EXPECT_FALSE(frame.routeCommandState(CommandId::ViewDrawingBar).checked);
    ASSERT_TRUE(frame.routeCommand(CommandId::ViewDrawingBar));
    EXPECT_TRUE(frame.routeCommandState(CommandId::ViewDrawingBar).checked);

    // File > New adds a second pattern window beside the first.
    ASSERT_TRUE(frame.routeCommand(CommandId::FileNew));
    EXPECT_EQ(frame.children().size(), 2);
}

TEST(Shell, PublishBarFollowsTheActiveWindowWithoutRunningHandlers) {
    ShownProgram program(false, "[Main]\nLanguage=0\nMachine_Type=0\nSystem_Type=0\n");
    ASSERT_TRUE(program.started);
    CMyApp& app = program.app;
    CMainFrame& frame = *app.mainFrame();
    CChildFrame* first = frame.activeChild();
    ASSERT_NE(first, nullptr);
    // The first window's pending settings are applied here, as its first paint would, so the
    // user's change below works on a window that has already taken its start-up settings.
    first->view().machine().applyPendingSettings();

    // The user picks single-head Metric for the first window.
    frame.publishBar().setSelection(BarCombo::Machine, 1);
    // setSelection alone only moves the combo; emitting userChanged is what a user's pick sends
    // and what the frame acts on, so both are done for each change.
    emit frame.publishBar().userChanged(BarCombo::Machine, 1);
    frame.publishBar().setSelection(BarCombo::GridSystem, 1);
    emit frame.publishBar().userChanged(BarCombo::GridSystem, 1);
    // In these cases the machine combo's index 1 gives machineType 2 and index 0 gives 1; grid
    // system index 1 gives a main grid step of 50.
    EXPECT_EQ(first->view().GetDocument().settings().machineType, 2);
    EXPECT_EQ(first->view().GetDocument().settings().mainGridStep, 50);

    // A second window applies the bar at its first paint; switching it back to multi-needle
    // English changes only that window.
    CChildFrame* second = frame.newPatternWindow();
    // The new window is activated by this pass of the event loop, so the bar changes below go to
    // it and not to the first window.
    QApplication::processEvents();
    second->view().machine().applyPendingSettings();
    frame.publishBar().setSelection(BarCombo::Machine, 0);
    emit frame.publishBar().userChanged(BarCombo::Machine, 0);
    frame.publishBar().setSelection(BarCombo::GridSystem, 0);
    emit frame.publishBar().userChanged(BarCombo::GridSystem, 0);
    EXPECT_EQ(second->view().GetDocument().settings().machineType, 1);
    EXPECT_EQ(first->view().GetDocument().settings().machineType, 2);

    // Activating the first window shows its settings and leaves both windows as they are.
    frame.mdiArea()->setActiveSubWindow(first);
    QApplication::processEvents();
    // Activating a window loads its settings into the bar without running the change handlers, so
    // the second window keeps machineType 1.
    EXPECT_EQ(frame.publishBar().selection(BarCombo::Machine), 1);
    EXPECT_EQ(frame.publishBar().selection(BarCombo::GridSystem), 1);
    EXPECT_EQ(second->view().GetDocument().settings().machineType, 1);
    EXPECT_EQ((first->view().GetDocument().settings().grid == GridSystem::Metric), true);

    // Closing saves what the bar shows.
    frame.close();
    const AppSettings saved(program.folder.path().toStdString());
    EXPECT_EQ(saved.readMachineSettings().machineTypeSetting, 1);
    EXPECT_EQ(saved.readMachineSettings().systemTypeSetting, 1);
}

TEST(Shell, LastMachineAndGridReachNewWindowsAndSurviveARestart) {
    ProgramFolder folder(false);
    folder.writeIni("[Main]\nLanguage=0\nMachine_Type=1\nSystem_Type=1\n");
    // Both runs share one folder: the second starts from the file the first closed with, so it
    // checks that the choices survive a restart.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "first run" : "after a restart");
        CMyApp app(folder.path());
        ASSERT_TRUE(app.InitInstance({"korva"}));
        CMainFrame& frame = *app.mainFrame();
        frame.show();
        QApplication::processEvents();
        // Activating the first window leaves the bar with the kept choice, and the window
        // takes it at its first paint.
        EXPECT_EQ(frame.publishBar().selection(BarCombo::Machine), 1);
        EXPECT_EQ(frame.publishBar().selection(BarCombo::GridSystem), 1);
        CChildFrame* first = frame.activeChild();
        ASSERT_NE(first, nullptr);
        first->view().machine().applyPendingSettings();
        EXPECT_EQ(first->view().GetDocument().settings().machineType, 2);
        EXPECT_TRUE((first->view().GetDocument().settings().grid == GridSystem::Metric));
        // File > New does not reset the shared bar either.
        ASSERT_TRUE(frame.routeCommand(CommandId::FileNew));
        QApplication::processEvents();
        EXPECT_EQ(frame.publishBar().selection(BarCombo::Machine), 1);
        EXPECT_EQ(frame.publishBar().selection(BarCombo::GridSystem), 1);
        CChildFrame* second = frame.activeChild();
        // File > New must have made and activated a new window, not reused the first.
        ASSERT_NE(second, first);
        second->view().machine().applyPendingSettings();
        EXPECT_EQ(second->view().GetDocument().settings().machineType, 2);
        EXPECT_TRUE((second->view().GetDocument().settings().grid == GridSystem::Metric));
        frame.close();
        const AppSettings saved(folder.path().toStdString());
        EXPECT_EQ(saved.readMachineSettings().machineTypeSetting, 1);
        EXPECT_EQ(saved.readMachineSettings().systemTypeSetting, 1);
    }
}

TEST(Shell, LanguageCommandsWriteForTheNextStart) {
    ProgramFolder folder(false);
    folder.writeIni("[Main]\nLanguage=0\n");
    CMyApp app(folder.path());
    ASSERT_TRUE(app.InitInstance({"korva"}));
    // The language command shows a message box; it is queued to be closed before the command runs,
    // or the command would block in it.
    dismissNextDialog();
    ASSERT_TRUE(app.mainFrame()->routeCommand(CommandId::LanguageEnglish));
    // The choice reaches the settings file at once while the running program stays in Chinese.
    EXPECT_EQ(app.settings().file().readInt("Main", "Language", -1), 1);
    EXPECT_EQ(app.languageCode(), 0) << "the new language takes effect at the next start";
}

TEST(Shell, FullScreenAndBackRestoresThePlacementAndTheBars) {
    ProgramFolder folder(false);
    folder.writeIni("[Main]\nLanguage=0\n");
    CMyApp app(folder.path());
    ASSERT_TRUE(app.InitInstance({"korva"}));
    CMainFrame& frame = *app.mainFrame();
    const struct {
        const char* name;
        bool maximised;
        bool statusBar;
        bool drawingBar;
    } cases[] = {
        {"placed, every bar shown", false, true, true},
        {"placed, status bar hidden", false, false, true},
        {"maximised, status and drawing bars hidden", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a normal window at a known place, so one case's maximised state
        // cannot leak into the next.
        frame.showNormal();
        frame.setGeometry(50, 60, 900, 700);
        if (c.maximised) frame.showMaximized();
        frame.statusBar()->setVisible(c.statusBar);
        frame.drawingBar()->setVisible(c.drawingBar);
        QApplication::processEvents();
        // Taken after the event pass, so it is the real geometry, maximised or not, that must come
        // back on leaving full screen.
        const QRect before = frame.geometry();
        ASSERT_TRUE(frame.routeCommand(CommandId::ViewFullScreen));
        EXPECT_TRUE(frame.isFullScreenMode());
        EXPECT_FALSE(frame.menuBar()->isVisible());
        EXPECT_FALSE(frame.statusBar()->isVisible());
        // Full screen is left by a direct call rather than a command, and each bar must come back
        // exactly as it was: hidden bars stay hidden and the status bar's check follows.
        frame.leaveFullScreen();
        QApplication::processEvents();
        EXPECT_FALSE(frame.isFullScreenMode());
        EXPECT_TRUE(frame.menuBar()->isVisible());
        EXPECT_EQ(frame.statusBar()->isVisible(), c.statusBar);
        EXPECT_EQ(frame.routeCommandState(CommandId::ViewStatusBar).checked, c.statusBar);
        EXPECT_EQ(frame.drawingBar()->isVisible(), c.drawingBar);
        EXPECT_EQ(frame.geometry(), before);
        EXPECT_EQ(frame.isMaximized(), c.maximised);
    }
}

TEST(Shell, RegistrationSwitches) {
    // A switch is recognised with a leading "-" or "/" and any letter case, for both registering
    // and unregistering.
    for (const char* yes : {"-RegServer", "/regserver", "-UNREGSERVER", "/UnregServer"}) {
        EXPECT_TRUE(CMyApp::isRegistrationSwitch(yes)) << yes;
    }
    // A name without the prefix, another switch word, a file name, a bare "/" and the empty string
    // are all rejected.
    for (const char* no : {"RegServer", "-Register", "demo.qui", "/", ""}) EXPECT_FALSE(CMyApp::isRegistrationSwitch(no)) << no;
}

TEST(Shell, ClosingAModifiedWindowAsksAndCancelKeepsIt) {
    ShownProgram program(false, "[Main]\nLanguage=0\n");
    ASSERT_TRUE(program.started);
    CMyApp& app = program.app;
    CMainFrame& frame = *app.mainFrame();
    CChildFrame* child = frame.activeChild();
    ASSERT_NE(child, nullptr);
    child->document().SetModifiedFlag(true);
    // The queued close answers the save question with Cancel, so the window refuses to close and
    // stays in the frame.
    dismissNextDialog(); // the save question, answered with Cancel
    EXPECT_FALSE(child->close());
    EXPECT_EQ(frame.children().size(), 1);
    // Closing the program asks the same and stays open.
    dismissNextDialog();
    // Closing the whole program asks the same question; answered the same way, close() returns
    // false and the main window stays visible.
    EXPECT_FALSE(frame.close());
    EXPECT_TRUE(frame.isVisible());
    // The flag is cleared so the teardown closes without asking again.
    child->document().SetModifiedFlag(false);
}

TEST(Shell, SaveQuestionSpeaksTheInterfaceLanguage) {
    const struct {
        bool english;
        const char* question;
        // The buttons are listed as Yes, No, Cancel, but are compared after sorting, so their
        // order does not matter.
        const char* buttons[3]; // Yes, No, Cancel
    } cases[] = {{false, " 文件已修改,是否保存文件?", {"是(&Y)", "否(&N)", "取消"}},
                 {true, "The pattern has been modified. Save it?", {"&Yes", "&No", "Cancel"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.english ? "English" : "Chinese");
        ProgramFolder folder(c.english);
        folder.writeIni(c.english ? "[Main]\nLanguage=1\n" : "[Main]\nLanguage=0\n");
        CMyApp app(folder.path());
        ASSERT_TRUE(app.InitInstance({"korva"}));
        CMainFrame& frame = *app.mainFrame();
        frame.show();
        QApplication::processEvents();
        CChildFrame* child = frame.activeChild();
        ASSERT_NE(child, nullptr);
        child->document().SetModifiedFlag(true);
        {
            // The guard lives only within this block, so its timer stops before the window is
            // unmarked and the program is torn down.
            MessageAnswers answers({QMessageBox::Cancel});
            EXPECT_FALSE(child->close());
            // Exactly one question was asked, and its text is compared whole, leading space
            // included.
            EXPECT_EQ(answers.texts, QStringList{QString::fromUtf8(c.question)});
            // The buttons speak the question's language too, whatever order the style puts them in.
            ASSERT_EQ(answers.buttons.size(), 1);
            QStringList shown = answers.buttons[0].split('|');
            QStringList expected;
            for (const char* name : c.buttons) expected << QString::fromUtf8(name);
            // Both lists are sorted because the platform style decides where each button sits.
            shown.sort();
            expected.sort();
            EXPECT_EQ(shown, expected);
        }
        child->document().SetModifiedFlag(false);
    }
}

TEST(Shell, OpenWorksWithNoPatternWindow) {
    ShownProgram program(false, "[Main]\nLanguage=0\n");
    ASSERT_TRUE(program.started);
    CMyApp& app = program.app;
    CMainFrame& frame = *app.mainFrame();
    ASSERT_NE(frame.activeChild(), nullptr);
    // Closing the only window leaves the frame without documents, and the menu bar switches to its
    // no-document set.
    frame.activeChild()->close();
    QApplication::processEvents();
    ASSERT_TRUE(frame.children().isEmpty());
    EXPECT_FALSE(menuTitles(frame).contains(QString::fromUtf8("绘图(&L)"))) << "the menus without a document";

    // The menu item, its toolbar button and Ctrl+O share one action: it must be enabled.
    frame.updateCommandStates();
    EXPECT_TRUE(frame.routeCommandState(CommandId::FileOpen).enabled);
    // The menu item, toolbar button and shortcut share this QAction, so its own enabled flag is
    // checked as well as the routed state.
    EXPECT_TRUE(frame.actions().action(CommandId::FileOpen)->isEnabled());
    // Open runs in a new window: its first question is the pattern parameters; dismissing it
    // abandons the Open and leaves the new window empty.
    QString asked;
    // The timer fires inside the first modal loop Open starts; closing that dialog abandons the
    // Open, which still counts as handled, and the new window stays empty.
    QTimer::singleShot(0, [&asked] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            asked = modal->windowTitle();
            modal->close();
        }
    });
    EXPECT_TRUE(frame.routeCommand(CommandId::FileOpen));
    EXPECT_EQ(asked, QString::fromUtf8("花样所用的网格选择"));
    EXPECT_EQ(frame.children().size(), 1);
}

TEST(Shell, AModalDialogKeepsTheWindowAsCommandTarget) {
    ProgramFolder folder(false);
    folder.writeIni("[Main]\nLanguage=0\n");
    CMyApp app(folder.path());
    ASSERT_TRUE(app.InitInstance({"korva"}));
    CMainFrame& frame = *app.mainFrame();
    frame.show();
    frame.activateWindow();
    QApplication::processEvents();
    CChildFrame* child = frame.activeChild();
    ASSERT_NE(child, nullptr);

    // What the frame offers while a modal dialog (the Open or Save dialog) is up.
    CChildFrame* target = nullptr;
    bool saveEnabled = false;
    QStringList menus;
    bool qtReportsNone = false;
    // Capturing the locals by reference works because exec() below does not return until this
    // lambda has closed the dialog.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        // A desktop's own file dialog takes the activation from the whole program; Qt then
        // reports no active pattern window.
        QEvent deactivate(QEvent::ApplicationDeactivate);
        // Sending ApplicationDeactivate mimics a native file dialog taking activation from the
        // whole program, after which QMdiArea reports no active subwindow.
        QApplication::sendEvent(qApp, &deactivate);
        QApplication::processEvents();
        qtReportsNone = frame.mdiArea()->activeSubWindow() == nullptr;
        frame.updateCommandStates();
        // Although Qt reports none, the frame must still target the last active pattern window,
        // keep Save enabled and keep the document menus.
        target = frame.activeChild();
        saveEnabled = frame.actions().action(CommandId::FileSave)->isEnabled();
        menus = menuTitles(frame);
        modal->close();
    });
    // exec() runs the dialog's modal loop, in which the single-shot above fires.
    QFileDialog dialog(&frame);
    dialog.exec();
    EXPECT_TRUE(qtReportsNone);
    EXPECT_EQ(target, child);
    EXPECT_TRUE(saveEnabled);
    EXPECT_TRUE(menus.contains(QString::fromUtf8("绘图(&L)"))) << menus.join(",").toStdString();
}

TEST(Shell, CascadeAndRestoreGiveUsableWindows) {
    ShownProgram program(false, "[Main]\nLanguage=0\n");
    ASSERT_TRUE(program.started);
    CMyApp& app = program.app;
    CMainFrame& frame = *app.mainFrame();
    ASSERT_TRUE(frame.routeCommand(CommandId::FileNew));
    QApplication::processEvents();
    // A window shows its rulers and enough of the view to draw in.
    auto usable = [](CChildFrame* child) {
        const QSize view = child->patternWidget().size();
        return view.width() >= 300 && view.height() >= 200 && child->splitter().horizontalRuler().isVisible();
    };

    const struct {
        const char* name;
        std::function<void(CChildFrame*)> act;
    } cases[] = {
        {"Window > Cascade", [&frame](CChildFrame*) { ASSERT_TRUE(frame.routeCommand(CommandId::WindowCascade)); }},
        {"Restore of a maximised window", [](CChildFrame* child) {
             // Maximise and then restore the active window; after restoring, no window may be left
             // maximised or too small.
             child->showMaximized();
             QApplication::processEvents();
             child->showNormal();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case acts on whichever window is active then, and the checks cover every window,
        // not just that one.
        c.act(frame.activeChild());
        QApplication::processEvents();
        for (CChildFrame* child : frame.children()) {
            EXPECT_FALSE(child->isMaximized());
            EXPECT_TRUE(usable(child)) << child->windowTitle().toStdString() << " view "
                                       << child->patternWidget().width() << "x" << child->patternWidget().height();
        }
    }
}

TEST(Shell, AFileThatCannotBeReadSaysSoAndOpensNoWindow) {
    ProgramFolder folder(false);
    folder.writeIni("[Main]\nLanguage=0\n");
    QTemporaryDir files;
    auto put = [&files](const QString& name, const QByteArray& bytes) {
        QFile file(files.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    };
    // Six hundred 'x' bytes under a pattern extension give a file that exists but cannot be read
    // as a pattern.
    put("damaged.qui", QByteArray(600, 'x'));
    const struct {
        const char* name;
        // Only a part of the message is matched, with contains(), so the rest of the text can
        // differ.
        const char* message; // a part of what the quilter is told
        bool leavesRecentList;
    } cases[] = {
        {"gone.qui", "无法打开此文件", true},
        {"gone.pmd", "无法打开此文件", true},
        {"gone.dst", "无法打开此文件", true},
        {"damaged.qui", "非Tavo花样格式,请选择Tavo花样", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = files.filePath(c.name);
        for (const bool atStart : {false, true}) {
            SCOPED_TRACE(atStart ? "named on the command line" : "chosen from the recent files");
            CMyApp app(folder.path());
            // The guard is set up before InitInstance because a file named on the command line is
            // opened, and fails, during start-up.
            MessageAnswers answers({QMessageBox::Ok});
            ASSERT_TRUE(app.InitInstance(atStart ? QStringList{"korva", path} : QStringList{"korva"}));
            CMainFrame& frame = *app.mainFrame();
            frame.show();
            QApplication::processEvents();
            if (!atStart) {
                // Adding the path to the recent list first makes its removal, or its keeping,
                // visible after the failed open.
                frame.addRecentFile(path);
                frame.openFile(path);
            }
            // Several passes let any work the failed open posted to the event loop finish before
            // the checks.
            for (int i = 0; i < 5; ++i) QApplication::processEvents();
            ASSERT_EQ(answers.texts.size(), 1);
            EXPECT_TRUE(answers.texts[0].contains(QString::fromUtf8(c.message))) << answers.texts[0].toStdString();
            // No window for the file: the program's first window stays, empty and unbound.
            ASSERT_EQ(frame.children().size(), 1);
            CChildFrame* left = frame.children().first();
            // The remaining window is the start-up one: bound to no file, with an empty document
            // and a title beginning "My".
            EXPECT_EQ(left->view().files().state().hasFile, 0);
            EXPECT_TRUE(left->document().empty());
            EXPECT_TRUE(left->windowTitle().startsWith("My")) << left->windowTitle().toStdString();
            // A file that is gone leaves the recent list; one that is there stays on it.
            EXPECT_EQ(frame.recentFiles().contains(path), !c.leavesRecentList);
        }
    }
}

TEST(Shell, RecentFilesAreKeptAsFullPaths) {
    ProgramFolder folder(false);
    folder.writeIni("[Main]\nLanguage=0\n");
    QTemporaryDir files;
    // A pattern named relative to the folder the program starts in.
    const ElementList none;
    // Writes an empty pattern file so the relative name given at start refers to a real, readable
    // pattern.
    ASSERT_TRUE(formatForExtension("qui")->writer(SaveRequest{none, PatternSettings{}, "here", (files.path() + "/here.qui").toStdString()}).ok());
    const QString started = QDir::currentPath();
    // The working folder becomes the file folder, so "here.qui" on the command line and
    // "other.qui" in the recent list are relative to it.
    ASSERT_TRUE(QDir::setCurrent(files.path()));
    CMyApp app(folder.path());
    ASSERT_TRUE(app.InitInstance({"korva", "here.qui"}));
    CMainFrame& frame = *app.mainFrame();
    frame.show();
    QApplication::processEvents();
    frame.addRecentFile("other.qui");
    // The starting folder is restored before the checks, so later tests do not run from the
    // temporary folder; the absolute paths were fixed when the entries were added.
    QDir::setCurrent(started);
    const QString full = QFileInfo(files.filePath("here.qui")).absoluteFilePath();
    // Other tests may share the list: only these entries are looked at.
    const QStringList recent = frame.recentFiles();
    EXPECT_TRUE(recent.contains(QFileInfo(files.filePath("other.qui")).absoluteFilePath()));
    EXPECT_TRUE(recent.contains(full));
    EXPECT_FALSE(recent.contains("other.qui"));
    EXPECT_FALSE(recent.contains("here.qui"));
    ASSERT_NE(frame.activeChild(), nullptr);
    EXPECT_EQ(QString::fromStdString(frame.activeChild()->view().files().state().filePath), full);
    // From another folder the entry still opens the same pattern, in the window that has it.
    EXPECT_EQ(frame.openFile(full), frame.activeChild());
    EXPECT_EQ(frame.children().size(), 1);
}

TEST(Shell, SwitchingMenusLeavesNoOldMenusBehind) {
    ShownProgram program(false, "[Main]\nLanguage=0\n");
    ASSERT_TRUE(program.started);
    CMyApp& app = program.app;
    CMainFrame& frame = *app.mainFrame();
    auto menusAlive = [&frame] {
        // Menus given to deleteLater stay children until deferred deletes run; flushing them first
        // means only live menus are counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return frame.menuBar()->findChildren<QMenu*>().size();
    };
    const qsizetype withDocument = menusAlive();
    // Closing the last window and opening a new one switches the menus twice each time.
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(frame.activeChild(), nullptr);
        frame.activeChild()->close();
        QApplication::processEvents();
        ASSERT_FALSE(menuTitles(frame).contains(QString::fromUtf8("绘图(&L)")));
        ASSERT_TRUE(frame.routeCommand(CommandId::FileNew));
        QApplication::processEvents();
        ASSERT_TRUE(menuTitles(frame).contains(QString::fromUtf8("绘图(&L)")));
    }
    EXPECT_EQ(menusAlive(), withDocument);
}

TEST(Shell, ExitAsksEveryModifiedWindowBeforeClosingAny) {
    const struct {
        const char* name;
        std::vector<QMessageBox::StandardButton> answers;
        int asked;
        bool closes;
    } cases[] = {
        {"Cancel at the third", {QMessageBox::No, QMessageBox::No, QMessageBox::Cancel}, 3, false},
        {"Cancel at the first", {QMessageBox::Cancel}, 1, false},
        {"No to all", {QMessageBox::No, QMessageBox::No, QMessageBox::No}, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShownProgram program(false, "[Main]\nLanguage=0\n");
        ASSERT_TRUE(program.started);
        CMyApp& app = program.app;
        CMainFrame& frame = *app.mainFrame();
        // Three modified windows and one without changes, which is not asked about.
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(frame.routeCommand(CommandId::FileNew));
        QApplication::processEvents();
        const QList<CChildFrame*> windows = frame.children();
        ASSERT_EQ(windows.size(), 4);
        for (int i = 1; i < 4; ++i) windows[i]->document().SetModifiedFlag(true);
        {
            MessageAnswers answers(c.answers);
            // With {No, No, Cancel} three questions are asked and nothing closes; with {Cancel}
            // only the first is asked; with No three times the program closes.
            EXPECT_EQ(frame.close(), c.closes);
            QApplication::processEvents();
            EXPECT_EQ(answers.texts.size(), c.asked) << "each modified window is asked once";
        }
        if (c.closes) {
            // Closed windows go through deferred deletion, so the list is empty only after those
            // events are delivered.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(frame.children().isEmpty());
        } else {
            EXPECT_EQ(frame.children().size(), 4) << "no window closes when one answer is Cancel";
            // A Cancel at any question must leave every window open and still modified, even those
            // already answered No.
            for (int i = 1; i < 4; ++i) EXPECT_TRUE(windows[i]->document().IsModified());
            // Flags are cleared so the program's teardown at the end of this iteration closes
            // without asking.
            for (CChildFrame* child : windows) child->document().SetModifiedFlag(false);
        }
    }
}

TEST(Shell, WindowMenuListsTheWindowsAndArrangeIconsLinesUpTheMinimisedOnes) {
    ShownProgram program(false, "[Main]\nLanguage=0\n");
    ASSERT_TRUE(program.started);
    CMyApp& app = program.app;
    CMainFrame& frame = *app.mainFrame();
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(frame.routeCommand(CommandId::FileNew));
    QApplication::processEvents();
    const QList<CChildFrame*> windows = frame.children();
    ASSERT_EQ(windows.size(), 3);

    QMenu* windowMenu = nullptr;
    for (QAction* entry : frame.menuBar()->actions()) {
        if (entry->text() == QString::fromUtf8("窗口(&W)")) windowMenu = entry->menu();
    }
    ASSERT_NE(windowMenu, nullptr);
    // Emitting aboutToShow rebuilds the window list as opening the menu would; only items named
    // "windowItem" are counted, and a checked item, the active window, is marked " *".
    auto listed = [windowMenu] {
        emit windowMenu->aboutToShow();
        QStringList items;
        for (QAction* item : windowMenu->actions()) {
            if (item->objectName() == "windowItem" && !item->isSeparator())
                items << item->text() + (item->isChecked() ? " *" : "");
        }
        return items;
    };
    const QString first = windows[0]->windowTitle(), second = windows[1]->windowTitle(), third = windows[2]->windowTitle();
    // Entries are numbered "&1" onwards in window order; the third window is active because the
    // last File > New made it.
    EXPECT_EQ(listed(), (QStringList{"&1 " + first, "&2 " + second, "&3 " + third + " *"}));
    // Choosing an entry brings its window to the front; the list is rebuilt, not repeated.
    for (QAction* item : windowMenu->actions()) {
        if (item->text() == "&1 " + first) item->trigger();
    }
    QApplication::processEvents();
    EXPECT_EQ(frame.activeChild(), windows[0]);
    // After choosing the first entry, the list still has three entries, showing that it is rebuilt
    // on each opening rather than appended to.
    EXPECT_EQ(listed(), (QStringList{"&1 " + first + " *", "&2 " + second, "&3 " + third}));

    // Two windows minimised and dragged about; the third stays as it is.
    windows[0]->showNormal();
    windows[0]->setGeometry(40, 30, 500, 400);
    for (int i = 1; i < 3; ++i) {
        windows[i]->showMinimized();
        QApplication::processEvents();
        // The minimised windows are moved to (250, 140) and (300, 180), away from where Arrange
        // Icons must put them.
        windows[i]->move(200 + 50 * i, 100 + 40 * i);
    }
    QApplication::processEvents();
    const QRect normal = windows[0]->geometry();
    ASSERT_TRUE(frame.routeCommand(CommandId::WindowArrange));
    QApplication::processEvents();
    const int bottom = frame.mdiArea()->viewport()->height();
    // Arrange lines the minimised windows up along the viewport's bottom edge from the left: the
    // first at x 0, the next at x equal to the first's width, each with its bottom on the edge.
    EXPECT_EQ(windows[1]->geometry().topLeft(), QPoint(0, bottom - windows[1]->height()));
    EXPECT_EQ(windows[2]->geometry().topLeft(), QPoint(windows[1]->width(), bottom - windows[2]->height()));
    EXPECT_EQ(windows[0]->geometry(), normal) << "a window that is not minimised is left alone";
    EXPECT_TRUE(windows[1]->isMinimized());
}

// "+" and "-" zoom; at a zoom limit their commands are not offered, and the keys still never
// end up as text in the coordinate line, while other keys do.
TEST(Shell, ZoomKeysAreNeverTypedIntoTheCoordinateLine) {
    ShownProgram program(true, "[Main]\nLanguage=1\n");
    ASSERT_TRUE(program.started);
    CChildFrame* child = program.app.mainFrame()->activeChild();
    ASSERT_NE(child, nullptr);
    // Sets a zoom at which Zoom In is no longer offered, as the assert after the state refresh
    // checks, so the "+" keys reach the view with their command disabled.
    child->view().zoom().setZoom(11.0f, 11.0f);
    program.app.mainFrame()->updateCommandStates();
    ASSERT_FALSE(program.app.mainFrame()->actions().action(CommandId::ZoomIn)->isEnabled());
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
    } keys[] = {{Qt::Key_Plus, Qt::NoModifier, "+"},
                {Qt::Key_Plus, Qt::ShiftModifier, "+"},
                {Qt::Key_Plus, Qt::KeypadModifier, "+"},
                {Qt::Key_Minus, Qt::NoModifier, "-"},
                {Qt::Key_5, Qt::NoModifier, "5"}};
    for (const auto& k : keys) {
        // Each key is sent straight to the pattern widget with its text set, so only the view's
        // own key handling decides whether the text is typed.
        QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers, QString::fromUtf8(k.text));
        QApplication::sendEvent(&child->patternWidget(), &press);
    }
    // Of plus (plain, shifted, keypad), minus and 5, only "5" may reach the coordinate line.
    EXPECT_EQ(child->view().keyboard().state().keyboardEntry, "5");
}

// What a pattern window wrote in the status bar goes with the last window.
TEST(Shell, WithNoWindowLeftTheStatusBarStartsAfresh) {
    ShownProgram program(true, "[Main]\nLanguage=1\n");
    ASSERT_TRUE(program.started);
    CMainFrame& frame = *program.app.mainFrame();
    QStringList before;
    // The texts at start are recorded first; after every pane is overwritten with "stale", closing
    // the last window must bring back exactly these.
    for (int pane = 0; pane < frame.statusPanes().paneCount(); ++pane) before << frame.statusPanes().text(pane);
    for (int pane = 0; pane < frame.statusPanes().paneCount(); ++pane) frame.statusPanes().setText(pane, "stale");
    ASSERT_NE(frame.activeChild(), nullptr);
    frame.activeChild()->close();
    QApplication::processEvents();
    ASSERT_TRUE(frame.children().isEmpty());
    QStringList after;
    for (int pane = 0; pane < frame.statusPanes().paneCount(); ++pane) after << frame.statusPanes().text(pane);
    EXPECT_EQ(after, before);
    EXPECT_EQ(after.first(), "Ready");
}

// With no pattern window, a toolbar button whose command needs one is greyed as its menu item
// is; only New, Open and About stay.
TEST(Shell, WithNoWindowTheButtonsThatNeedOneAreGreyed) {
    ShownProgram program(true, "[Main]\nLanguage=1\n");
    ASSERT_TRUE(program.started);
    CMainFrame& frame = *program.app.mainFrame();
    ASSERT_NE(frame.activeChild(), nullptr);
    frame.activeChild()->close();
    // Three event passes let the close finish and the button states update before they are read.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    ASSERT_TRUE(frame.children().isEmpty());
    const std::set<CommandId> offered = {CommandId::FileNew, CommandId::FileOpen, CommandId::AppAbout};
    int buttons = 0;
    for (QToolBar* bar : frame.findChildren<QToolBar*>()) {
        for (QAction* action : bar->actions()) {
            auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
            if (action->isSeparator() || button == nullptr) continue;
            ++buttons;
            // commandOf maps each button's action back to its command, which decides whether the
            // button must be enabled.
            const CommandId command = ActionRegistry::commandOf(action);
            EXPECT_EQ(button->isEnabled(), offered.count(command) == 1) << toInt(command);
        }
    }
    // More than twenty buttons must have been checked, so an empty or unbuilt toolbar cannot pass
    // the loop unnoticed.
    EXPECT_GT(buttons, 20);
}

// A read longer than a moment shows its progress with Cancel while the program keeps handling
// its events; Cancel returns at once, without waiting for the work. A short read shows nothing.
TEST(Shell, LongWorkShowsProgressAndCancelReturnsAtOnce) {
    application();
    QWidget parent;
    parent.show();
    int dialogs = 0;
    QTimer watch;
    watch.setInterval(20);
    // Polls every 20 ms for a visible progress dialog under the parent; the short read below must
    // never produce one.
    QObject::connect(&watch, &QTimer::timeout, [&dialogs, &parent] {
        const auto* dialog = parent.findChild<QProgressDialog*>();
        if (dialog != nullptr && dialog->isVisible()) ++dialogs;
    });
    watch.start();
    EXPECT_TRUE(runWithProgress(&parent, "Opening", "Cancel", [] { QThread::msleep(20); }));
    EXPECT_EQ(dialogs, 0);

    // Shared pointers captured by value keep both flags alive for the worker, which may still be
    // running after runWithProgress returns on Cancel.
    auto release = std::make_shared<std::atomic<bool>>(false);
    auto done = std::make_shared<std::atomic<bool>>(false);
    int ticks = 0;
    QTimer clock;
    clock.setInterval(50);
    QObject::connect(&clock, &QTimer::timeout, [&ticks] { ++ticks; });
    clock.start();
    QString shownLabel;
    QTimer cancel;
    cancel.setInterval(20);
    // Clicks the dialog's push button, its Cancel, as soon as the dialog is seen visible,
    // recording its label first.
    QObject::connect(&cancel, &QTimer::timeout, [&shownLabel, &parent] {
        auto* dialog = parent.findChild<QProgressDialog*>();
        if (dialog != nullptr && dialog->isVisible()) {
            shownLabel = dialog->labelText();
            // As the quilter does: the dialog's Cancel button.
            if (auto* button = dialog->findChild<QPushButton*>()) button->click();
        }
    });
    cancel.start();
    QElapsedTimer took;
    took.start();
    // The work waits until released or for ten seconds, so it is still running when Cancel comes;
    // the call must then return false.
    EXPECT_FALSE(runWithProgress(&parent, "Opening big.dxf", "Cancel", [release, done] {
        QElapsedTimer limit;
        limit.start();
        while (!*release && limit.elapsed() < 10000) QThread::msleep(5);
        *done = true;
    }));
    EXPECT_LT(took.elapsed(), 5000);
    // At least 400 ms pass because the dialog waits about half a second before showing, and Cancel
    // cannot be pressed before it shows.
    EXPECT_GE(took.elapsed(), 400) << "the dialog waits for half a second first";
    EXPECT_FALSE(*done) << "Cancel did not wait for the work";
    EXPECT_EQ(shownLabel, "Opening big.dxf");
    // The 50 ms clock must have ticked more than five times, which only happens if the event loop
    // ran while the work was under way.
    EXPECT_GT(ticks, 5) << "the program's timers ran while it waited";
    *release = true;
    // After release, waits up to 200 × 5 ms, one second, for the abandoned work to finish before
    // the test ends.
    for (int i = 0; i < 200 && !*done; ++i) QThread::msleep(5);
    QApplication::processEvents();
    EXPECT_TRUE(*done);
}

// A name typed without an extension takes the extension of the type chosen in the save
// dialog; "all files" gives it the pattern file's. Open dialogs add nothing.
TEST(Shell, ASaveDialogNameTakesTheExtensionOfTheChosenType) {
    shell_test::ensureApplication();
    FileDialogRequest request;
    request.save = true;
    // The request's filter is a list of description and pattern pairs separated by "|", ending
    // with "||"; the default extension is given with its dot.
    request.filter = "Tavo (*.qui)|*.qui|Pelmo (*.pmd)|*.pmd|SVG (*.svg)|*.svg|All files (*.*)|*.*||";
    request.defaultExtension = ".qui";
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QtViewHost::prepareFileDialog(dialog, request);
    // prepareFileDialog sets the default suffix from the request, without the dot.
    EXPECT_EQ(dialog.defaultSuffix(), "qui");
    const std::vector<std::pair<QString, QString>> cases = {
        {"SVG (*.svg)", "svg"}, {"Pelmo (*.pmd)", "pmd"}, {"All files (*.*)", "qui"}, {"Tavo (*.qui)", "qui"}};
    for (const auto& [type, suffix] : cases) {
        dialog.selectNameFilter(type);
        // selectNameFilter only changes the shown type; the signal a user's choice sends is
        // emitted by hand so the dialog's handling runs.
        emit dialog.filterSelected(type); // what the user's choice in the list sends
        // A concrete type gives its own extension, while "All files" goes back to the request's
        // default, "qui".
        EXPECT_EQ(dialog.defaultSuffix(), suffix) << type.toStdString();
    }

    QFileDialog open;
    request.save = false;
    QtViewHost::prepareFileDialog(open, request);
    // For an open dialog, choosing a type does not change the suffix, which stays at the request's
    // default.
    emit open.filterSelected("SVG (*.svg)");
    EXPECT_EQ(open.defaultSuffix(), "qui");
}
