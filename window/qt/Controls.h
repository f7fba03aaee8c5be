// The Qt widget for each kind of control of the table, and the two that Qt
// has no drawing of its own for: the group box with its caption on the frame
// line and the panel with its bevel.
#pragma once

#include <QFont>
#include <QFrame>
#include <QGroupBox>

namespace mergedemo {

struct ControlRow;

// The widget for row inside parent, set up as its kind and role want, at its
// place, named after it; nullptr for the rows that are no widget (Form1,
// XPManifest1).
QWidget* MakeControl(const ControlRow& row, QWidget* parent);

// MS Sans Serif of 11 pixels where the system has it, else a sans serif of
// about its width that has Cyrillic.
QFont WindowFont();

// A group box drawn as on Windows: an etched frame whose top line runs
// through the middle of the caption, the caption 8 pixels from the left edge
// with its blanks, on the window's background. Lines fall on whole device
// pixels at any scale.
class GroupBox : public QGroupBox {
    Q_OBJECT

public:
    GroupBox(const QString& title, QWidget* parent);

    // Where the caption is drawn, in the box's coordinates.
    QRect CaptionRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A panel with a raised bevel of 1 pixel: light on the top and left edge,
// dark on the bottom and right, on whole device pixels at any scale.
class Panel : public QFrame {
    Q_OBJECT

public:
    explicit Panel(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace mergedemo
