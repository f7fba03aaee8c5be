#include "window/qt/Controls.h"

#include <cmath>
#include <limits>

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>

#include "window/qt/Platform.h"
#include "window/Controls.h"

using namespace Qt::StringLiterals;

namespace mergedemo {

namespace {

constexpr int kCaptionLeft = 8;

QLabel* MakeLabel(const ControlRow& row, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setText(Text(row.caption));
    if (row.role == Role::Link) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::blue);
        label->setPalette(palette);
        label->setCursor(Qt::PointingHandCursor);
    }
    return label;
}

QLineEdit* MakeEdit(const ControlRow& row, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(std::numeric_limits<int>::max()); // no limit of its own
    edit->setText(Text(row.caption));
    return edit;
}

QPushButton* MakeButton(const ControlRow& row, QWidget* parent)
{
    auto* button = new QPushButton(Text(row.caption), parent);
    // Outside a dialog only an auto-default button takes Enter; so Enter
    // clicks the focused button, as Space does.
    button->setAutoDefault(true);
    return button;
}

// One line that is never wrapped and scrolls sideways; read-only, yet the
// line can be selected and copied with mouse and keyboard.
QPlainTextEdit* MakeMemo(QWidget* parent)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setReadOnly(true);
    memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    memo->setUndoRedoEnabled(false);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setTabChangesFocus(true);
    return memo;
}

QStatusBar* MakeStatusBar(QWidget* parent)
{
    auto* bar = new QStatusBar(parent);
    bar->setSizeGripEnabled(true);
    return bar;
}

QWidget* MakeWidget(const ControlRow& row, QWidget* parent)
{
    switch (row.kind) {
    case ControlKind::Label: return MakeLabel(row, parent);
    case ControlKind::Edit: return MakeEdit(row, parent);
    case ControlKind::Button: return MakeButton(row, parent);
    case ControlKind::Memo: return MakeMemo(parent);
    case ControlKind::GroupBox: return new GroupBox(Text(row.caption), parent);
    case ControlKind::Panel: return new Panel(parent);
    case ControlKind::StatusBar: return MakeStatusBar(parent);
    case ControlKind::Form:
    case ControlKind::Manifest:
        // The request for the system's visual style has nothing to do here:
        // Qt draws every control in the platform's own style.
        break;
    }
    return nullptr;
}

} // namespace

QWidget* MakeControl(const ControlRow& row, QWidget* parent)
{
    QWidget* control = MakeWidget(row, parent);
    if (control == nullptr)
        return nullptr;
    control->setObjectName(Text(row.name));
    control->setGeometry(row.rect.left, row.rect.top, row.rect.width, row.rect.height);
    // The fields, buttons and memos take the focus, by Tab too; the frames
    // around them keep their place in the tab order without taking it.
    const bool container = IsContainer(row);
    control->setFocusPolicy(row.tab >= 0 && !container ? Qt::StrongFocus : Qt::NoFocus);
    return control;
}

QFont WindowFont()
{
    QFont font;
    font.setFamilies({Text(kFontFace), u"Liberation Sans"_s});
    font.setPixelSize(-kFontHeight);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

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
    painter.drawLine(0, 0, right - 1, 0);
    painter.drawLine(0, 0, 0, bottom - 1);
    painter.setPen(QPen(palette().color(QPalette::Dark), 0));
    painter.drawLine(0, bottom, right, bottom);
    painter.drawLine(right, 0, right, bottom);
}

} // namespace mergedemo
