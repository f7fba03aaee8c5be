// The window on Qt: builds Form1's controls from the table, shows them as Qt
// widgets and routes their events to TForm1's handlers.
#pragma once

#include <array>
#include <string>

#include <QWidget>

#include "window/FormView.h"
#include "window/Unit1.h"

class QLineEdit;
class QPlainTextEdit;

namespace mergedemo {

class MainWindow : public QWidget, private FormView {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);

    TForm1& Form() { return form_; }
    // The widget of a control of the table (nullptr for XPManifest1).
    QWidget* Widget(Control control) const;

protected:
    // Turns key presses and input-method text in the six fields into calls of
    // their key filters, and a click on Label7 into Label7Click.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::string FieldText(Control field) const override;
    void SetFieldText(Control field, std::string_view text) override;
    void SetMemoLine(Control memo, std::string_view line) override;
    void ClearMemo(Control memo) override;
    void ShowMessage(std::string_view text, std::string_view caption) override;
    void OpenAddress(std::string_view address) override;
    char DecimalSeparator() const override;
    std::uint32_t ClockSeed() override;

    // The control whose widget is watched, or Form1 for none of the table's.
    Control ControlOf(const QObject* watched) const;
    QLineEdit* Field(Control field) const;
    QPlainTextEdit* Memo(Control memo) const;
    // The characters of codes that field's filter lets through; returns
    // whether any was dropped or changed.
    bool FilterChars(Control field, const std::string& codes, QString& kept);

    std::array<QWidget*, static_cast<std::size_t>(Control::XPManifest1) + 1> widgets_{};
    TForm1 form_;
};

} // namespace mergedemo
