// The shared scenarios' driver for the Qt window: keys through Qt Test into
// the focused widget, clicks with the mouse, message boxes read and closed
// from a timer inside their own modal loop, the link's address caught by a
// URL handler of Qt's.
#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

#include "ModalBoxes.h"
#include "Scenario.h"

namespace mergedemo {

class MainWindow;

class QtDriver : public QObject, public scenario::Driver {
    Q_OBJECT

public:
    explicit QtDriver(MainWindow& form);
    ~QtDriver() override;

    void SetText(Control field, std::string_view text) override;
    void SelectAll(Control field) override;
    void Focus(Control control) override;
    void Type(std::string_view text) override;
    void Press(const scenario::Chord& chord) override;
    void Paste(Control field) override;
    void Click(Control control) override;
    void SetClipboard(std::string_view text) override;

    std::string Text(Control control) override;
    std::string Selected(Control field) override;
    std::optional<Control> Focused() override;
    std::string Clipboard() override;
    bool OneLine(Control memo) override;
    std::vector<scenario::Box> TakeBoxes() override;
    std::vector<std::string> TakeOpened() override;
    std::string Placeholder(std::string_view name) override;

public slots:
    void Open(const QUrl& url);

private:
    template <class T>
    T* As(Control control) const;
    void WithBoxes(const std::function<void()>& action);

    MainWindow& form_;
    QList<Box> boxes_;
    QList<QUrl> opened_;
};

} // namespace mergedemo
