#pragma once
// The scroll area of a pattern window: it shows the view's backing image and passes mouse,
// keys and scrolling to the view logic.

#include <QAbstractScrollArea>
#include <QImage>

namespace korva {

class CMainFrame;
class CMyView;

// Shows the view's backing image; mouse and scrolling go to the view logic.
class PatternWidget : public QAbstractScrollArea {
    Q_OBJECT
public:
    PatternWidget(CMyView*& view, CMainFrame& frame, QWidget* parent);

    void setScrollSizes(int width, int height);
    QPoint scrollPosition() const;
    void scrollToPosition(int x, int y);
    const QImage& backingImage() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void updateRanges();

    CMyView*& view_;
    CMainFrame& frame_;
    QImage image_;
    int scrollWidth_ = 0;
    int scrollHeight_ = 0;
};

} // namespace korva
