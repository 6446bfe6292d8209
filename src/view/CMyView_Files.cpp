// Open, Save and Save As of a pattern window, and the load of a window the framework opened on
// a file. Which reader or writer handles a file is the format table's decision; this file
// only decides what the window does around it: asking before a pattern is discarded, binding
// the window to its file, placing the loaded pattern and keeping bar, scroll and title in step.
#include "view/CMyView.h"

#include "formats/FileFormat.h"
#include "formats/Placement.h"
#include "model/Geometry.h"
#include "settings/ColourSettings.h"
#include "view/FilesMessages.h"

#include <filesystem>

namespace korva {

namespace {

constexpr int FileOpenCommand = 57601;
constexpr int FileSaveCommand = 57603;
constexpr int FileSaveAsCommand = 57604;

ElementColours elementColours() {
    const ColourSettings& c = colours();
    return {c.Crline, c.CrArc, c.Crstep};
}

Point shifted(Point model, const ShiftResult& shift) {
    if (!shift.applied) return model;
    return {saturatingAdd(model.x, shift.dx), saturatingAdd(model.y, shift.dy)};
}

PatternElement* lastLiveDrawable(ElementList& elements) {
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (PatternElement* element = liveDrawable(*it)) return element;
    }
    return nullptr;
}

// The end of the path put on its start column before a multi-needle save, undone unless the
// pattern really went into the file.
class EndColumnAlignment {
  public:
    EndColumnAlignment(ElementList& elements, int machineType) {
        // Both ends are taken from the elements in model units: the view's points are zoomed
        // and would compare and assign in the wrong unit.
        const std::optional<Point> start = pathStart(elements);
        const std::optional<Point> end = pathEnd(elements);
        if (!start || !end) return;
        element_ = lastLiveDrawable(elements);
        oldEnd_ = element_->end();
        if (!alignEndColumn(elements, machineType, *end, *start)) element_ = nullptr;
    }
    void undo() {
        if (element_) element_->endRef() = oldEnd_;
        element_ = nullptr;
    }

  private:
    PatternElement* element_ = nullptr;
    Point oldEnd_{};
};

} // namespace

bool CMyView::onFileCommand(int id) {
    switch (id) {
    case FileOpenCommand: onFileOpen(); return true;
    case FileSaveCommand: onFileSave(); return true;
    case FileSaveAsCommand: onFileSaveAs(); return true;
    default: return false;
    }
}

std::optional<ViewCommandState> CMyView::fileCommandState(int id) const {
    if (id == FileOpenCommand || id == FileSaveCommand || id == FileSaveAsCommand) return ViewCommandState{};
    return std::nullopt;
}

bool CMyView::saveModified() {
    if (!doc.IsModified()) return true;
    switch (host.messageBox(host.loadString(SaveModifiedQuestionString), MessageButtons::YesNoCancel)) {
    case MessageAnswer::Yes:
        // A save that wrote something other than the pattern (the NC set) leaves it unsaved,
        // and that must stop the discard as much as a cancelled save does.
        return onFileSave() && !doc.IsModified();
    case MessageAnswer::No: return true;
    default: return false;
    }
}

void CMyView::onFileOpen() {
    if (!saveModified()) return;
    // The machine and grid the user picks are the units of a file that does not carry them;
    // they belong to the file, so a cancelled or refused open takes them back.
    const CoordinateSetting before = *this;
    if (!askPatternParameters()) return;
    FileDialogRequest request;
    request.save = false;
    request.filter = std::string(OpenFileFilter);
    request.overwritePrompt = false;
    const std::optional<std::string> path = host.fileDialog(request);
    if (!path || !loadFromPath(*path, false)) static_cast<CoordinateSetting&>(*this) = before;
}

void CMyView::loadPatternFile() {
    if (doc.pathName.empty()) return;
    // A file that could not be loaded is not this window's file: a later Save asks for a name
    // instead of overwriting it with whatever the window then holds.
    if (!loadFromPath(doc.pathName, true)) doc.pathName.clear();
}

bool CMyView::onFileSave() {
    const FileFormat* format = hasFile ? formatForExtension(fileExt) : nullptr;
    // A window bound to an imported drawing has nothing to write it with: the pattern needs
    // a name of a format we write, and the drawing stays as it is.
    if (!format || !format->writer || format->exportOnly) return onFileSaveAs();
    return saveToPath(filePath);
}

bool CMyView::onFileSaveAs() {
    FileDialogRequest request;
    request.save = true;
    request.filter = std::string(SaveFileFilter);
    request.defaultName = fileTitle;
    request.defaultExtension = std::string(SaveDefaultExtension);
    request.overwritePrompt = true;
    const std::optional<std::string> path = host.fileDialog(request);
    if (!path) return false;
    return saveToPath(*path);
}

void CMyView::resetPatternToolState() {
    toolMode = ToolMode::Select;
    clickCount = 0;
    clickX = {};
    clickY = {};
    fillKind = 0;
    fillStage = 0;
    editTool.reset();
}

