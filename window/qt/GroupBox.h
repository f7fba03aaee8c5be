// A group box drawn as on Windows: an etched frame whose top line runs
// through the middle of the caption, the caption 8 pixels from the left edge
// with its blanks, on the window's background. Lines fall on whole device
// pixels at any scale.
#pragma once

#include <QGroupBox>

namespace mergedemo {

class GroupBox : public QGroupBox {
    Q_OBJECT

public:
    GroupBox(const QString& title, QWidget* parent);

    // Where the caption is drawn, in the box's coordinates.
    QRect CaptionRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace mergedemo
