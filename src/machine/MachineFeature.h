#pragma once
// The machine and grid setting of a pattern window: the shared publish bar (machine, grid
// system, output format and precision, grid precision), the first paint taking the bar's
// setting or showing a file's, the grid and snap switches, and snapping itself. The setting
// that files carry lives in the document; this feature keeps what only the window needs.

#include "context/Roles.h"
#include "context/ViewContext.h"
#include "machine/PublishBarState.h"
#include "resources/CommandId.h"

#include <optional>

namespace korva {

struct MachineState {
    // The publish bar is applied at the first paint.
    bool settingsPending = true;
    // The setting, needle rows and precision came from a file read into this window: the
    // first paint then keeps them and shows them on the bar instead of taking the bar's.
    bool settingsFromFile = false;
    std::int32_t outputFormat = 0; // 0: the pattern file, the only format
    bool showGrid = true;
    bool snapToGrid = true;         // only in effect while the grid is shown
    std::int32_t gridPrecision = 7; // index of "1/1" ... "1/16": sub-divisions of an inch - 1
};

class MachineFeature final : public GridRole {
  public:
    MachineFeature(ViewContext& context, MachineFamily family, ImageRole& image);
    MachineFeature(const MachineFeature&) = delete;
    MachineFeature& operator=(const MachineFeature&) = delete;

    const MachineState& state() const { return machine; }
    MachineFamily family() const { return familyServed; }

    // Commands ShowGrid and SnapToGrid with their update handlers.
    bool onCommand(CommandId id);
    std::optional<ViewCommandState> commandState(CommandId id) const;

    // The paint calls this first: applies the bar once, at the first paint.
    void applyPendingSettings();
    // Puts the window into the setting the publish bar shows (or, for a window whose setting
    // came from a file, shows that setting on the bar), installs its scroll size, grid step
    // and needle-row defaults, scrolls to the origin and takes the focus.
    void applyBarSettings();

    // The shell calls these on the active window after a user change on the bar.
    void applyMachineType();
    void applyGridSystem();
    void applyOutputFormat();
    void applyOutputPrecision();
    void applyGridPrecision();
    // What the shared bar must show while this window is active.
    PublishBarState publishBarState() const;
    // Shows publishBarState() on the bar; setting selections runs no handler.
    void showSettingsOnBar();

    // The machine and grid questions of the Open command: the pattern's settings with the
    // answers in place, for the file read next (whose header may still override them). The
    // document keeps its own until a read succeeds. Nothing when the user closed the dialog
    // without OK: the Open is abandoned and the window repainted.
    std::optional<PatternSettings> askPatternParameters();
    // A file brought its setting: it stays at the first paint, the bar shows it, and the
    // scroll size follows it.
    void takeFileSettings();

    // Moves a point in view coordinates to the grid when snapping is in effect.
    void snapPoint(Point& point) const override;
    bool gridShown() const override { return machine.showGrid; }
    bool snapping() const override { return machine.showGrid && machine.snapToGrid; }
    void showGrid(bool shown) override { machine.showGrid = shown; }
    void setGridShown(bool shown) { machine.showGrid = shown; }
    void setSnapToGrid(bool snap) { machine.snapToGrid = snap; }

  private:
    // Machine type and grid system with what follows from them: scroll size, main grid step
    // and, unless told to keep them, the needle-row distances.
    void installSetting(int type, GridSystem grid, bool resetRowDistances);
    // After a setting change: back to the origin, repainted, rulers told.
    void showSettingChange();
    const PatternSettings& settings() const { return ctx.document().settings(); }

    ViewContext& ctx;
    ImageRole& imageRole;
    MachineFamily familyServed;
    MachineState machine;
};

} // namespace korva
