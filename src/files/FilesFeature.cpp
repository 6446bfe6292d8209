#include "files/FilesFeature.h"

#include "context/StatusTexts.h"
#include "files/FilesMessages.h"
#include "formats/DocumentLoad.h"
#include "formats/EndColumnAlignment.h"
#include "formats/FileFormat.h"
#include "formats/Placement.h"
#include "resources/MessageStrings.h"
#include "model/Geometry.h"
#include "settings/ColourSettings.h"

#include <filesystem>
#include <memory>

namespace korva {

namespace {

ElementColours elementColours() {
    const ColourSettings& c = colours();
    return {c.Crline, c.CrArc, c.Crstep};
}

} // namespace

bool FilesFeature::onCommand(CommandId id) {
    switch (id) {
    case CommandId::FileOpen: onFileOpen(); return true;
    case CommandId::FileSave: onFileSave(); return true;
    case CommandId::FileSaveAs: onFileSaveAs(); return true;
    default: return false;
    }
}

std::optional<ViewCommandState> FilesFeature::commandState(CommandId id) const {
    if (id == CommandId::FileOpen || id == CommandId::FileSave || id == CommandId::FileSaveAs)
        return ViewCommandState{};
    return std::nullopt;
}

bool FilesFeature::saveModified() {
    if (!ctx.document().IsModified()) return true;
    ViewHost& host = ctx.host();
    switch (host.messageBox(host.loadString(SaveModifiedQuestionString), MessageButtons::YesNoCancel)) {
    case MessageAnswer::Yes:
        // A save that wrote something other than the pattern (the NC set) leaves it unsaved,
        // and that must stop the discard as much as a cancelled save does.
        return onFileSave() && !ctx.document().IsModified();
    case MessageAnswer::No: return true;
    default: return false;
    }
}

void FilesFeature::onFileOpen() {
    if (!saveModified()) return;
    const std::optional<PatternSettings> settings = fileSettings.askPatternParameters();
    if (!settings) return;
    FileDialogRequest request;
    request.save = false;
    request.filter = openFileFilter(ctx.host());
    request.overwritePrompt = false;
    const std::optional<std::string> path = ctx.host().fileDialog(request);
    if (path) loadFromPath(*path, *settings, false);
}

void FilesFeature::loadPatternFile() {
    CMyDoc& doc = ctx.document();
    if (doc.pathName().empty()) return;
    // A file that could not be loaded is not this window's file: a later Save asks for a name
    // instead of overwriting it with whatever the window then holds.
    if (!loadFromPath(doc.pathName(), doc.settings(), true)) doc.forgetPathName();
}

bool FilesFeature::onFileSave() {
    const FileIdentity& file = state();
    const FileFormat* format = file.hasFile ? formatForExtension(file.fileExt) : nullptr;
    // A window bound to an imported drawing has nothing to write it with: the pattern needs
    // a name of a format we write, and the drawing stays as it is.
    if (!format || !format->writer || format->exportOnly) return onFileSaveAs();
    return saveToPath(file.filePath);
}

bool FilesFeature::onFileSaveAs() {
    FileDialogRequest request;
    request.save = true;
    request.filter = saveFileFilter(ctx.host());
    request.defaultName = state().fileTitle;
    request.defaultExtension = std::string(SaveDefaultExtension);
    request.overwritePrompt = true;
    const std::optional<std::string> path = ctx.host().fileDialog(request);
    if (!path) return false;
    return saveToPath(*path);
}

void FilesFeature::bindTo(const std::string& path) {
    const std::filesystem::path target(path);
    FileIdentity file;
    file.filePath = path;
    file.fileTitle = target.stem().string();
    file.fileName = target.filename().string();
    file.fileExt = extensionOf(target);
    file.hasFile = 1;
    ctx.document().bindToFile(file);
    if (!file.fileTitle.empty()) ctx.host().setCaption(file.fileTitle);
}

bool FilesFeature::loadFromPath(const std::string& path, const PatternSettings& settings,
                                bool placeByMachineType) {
    ViewHost& host = ctx.host();
    CMyDoc& doc = ctx.document();
    const std::string extension = extensionOf(path);
    const FileFormat* format = formatForExtension(extension);
    if (!format || !format->reader) {
        host.messageBox(unsupportedOpenMessage(extension, host), MessageButtons::Ok);
        return false;
    }
    ReadRequest request;
    request.settings = settings;
    request.colours = elementColours();
    // Only a window the framework opened on a file takes the machine from the file; Open
    // keeps what the user just chose.
    request.applyMachineByte = doc.openedFromFile();
    // A big drawing takes seconds to read: the read runs on a worker thread while the window
    // keeps painting and offers Cancel. It owns what it fills, so a read cancelled and
    // finishing later touches nothing of the window's.
    auto read = std::make_shared<LoadResult>();
    const std::string label =
        fillIn(host.loadString(MessageString::Opening), {std::filesystem::path(path).filename().string()});
    if (!host.runWorker(label, [read, path, request] { *read = loadPatternFromPath(path, request); })) return false;
    LoadResult loaded = std::move(*read);
    if (!loaded.ok()) {
        if (std::optional<std::string> message = readRefusalMessage(*loaded.error, *format, host))
            host.messageBox(*message, MessageButtons::Ok);
        return false;
    }

    // What the import left out is said once, after the pattern is in place.
    const std::string skipped = skippedSummary(loaded.skipped);
    std::string notes;
    for (const std::string& note : loaded.notes) notes += "\n" + note;
    // The file is accepted: the old pattern and its history go, the file's settings come.
    const LoadedPathEnds ends = applyLoadResult(
        doc, std::move(loaded), placeByMachineType ? LoadPlacement::MachineOrigin : LoadPlacement::Open);
    ctx.announce({ViewEvent::Kind::PatternReplaced});
    fileSettings.takeFileSettings();

    const ViewMapping map = ctx.mapping();
    PathState& path_ = ctx.path();
    if (ends.currentPoint)
        path_.setCurrentPoint(map.toView(*ends.currentPoint));
    else
        path_.clearCurrentPoint();
    path_.setStartPoint(ends.startPoint ? map.toView(*ends.startPoint) : Point{-1, -1});
    // The rubber band of the next tool starts where the path ends.
    chain.restartChainAt(path_.currentPoint());

    bindTo(path);
    host.invalidate(true);
    if (!path.empty()) host.addRecentFile(path);
    // Open shows the corner the machine starts from; a window opened on a file the origin.
    const PatternSettings& now = doc.settings();
    Point scroll{0, 0};
    if (!placeByMachineType && now.machineType != MachineType::MultiNeedle)
        scroll = map.toView(openScrollCorner(now.machineType, now.grid));
    host.scrollTo(scroll.x, scroll.y);
    ctx.notifyRulers(RulerKind::Setting);
    // What the status bar said belonged to the pattern that went, and to its setting.
    host.setPaneText(0, host.loadString(MessageString::Ready));
    fileSettings.refreshCoordinatePane();
    if (!skipped.empty())
        host.messageBox(fillIn(host.loadString(MessageString::NotImported), {skipped}) + notes, MessageButtons::Ok);
    else if (!notes.empty())
        host.messageBox(notes.substr(1), MessageButtons::Ok);
    return true;
}

bool FilesFeature::saveToPath(const std::string& path) {
    ViewHost& host = ctx.host();
    CMyDoc& doc = ctx.document();
    const std::string extension = extensionOf(path);
    const FileFormat* format = formatForExtension(extension);
    if (!format || !format->writer) {
        host.messageBox(unsupportedSaveMessage(extension, host), MessageButtons::Ok);
        return false;
    }

    // A machine file carries the path as the machine sews it; the alignment stays only if the
    // pattern really went into the file.
    const std::optional<EndColumnAlignment> alignment = alignEndColumnFor(*format, doc, colours().Crline);
    const auto takeBack = [&] {
        if (alignment) takeBackEndColumn(doc, *alignment);
    };
    const std::filesystem::path target(path);
    SaveRequest request{doc.elements(), doc.settings(), target.stem().string(), target};
    SaveResult saved = format->writer(request);
    if (!saved.ok() && saved.error->code == FormatErrorCode::SmallDataOverflow &&
        request.settings.dataWidth == korva::DataWidth::Small) {
        // The pattern is too large for 2-byte coordinates; 4-byte ones hold it, at the price
        // of files older machines may not read, so the user decides.
        bool bigData = true;
        if (!host.runDataWidthChoice(bigData)) {
            takeBack();
            return false;
        }
        if (bigData) {
            doc.setDataWidth(korva::DataWidth::Big);
            request.settings.dataWidth = korva::DataWidth::Big;
            saved = format->writer(request);
        }
    }
    if (!saved.ok()) {
        takeBack();
        host.messageBox(saveFailedMessage(*saved.error, host), MessageButtons::Ok);
        return false;
    }
    if (!saved.bindsWindow) {
        // Only the controller's marker files were written: the pattern is neither saved nor
        // moved, and the window keeps its file.
        takeBack();
        return true;
    }

    // The file holds the pattern at the machine origin; now that it is written the pattern
    // moves there too, and the path's ends follow it.
    const ViewMapping map = ctx.mapping();
    PathState& ends = ctx.path();
    if (alignment) {
        // The path ends on its start column now; the next element starts there.
        ends.setCurrentPoint(map.toView(alignment->to));
        if (!saved.placement.applied) chain.restartChainAt(ends.currentPoint());
    }
    if (saved.placement.applied) {
        doc.moveAll(saved.placement.dx, saved.placement.dy);
        if (ends.currentPointSet())
            ends.setCurrentPoint(map.toView(shifted(map.toModel(ends.currentPoint()), saved.placement)));
        if (saved.placement.firstStart) ends.setStartPoint(map.toView(*saved.placement.firstStart));
        chain.restartChainAt(ends.currentPoint());
    }
    modes.selectTool();
    if (alignment) {
        // The pattern on the screen changed: the quilter is told what was done, in the
        // setting's units, where the placement put it.
        const PatternSettings& settings = doc.settings();
        const auto text = [&](Point model) {
            return coordinateText(settings.machineType, settings.grid,
                                  map.toView(shifted(model, saved.placement)), map.zoomX, map.zoomY);
        };
        const int message = alignment->kind == EndColumnAlignment::Kind::LineAppended
                                ? MessageString::LineAppendedToColumn
                                : MessageString::EndMovedToColumn;
        host.setPaneText(0, fillIn(host.loadString(message), {text(alignment->from), text(alignment->to)}));
    }

    const bool renamed = path != state().filePath || state().hasFile == 0;
    bindTo(path);
    if (renamed) host.addRecentFile(path);
    host.invalidate(true);
    return true;
}

} // namespace korva
