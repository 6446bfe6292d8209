#pragma once
// One ruler of a pattern window: along the top (horizontal) or down the left side (vertical).
// It shows the work area of the view's coordinate setting in inches or millimetre-based
// units, follows the view's scroll position and zoom, and marks the mouse with a one-pixel
// inverted line. The scale comes from view/RulerTicks; this widget only paints it.
//
// Like the pattern window, the ruler draws into a backing image of its own and shows it on
// its paint, so the marker drawn between two paints stays until the next redraw, and
// inverting the same line again restores the pixels exactly. A redraw forgets the marker.
//
// It never takes the keyboard focus: the pattern view keeps it.

#include "platform/ViewHost.h"

#include <QFont>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <cstdint>

namespace korva {

class CRulerView : public QWidget {
    Q_OBJECT
public:
    static constexpr std::int32_t Vertical = 0;
    static constexpr std::int32_t Horizontal = 1;

    explicit CRulerView(QWidget* parent = nullptr);

    // What the view last told the ruler; the marker is where it was last drawn (the
    // horizontal ruler uses x, the vertical y).
    std::int32_t orientation = Horizontal;
    std::int32_t scrollX = 0;
    std::int32_t scrollY = 0;
    std::int32_t markerX = 0;
    std::int32_t markerY = 0;
    std::int32_t workWidth = 0;
    std::int32_t workHeight = 0;
    float zoom = 1.0f;
    bool gridEnglish = false;
    std::int32_t machineType = 0;

    bool horizontal() const { return orientation == Horizontal; }

    // Stores what the view passes, then moves the marker (mouse moves), draws at once (this
    // ruler's scroll, zoom, setting) or leaves the drawing to the next paint (the other
    // ruler's scroll).
    void updateRuler(const RulerUpdate& change);

    // The pane that gets the keyboard focus should the ruler receive it.
    void setFocusPane(QWidget* pane) { focusPane_ = pane; }

    // The picture the ruler shows, as drawn so far (tests read it).
    const QImage& backingImage() const { return image_; }

    // The label fonts: a serif face metric-compatible with the classic Windows serif, at a
    // cell height (ascent plus descent) of 12 pixels on the horizontal ruler and 10 on the
    // vertical one, where the labels read upwards.
    static QFont labelFont(bool horizontal);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void ensureImage();
    void drawRuler();
    // Inverts the one-pixel column (horizontal ruler) or row (vertical) at `at`.
    void invertLine(std::int32_t at);

    QImage image_;
    bool dirty_ = true;
    QPointer<QWidget> focusPane_;
};

} // namespace korva
