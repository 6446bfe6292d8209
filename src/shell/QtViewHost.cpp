/*
 * Implements the ViewHost interface for one pattern window by forwarding its requests either to
 * the main frame (resources, status panes, publish bar, recent files, full screen) or to the child
 * frame and its PatternWidget (scrolling, painting, mouse capture, cursor, rulers, title). Modal
 * requests such as message boxes, file dialogs, the data-width choice, the parameter dialogs and
 * the context menu are parented to the main frame, block until answered, and turn Qt's answer back
 * into the host's own types. The two static helpers translate a pipe-separated filter string into
 * Qt's form and set up a QFileDialog, and need no instance.
 */
#include "shell/QtViewHost.h"
#include "shell/MessageBoxes.h"
#include "shell/WorkerProgress.h"
#include "resources/MessageStrings.h"

#include "shell/CChildFrame.h"
#include "shell/CMainFrame.h"
#include "shell/CMyApp.h"
#include "resources/DialogIds.h"
#include "shell/ParameterDialogs.h"
#include "shell/PatternWidget.h"
#include "shell/QtText.h"

#include <QApplication>
#include <QMenu>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace korva {

int QtViewHost::popupMenu(int menuId, Point client) {
    // Owned by the main window, the first ancestor that is not a child window, as a pop-up
    // menu's owner is; shown at the point of the pattern window asked for.
    std::unique_ptr<QMenu> menu(frame_.actions().buildContextMenu(static_cast<rc::MenuId>(menuId), &frame_));
    // Menus are walked breadth first: each submenu found is appended to the vector, so nested
    // menus of any depth are reached without recursion; indexing rather than iterators is needed
    // because push_back may reallocate.
    std::vector<QMenu*> menus{menu.get()};
    for (std::size_t i = 0; i < menus.size(); ++i) {
        for (QAction* item : menus[i]->actions()) {
            if (QMenu* sub = item->menu()) {
                menus.push_back(sub);
                // A submenu entry has no command of its own to enable, so it is skipped once its
                // menu is queued.
                continue;
            }
            if (item->isSeparator()) continue;
            // Each command's state is asked of the frame's command routing just before the menu is
            // shown, so the menu reflects the state at this moment.
            const CommandState state = frame_.routeCommandState(ActionRegistry::commandOf(item));
            item->setEnabled(state.enabled);
            // Only items reported as checked become checkable, so an unchecked command shows no
            // check mark.
            item->setCheckable(state.checked);
            item->setChecked(state.checked);
        }
    }
    const QWidget* viewport = child_.patternWidget().viewport();
    // The point is in viewport coordinates and is mapped to the screen; exec blocks until the menu
    // closes.
    QAction* chosen = menu->exec(viewport->mapToGlobal(QPoint(client.x, client.y)));
    // Returns 0 when the menu is dismissed or a submenu entry comes back, otherwise the command id
    // of the chosen action.
    return chosen != nullptr && chosen->menu() == nullptr ? toInt(ActionRegistry::commandOf(chosen)) : 0;
}

std::string QtViewHost::loadString(int id) const { return std::string(frame_.app().resources().string(id)); }

MessageAnswer QtViewHost::messageBox(const std::string& message, MessageButtons buttons) {
    QMessageBox box(&frame_);
    // Every box carries the same caption, resource string 128.
    box.setWindowTitle(qs(frame_.app().resources().string(128)));
    box.setText(QString::fromStdString(message));
    switch (buttons) {
    case MessageButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MessageButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MessageButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    nameMessageButtons(box, frame_.app().resources());
    switch (box.exec()) {
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Cancel: return MessageAnswer::Cancel;
    default: return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Ok;
    }
}

QString QtViewHost::qtFilter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList filters;
    // Parts come in name/pattern pairs and the loop stops at an empty name. Example: "Pattern
    // (*.qui)|*.qui|All|*.*||" keeps the first name as it is, since it has a parenthesis, and
    // turns the second into "All (*.*)", giving "Pattern (*.qui);;All (*.*)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) break;
        QString patterns = parts[i + 1];
        // Several patterns separated by ';' become space separated, as Qt expects: "*.a;*.b" gives
        // "*.a *.b".
        patterns.replace(';', ' ');
        // Qt reads the patterns from the parentheses of the name; keep the name as shown.
        filters << (parts[i].contains('(') ? parts[i] : parts[i] + " (" + patterns + ")");
    }
    return filters.join(";;");
}

