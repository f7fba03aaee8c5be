// The reference for the program's start-up: a window with the same kinds and
// numbers of widgets at the same places and with the same captions, read from
// the program's own table of controls, and nothing else: Qt's default font,
// no translations, no icon, no handlers.
#include <array>

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QWidget>

#include "window/Controls.h"

using namespace mergedemo;

namespace {

QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QWidget* Make(const ControlRow& row, QWidget* parent)
{
    switch (row.kind) {
    case ControlKind::Label: return new QLabel(Text(row.caption), parent);
    case ControlKind::Edit: return new QLineEdit(parent);
    case ControlKind::Button: return new QPushButton(Text(row.caption), parent);
    case ControlKind::Memo: return new QPlainTextEdit(parent);
    case ControlKind::GroupBox: return new QGroupBox(Text(row.caption), parent);
    case ControlKind::Panel: {
        auto* panel = new QFrame(parent);
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        return panel;
    }
    case ControlKind::StatusBar: return new QStatusBar(parent);
    case ControlKind::Form:
    case ControlKind::Manifest: break;
    }
    return nullptr;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget form;
    const ControlRow& window = RowOf(Control::Form1);
    form.setWindowTitle(Text(window.caption));
    form.setFixedSize(window.rect.width, window.rect.height);
    std::array<QWidget*, static_cast<std::size_t>(Control::XPManifest1) + 1> widgets{};
    widgets[0] = &form;
    for (const ControlRow& row : Controls()) {
        if (row.id == Control::Form1)
            continue;
        if (QWidget* widget = Make(row, widgets[static_cast<std::size_t>(row.parent)])) {
            widget->setGeometry(row.rect.left, row.rect.top, row.rect.width, row.rect.height);
            widgets[static_cast<std::size_t>(row.id)] = widget;
        }
    }
    form.show();
    return app.exec();
}
