/*
 * Cancels the painter's scale so that one unit is one device pixel, then draws the four bevel
 * edges itself.
 */
#include "Panel.h"

#include <cmath>

#include <QPainter>

namespace mergedemo {

Panel::Panel(QWidget* parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
}

void Panel::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const qreal scale = devicePixelRatioF();
    painter.scale(1 / scale, 1 / scale);
    const int right = static_cast<int>(std::lround(width() * scale)) - 1;
    const int bottom = static_cast<int>(std::lround(height() * scale)) - 1;
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(palette().color(QPalette::Light), 0));
    // For 100 logical pixels at scale 1.5, right is 149 and this line ends at 148, leaving the top
    // right corner to the dark edge.
    painter.drawLine(0, 0, right - 1, 0);
    painter.drawLine(0, 0, 0, bottom - 1);
    painter.setPen(QPen(palette().color(QPalette::Dark), 0));
    painter.drawLine(0, bottom, right, bottom);
    painter.drawLine(right, 0, right, bottom);
}

} // namespace mergedemo