namespace {

// The one extension a type of the filter names ("SVG (*.svg)" gives "svg"); empty for a type
// of several or of any extension.
QString extensionOfType(const QString& type) {
    // The last pair of parentheses is used, so a name with brackets of its own still yields its
    // pattern list.
    const qsizetype open = type.lastIndexOf('(');
    const qsizetype close = type.lastIndexOf(')');
    if (open < 0 || close <= open) return {};
    const QString patterns = type.mid(open + 1, close - open - 1).trimmed();
    // Several patterns ("*.a *.b") or one not of the form "*.ext" give no extension; "All (*.*)"
    // passes here but yields "*", which the next check rejects.
    if (patterns.contains(' ') || !patterns.startsWith("*.")) return {};
    const QString extension = patterns.mid(2);
    if (extension.isEmpty() || extension.contains('*') || extension.contains('?')) return {};
    return extension;
}

} // namespace

void QtViewHost::prepareFileDialog(QFileDialog& dialog, const FileDialogRequest& request) {
    dialog.setNameFilter(qtFilter(request.filter));
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The first character of the default extension is dropped, so ".qui" becomes "qui", the form
    // setDefaultSuffix takes.
    const QString fallback = request.defaultExtension.empty()
                                 ? QString()
                                 : QString::fromStdString(request.defaultExtension).remove(0, 1);
    dialog.setDefaultSuffix(fallback);
    if (request.save) {
        // The dialog is the connection's context object, so the connection ends when the dialog
        // does.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, fallback](const QString& type) {
            const QString extension = extensionOfType(type);
            // A type with no single extension, such as all files, restores the request's default.
            dialog.setDefaultSuffix(extension.isEmpty() ? fallback : extension);
        });
    }
    // Without this option Qt asks before replacing an existing file in a save dialog.
    if (!request.overwritePrompt) dialog.setOption(QFileDialog::DontConfirmOverwrite);
}

std::optional<std::string> QtViewHost::fileDialog(const FileDialogRequest& request) {
    QFileDialog dialog(&frame_);
    prepareFileDialog(dialog, request);
    // An unbound window offers its own title as the name, as the document title is.
    const QString name = request.defaultName.empty() ? child_.windowTitle() : QString::fromStdString(request.defaultName);
    // Only a save dialog gets a starting name; an open dialog starts empty.
    if (request.save && !name.isEmpty()) dialog.selectFile(name);
    // A cancelled dialog, or an accepted one that reports no file, gives no path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

bool QtViewHost::runWorker(const std::string& label, std::function<void()> work) {
    const rc::Resources& resources = frame_.app().resources();
    // The progress dialog's cancel button is labelled from the resources; the result of
    // runWithProgress is returned as it is.
    return runWithProgress(&frame_, QString::fromStdString(label), qs(resources.string(MessageString::ButtonCancel)),
                           std::move(work));
}

void QtViewHost::setPaneText(int pane, const std::string& value) {
    frame_.statusPanes().setText(pane, QString::fromStdString(value));
}

void QtViewHost::setPaneInfo(int pane, int width, PaneStyle style) { frame_.statusPanes().setInfo(pane, width, style); }

int QtViewHost::barSelection(BarCombo combo) const { return frame_.publishBar().selection(combo); }

void QtViewHost::setBarSelection(BarCombo combo, int index) { frame_.publishBar().setSelection(combo, index); }

void QtViewHost::enableBarCombo(BarCombo combo, bool enabled) { frame_.publishBar().setComboEnabled(combo, enabled); }

bool QtViewHost::runPatternParameters(PatternParameters& data) {
    return runPatternParametersDialog(frame_.app().resources(), data, &frame_);
}

void QtViewHost::showRulers(bool show) { child_.showRulers(show); }

void QtViewHost::notifyRulers(const RulerUpdate& update) { child_.updateRulers(update); }

Size QtViewHost::clientSize() const {
    const QSize size = child_.patternWidget().viewport()->size();
    return {size.width(), size.height()};
}

Point QtViewHost::scrollPosition() const {
    const QPoint position = child_.patternWidget().scrollPosition();
    return {position.x(), position.y()};
}

// The erase flag is not used: the next paint redraws the whole pattern and fills the background
// first in any case.
void QtViewHost::invalidate(bool) { child_.patternWidget().invalidatePattern(); }

void QtViewHost::invalidateRect(const Rect&, bool) {
    // The pattern is painted whole into the backing image; a part of it is a whole paint.
    child_.patternWidget().invalidatePattern();
}

void QtViewHost::scrollTo(std::int32_t x, std::int32_t y) { child_.patternWidget().scrollToPosition(x, y); }

void QtViewHost::setScrollSizes(std::int32_t width, std::int32_t height) {
    child_.patternWidget().setScrollSizes(width, height);
}

// While captured, the viewport receives all mouse events even when the pointer leaves it, as
// during a drag.
void QtViewHost::setCapture(bool capture) {
    QWidget* viewport = child_.patternWidget().viewport();
    if (capture) {
        viewport->grabMouse();
    } else {
        viewport->releaseMouse();
    }
}

void QtViewHost::setCursor(CursorShape shape) {
    // Arrow is the starting value, so a shape the switch does not name shows the arrow.
    Qt::CursorShape qt = Qt::ArrowCursor;
    switch (shape) {
    case CursorShape::Arrow: qt = Qt::ArrowCursor; break;
    case CursorShape::Cross: qt = Qt::CrossCursor; break;
    case CursorShape::Hand: qt = Qt::OpenHandCursor; break;
    case CursorShape::SizeAll: qt = Qt::SizeAllCursor; break;
    case CursorShape::Wait: qt = Qt::WaitCursor; break;
    }
    child_.patternWidget().viewport()->setCursor(qt);
}

void QtViewHost::setFocus() { child_.patternWidget().setFocus(); }

} // namespace korva

