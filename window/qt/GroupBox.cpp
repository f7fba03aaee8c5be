#include "GroupBox.h"

#include <cmath>

#include <QPainter>

namespace mergedemo {

namespace {

constexpr int kCaptionLeft = 8;

} // namespace

GroupBox::GroupBox(const QString& title, QWidget* parent)
    : QGroupBox(title, parent)
{
}

QRect GroupBox::CaptionRect() const
{
    const QFontMetrics metrics(font());
    return {kCaptionLeft, 0, metrics.horizontalAdvance(title()), metrics.height()};
}

void GroupBox::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QRect caption = CaptionRect();

    // In device pixels, so that each line is one whole pixel wide and sits
    // on a pixel, also where the scale puts a logical pixel on 1.5 of them.
    const qreal scale = devicePixelRatioF();
    painter.save();
    painter.scale(1 / scale, 1 / scale);
    const int width = static_cast<int>(std::lround(this->width() * scale));
    const int height = static_cast<int>(std::lround(this->height() * scale));
    const int top = static_cast<int>(std::lround(caption.center().y() * scale));
    // A stroked rectangle covers its size plus the pen's pixel: the dark one
    // covers 0 to width - 2, the light one 1 to width - 1.
    const QRect dark(0, top, width - 2, height - top - 2);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(palette().color(QPalette::Dark), 0);
    painter.setPen(pen);
    painter.drawRect(dark);
    pen.setColor(palette().color(QPalette::Light));
    painter.setPen(pen);
    painter.drawRect(dark.translated(1, 1));
    painter.restore();

    painter.fillRect(caption, palette().color(QPalette::Window));
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, title());
}

} // namespace mergedemo
