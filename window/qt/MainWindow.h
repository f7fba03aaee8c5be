// The window on Qt: builds Form1's controls from the table as Qt widgets,
// routes their events to TForm1's handlers and stands in for the system calls
// the handlers need.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include <QWidget>

#include "window/FormView.h"
#include "window/Unit1.h"

class QLineEdit;
class QPlainTextEdit;

namespace mergedemo {

class ControlEvents;

class MainWindow : public QWidget, private FormView {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);

    TForm1& Form() { return form_; }
    // The widget of a control of the table (nullptr for Form1's manifest).
    QWidget* Widget(Control control) const;
    // The decimal separator in force: the system locale's, read at start and
    // again when the application is told that the locale changed.
    char Separator() const { return separator_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    std::string FieldText(Control field) const override;
    void SetFieldText(Control field, std::string_view text) override;
    void SetMemoLine(Control memo, std::string_view line) override;
    void ClearMemo(Control memo) override;
    void ShowMessage(std::string_view text, std::string_view caption) override;
    void ShowErrorBox(std::string_view text, std::string_view caption) override;
    void OpenAddress(std::string_view address) override;
    char DecimalSeparator() const override { return separator_; }
    std::uint32_t ClockSeed() override;
    std::string ProgramFile() const override;

    // The steps of building the window.
    void SetUpWindow();
    void CreateControls();
    void NameForScreenReaders();
    void SetTabOrder();
    void RouteEvents();
    // The system's regional settings changed: the separator is read again.
    void OnLocaleChange();

    QLineEdit* Field(Control field) const;
    QPlainTextEdit* Memo(Control memo) const;

    std::array<QWidget*, kControlCount> widgets_{};
    TForm1 form_;
    ControlEvents* events_ = nullptr;
    char separator_ = '.';
};

} // namespace mergedemo
