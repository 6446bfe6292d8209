#pragma once
// Open, Save and Save As of a pattern window, and the load of a window the framework opened
// on a file. Which reader or writer handles a file is the format table's decision; this
// feature decides what the window does around it: asking before a pattern is discarded,
// binding the window to its file, placing the loaded pattern and keeping bar, scroll and
// title in step. The file the pattern is bound to is the document's.

#include "context/Roles.h"
#include "context/ViewContext.h"
#include "model/FileIdentity.h"
#include "resources/CommandId.h"

#include <optional>
#include <string>

namespace korva {

class FilesFeature {
  public:
    FilesFeature(ViewContext& context, FileSettingsRole& fileSettingsRole, ChainRole& chainRole,
                 ModeRole& modeRole)
        : ctx(context), fileSettings(fileSettingsRole), chain(chainRole), modes(modeRole) {}
    FilesFeature(const FilesFeature&) = delete;
    FilesFeature& operator=(const FilesFeature&) = delete;

    const FileIdentity& state() const { return ctx.document().file(); }

    // Open, Save and Save As with their update handlers.
    bool onCommand(CommandId id);
    std::optional<ViewCommandState> commandState(CommandId id) const;

    // The machine and grid questions come first; the file is read in their answers, and
    // they become the pattern's only with the pattern the read brought.
    void onFileOpen();
    // False when the save was cancelled or failed: whatever was about to discard the
    // pattern must stop.
    bool onFileSave();
    bool onFileSaveAs();
    // The reading at the end of the initial update for a window opened on a file.
    void loadPatternFile();
    // Before the pattern is discarded (Open, closing the window or the program): asks when
    // it is modified. False when the user cancelled or the save failed.
    bool saveModified();

  private:
    // Reads `path` and, when its reader accepted it, makes it this window's pattern and file;
    // otherwise shows why and leaves the window as it was. The file is read in `settings`.
    // Open puts the pattern's minimum corner at the origin, a window opened on a file places
    // it by machine type.
    bool loadFromPath(const std::string& path, const PatternSettings& settings, bool placeByMachineType);
    // Writes the pattern to `path` with the writer of its extension; false when nothing
    // was saved (and then the pattern and the window's file are as they were).
    bool saveToPath(const std::string& path);
    void bindTo(const std::string& path);

    ViewContext& ctx;
    FileSettingsRole& fileSettings;
    ChainRole& chain;
    ModeRole& modes;
};

} // namespace korva
