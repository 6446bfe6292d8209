#pragma once
// The nine drawing tools as pointer modes, one class per family of tools that click and
// stretch their bands alike: the straight tools (Line, Step, CStep), the arc tools (Arc,
// SCurve, WCurve), Arch, and the line curves (SLine, WLine). They work on the tools
// feature's chain and commit through it; what differs between them is here.

#include "context/PointerMode.h"

namespace korva {

class ToolsFeature;

class DrawingTool : public PointerMode {
  public:
    DrawingTool(ToolsFeature& feature, ToolMode code) : tools(feature), code_(code) {}

    std::optional<ToolMode> code() const override { return code_; }
    void enter(std::optional<ToolMode> previous) override;
    void press(const PointerEvent& event) override;
    void move(const PointerEvent& event) override;
    void rightButton(const PointerEvent& event) override;
    bool takesTypedPoint() const override;
    bool keepsFeedbackOnRelease() const override { return true; }
    // The chain is the path's: the next tool goes on from it, so leaving keeps it.
    void cancel() override {}

    // A click at a snapped view point; false when the tool ignored it (a repeated point,
    // nothing to do in this state).
    virtual bool click(Point snapped) = 0;
    // The rubber band to a point on the grid; `repainted` when a paint has wiped the last one.
    virtual void band(Point position, bool repainted) = 0;
    // The tools of three points stretch a third one after the second click.
    virtual bool threePoints() const { return false; }
    // Steps draw dashed in the step colour, Lines solid in the line colour, the rest solid
    // in the arc colour.
    enum class Ink { Line, Step, Arc };
    virtual Ink ink() const { return Ink::Arc; }

  protected:
    ToolsFeature& tools;
    ToolMode code_;
};

class StraightTool final : public DrawingTool {
  public:
    using DrawingTool::DrawingTool;
    bool click(Point snapped) override;
    void band(Point position, bool repainted) override;
    Ink ink() const override { return code_ == ToolMode::Line ? Ink::Line : Ink::Step; }
};

class ArcTool final : public DrawingTool {
  public:
    using DrawingTool::DrawingTool;
    bool click(Point snapped) override;
    void band(Point position, bool repainted) override;
    bool threePoints() const override { return true; }
};

class ArchTool final : public DrawingTool {
  public:
    using DrawingTool::DrawingTool;
    bool click(Point snapped) override;
    void band(Point position, bool repainted) override;
    bool threePoints() const override { return true; }
};

class LineCurveTool final : public DrawingTool {
  public:
    using DrawingTool::DrawingTool;
    bool click(Point snapped) override;
    void band(Point position, bool repainted) override;
};

} // namespace korva
