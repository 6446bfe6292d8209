#include "platform/GuiApplication.h"
#include "platform/qt/QtDeviceContext.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

using namespace korva;

namespace {
QImage canvas() {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(QColor(230, 230, 230));
    return image;
}
} // namespace

// The small discs that mark vertices take a quicker path; it must give QPainter's pixels.
TEST(QtDeviceContextMarkers, SmallDiscMatchesThePainterEllipse) {
    QImage fast = canvas();
    {
        QtDeviceContext dc(fast);
        dc.selectPen(Pen{PenStyle::Solid, 1, 0x000000});
        dc.selectBrush(Brush{false, 0x0000FF});
        dc.ellipse(Rect{5, 6, 9, 10});
    }
    QImage reference = canvas();
    {
        QPainter p(&reference);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(QColor(0, 0, 0), 0));
        p.setBrush(QColor(255, 0, 0));
        p.drawEllipse(QRectF(5, 6, 3, 3));
    }
    EXPECT_EQ(fast, reference);
}

// A window context opened while another context on the same image is alive (markers during
// a paint) still draws, also after the first one used its painter for text.
TEST(QtDeviceContextMarkers, TwoContextsOnOneImageBothDraw) {
    qt_test::ensureGuiApplication();
    QImage image = canvas();
    QtDeviceContext paint(image);
    paint.setTextColour(0x000000);
    paint.textOut(0, 0, "x");
    paint.selectPen(Pen{PenStyle::Solid, 3, 0x000000});
    paint.moveTo(0, 15);
    paint.lineTo(15, 15);
    QtDeviceContext window(image);
    window.selectPen(Pen{PenStyle::Solid, 3, 0x0000FF});
    window.moveTo(0, 12);
    window.lineTo(15, 12);
    EXPECT_EQ(image.pixelColor(8, 12), QColor(255, 0, 0));
}