bool CMyView::loadFromPath(const std::string& path, bool placeByMachineType) {
    const std::string extension = extensionOf(path);
    const FileFormat* format = formatForExtension(extension);
    if (!format || !format->reader) {
        host.messageBox(unsupportedOpenMessage(extension), MessageButtons::Ok);
        return false;
    }
    ReadRequest request;
    request.settings = patternSettings();
    request.colours = elementColours();
    // Only a window the framework opened on a file takes the machine from the file; Open
    // keeps what the user just chose.
    request.applyMachineByte = doc.openedFromFile;
    LoadResult loaded = loadPatternFromPath(path, request);
    if (!loaded.ok()) {
        if (std::optional<std::string> message = readRefusalMessage(*loaded.error, *format, host)) {
            host.messageBox(*message, MessageButtons::Ok);
        }
        return false;
    }

    // The file is accepted: the old pattern and its history go, the file's settings come.
    doc.elementList = std::move(loaded.elements);
    doc.exportArray.clear();
    takePatternSettings(loaded.settings);
    // The first paint must not put the bar's row distances over the file's.
    settingsFromFile = true;
    elementCounter = loaded.elementCounter;
    resetPatternToolState();
    hasElements = hasDrawableEntries(doc.elementList);
    showSettingsOnBar();
    const Size scrollSize = settingScrollSize(machineType, gridSystem());
    host.setScrollSizes(scrollSize.width, scrollSize.height);

    ShiftResult shift;
    if (!placeByMachineType) {
        shift = placeForOpen(doc.elementList);
    } else if (!doc.elementList.empty()) {
        shift = placeAtMachineOrigin(doc.elementList, machineType, gridSystem());
    }
    const std::optional<Point> start = loaded.startPoint
                                           ? std::optional<Point>(shifted(*loaded.startPoint, shift))
                                           : pathStart(doc.elementList);
    currentPointSet = loaded.currentPoint.has_value();
    currentPoint = currentPointSet ? modelToView(shifted(*loaded.currentPoint, shift)) : Point{-1, -1};
    startPoint = start ? modelToView(*start) : Point{-1, -1};
    // The rubber band of the next tool starts where the path ends.
    clickX[0] = currentPoint.x;
    clickY[0] = currentPoint.y;
    bandPoint = currentPoint;
    clickPoint = currentPoint;

    const std::filesystem::path file(path);
    filePath = path;
    fileTitle = file.stem().string();
    fileName = file.filename().string();
    fileExt = extension;
    hasFile = 1;
    doc.pathName = path;
    doc.SetModifiedFlag(false);

    host.invalidate(true);
    if (!fileTitle.empty()) host.setCaption(fileTitle);
    if (!filePath.empty()) host.addRecentFile(filePath);
    // Open shows the corner the machine starts from; a window opened on a file the origin.
    Point scroll{0, 0};
    if (!placeByMachineType && machineType != MachineType::MultiNeedle) {
        const WorkAreaSize area = currentWorkArea();
        scroll =
            modelToView({machineType == MachineType::SingleHead ? area.width + 10 : 0, area.height + 10});
    }
    host.scrollTo(scroll.x, scroll.y);
    const Point position = host.scrollPosition();
    notifyRulers(RulerKind::Setting, position.x, position.y);
    return true;
}

bool CMyView::saveToPath(const std::string& path) {
    const std::string extension = extensionOf(path);
    const FileFormat* format = formatForExtension(extension);
    if (!format || !format->writer) {
        host.messageBox(unsupportedSaveMessage(extension), MessageButtons::Ok);
        return false;
    }

    EndColumnAlignment alignment(doc.elementList, machineType);
    const std::filesystem::path target(path);
    SaveRequest request{doc.elementList, patternSettings(), target.stem().string(), target};
    SaveResult saved = format->writer(request);
    if (!saved.ok() && saved.error->code == FormatErrorCode::SmallDataOverflow &&
        request.settings.dataWidth == korva::DataWidth::Small) {
        // The pattern is too large for 2-byte coordinates; 4-byte ones hold it, at the price
        // of files older machines may not read, so the user decides.
        bool bigData = true;
        if (!host.runDataWidthChoice(bigData)) {
            alignment.undo();
            return false;
        }
        if (bigData) {
            DataWidth = korva::DataWidth::Big;
            request.settings.dataWidth = korva::DataWidth::Big;
            saved = format->writer(request);
        }
    }
    if (!saved.ok()) {
        alignment.undo();
        host.messageBox(saveFailedMessage(*saved.error), MessageButtons::Ok);
        return false;
    }
    if (!saved.bindsWindow) {
        // Only the controller's marker files were written: the pattern is neither saved nor
        // moved, and the window keeps its file.
        alignment.undo();
        return true;
    }

    // The file holds the pattern at the machine origin; now that it is written the pattern
    // moves there too, and the path's ends follow it.
    applyPlacement(doc.elementList, saved.placement);
    if (saved.placement.applied) {
        if (currentPointSet) currentPoint = modelToView(shifted(viewToModel(currentPoint), saved.placement));
        if (saved.placement.firstStart) startPoint = modelToView(*saved.placement.firstStart);
        clickX[0] = currentPoint.x;
        clickY[0] = currentPoint.y;
        bandPoint = currentPoint;
        clickPoint = currentPoint;
    }
    toolMode = ToolMode::Select;

    const bool renamed = path != filePath || hasFile == 0;
    filePath = path;
    fileTitle = target.stem().string();
    fileName = target.filename().string();
    fileExt = extension;
    hasFile = 1;
    doc.pathName = path;
    doc.SetModifiedFlag(false);
    if (!fileTitle.empty()) host.setCaption(fileTitle);
    if (renamed) host.addRecentFile(filePath);
    host.invalidate(true);
    return true;
}

} // namespace korva
