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

QWidget* Make(const ControlSpec& spec, QWidget* parent)
{
    switch (spec.kind) {
    case ControlKind::Label: return new QLabel(Text(spec.caption), parent);
    case ControlKind::Edit: return new QLineEdit(parent);
    case ControlKind::Button: return new QPushButton(Text(spec.caption), parent);
    case ControlKind::Memo: return new QPlainTextEdit(parent);
    case ControlKind::GroupBox: return new QGroupBox(Text(spec.caption), parent);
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
    const ControlSpec& window = SpecOf(Control::Form1);
    form.setWindowTitle(Text(window.caption));
    form.setFixedSize(window.rect.width, window.rect.height);
    std::array<QWidget*, static_cast<std::size_t>(Control::XPManifest1) + 1> widgets{};
    widgets[0] = &form;
    for (const ControlSpec& spec : Controls()) {
        if (spec.id == Control::Form1)
            continue;
        if (QWidget* widget = Make(spec, widgets[static_cast<std::size_t>(spec.parent)])) {
            widget->setGeometry(spec.rect.left, spec.rect.top, spec.rect.width, spec.rect.height);
            widgets[static_cast<std::size_t>(spec.id)] = widget;
        }
    }
    form.show();
    return app.exec();
}