namespace korva {

// The context draws on the widget's backing image with the scroll position as origin; the drawing
// shows at the next turn of the event loop without the pattern being painted anew.
std::unique_ptr<DeviceContext> QtViewHost::windowDC() { return child_.patternWidget().windowDC(); }

void QtViewHost::setCaption(const std::string& title) {
    // An empty title leaves the window's caption as it is.
    if (!title.empty()) child_.setWindowTitle(QString::fromStdString(title));
}

void QtViewHost::addRecentFile(const std::string& path) { frame_.addRecentFile(QString::fromStdString(path)); }

bool QtViewHost::runDataWidthChoice(bool& bigData) {
    QMessageBox box(&frame_);
    const rc::Resources& resources = frame_.app().resources();
    box.setWindowTitle(qs(resources.dialogText(dlg::DataWidthChoice, dlg::Caption)));
    box.setText(qs(resources.dialogText(dlg::DataWidthChoice, dlg::DataWidthGroup)));
    QPushButton* small = box.addButton(qs(resources.dialogText(dlg::DataWidthChoice, dlg::DataWidthSmall)), QMessageBox::AcceptRole);
    QPushButton* big = box.addButton(qs(resources.dialogText(dlg::DataWidthChoice, dlg::DataWidthBig)), QMessageBox::AcceptRole);
    box.addButton(qs(resources.dialogText(dlg::DataWidthChoice, dlg::Cancel)), QMessageBox::RejectRole);
    // The current width is the default button, so Enter keeps the present choice.
    box.setDefaultButton(bigData ? big : small);
    // Both choices have the accept role, so the answer is read from clickedButton rather than from
    // exec's return value.
    box.exec();
    if (box.clickedButton() == big) {
        bigData = true;
        return true;
    }
    if (box.clickedButton() == small) {
        bigData = false;
        return true;
    }
    // Cancel, Esc or closing the box returns false and leaves bigData unchanged.
    return false;
}

} // namespace korva

namespace korva {

void QtViewHost::escapeToFrame() { frame_.leaveFullScreen(); }

// The three parameter dialogs edit the data in place and receive the ranges unchanged; their
// runners' results are returned as they are.
bool QtViewHost::runCurveParameters(CurveParameters& data, const std::vector<DialogRange>& ranges) {
    return runCurveParametersDialog(frame_.app().resources(), data, ranges, &frame_);
}

bool QtViewHost::runFillParameters(FillParametersData& data, const std::vector<DialogRange>& ranges) {
    return runFillParametersDialog(frame_.app().resources(), data, ranges, &frame_);
}

bool QtViewHost::runFreeZoom(FreeZoomData& data, const std::vector<DialogRange>& ranges) {
    return runFreeZoomDialog(frame_.app().resources(), data, ranges, &frame_);
}

} // namespace korva
