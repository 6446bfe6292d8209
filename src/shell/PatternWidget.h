#pragma once
// The scroll area of a pattern window: it shows the view's backing image and passes mouse,
// keys and scrolling to the view logic.

#include "platform/DeviceContext.h"

#include <QAbstractScrollArea>
#include <QImage>

#include <memory>

namespace korva {

class CMainFrame;
class CMyView;

// Shows the view's backing image; mouse and scrolling go to the view logic.
class PatternWidget : public QAbstractScrollArea {
    Q_OBJECT
public:
    // Made after its view, which outlives it (the child frame deletes the widget first).
    PatternWidget(CMyView& view, CMainFrame& frame, QWidget* parent);

    void setScrollSizes(int width, int height);
    QPoint scrollPosition() const;
    void scrollToPosition(int x, int y);
    const QImage& backingImage() const { return image_; }

    // The next paint draws the pattern anew; until then the backing image is shown as it is,
    // so drawings made between two paints (rubber bands, markers) stay on the window.
    void invalidatePattern();
    // A device context on the backing image, prepared for the view.
    std::unique_ptr<DeviceContext> windowDC();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void updateRanges();

    CMyView& view_;
    CMainFrame& frame_;
    void ensureImage();

    QImage image_;
    bool dirty_ = true;
    int scrollWidth_ = 0;
    int scrollHeight_ = 0;
};

} // namespace korva
