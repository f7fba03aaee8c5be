// A panel with a raised bevel of 1 pixel: light on the top and left edge,
// dark on the bottom and right. The bevel's lines fall on whole device pixels
// at any scale.
#pragma once

#include <QFrame>

namespace mergedemo {

class Panel : public QFrame {
    Q_OBJECT

public:
    explicit Panel(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace mergedemo
