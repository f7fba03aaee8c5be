// The program's one window, Form1: two groups of parameters that each show a
// progression, the merge of both, the random run, the clear button and the
// link. It owns the three arrays, all zero at start.
#pragma once

#include <string>

#include <QWidget>

#include "logic/Arrays.h"

struct RandomGroup;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    // The buttons' clicks; the random run calls the other three directly, so
    // an error in one of them ends the random run as well.
    void Button1Click(QObject* sender); // show the first array
    void Button2Click(QObject* sender); // show the second array
    void Button3Click(QObject* sender); // merge both into Memo3
    void Button4Click(QObject* sender); // random run
    void Button5Click(QObject* sender); // clear fields and results
    void Label7Click(QObject* sender);  // open the link

    // The key filters: key is the 8-bit code of a typed character; set to 0,
    // the field never receives it.
    void Edit1KeyPress(QObject* sender, unsigned char& key);
    void Edit2KeyPress(QObject* sender, unsigned char& key);
    void Edit3KeyPress(QObject* sender, unsigned char& key);
    void Edit4KeyPress(QObject* sender, unsigned char& key);
    void Edit5KeyPress(QObject* sender, unsigned char& key);
    void Edit6KeyPress(QObject* sender, unsigned char& key);

protected:
    // Turns key presses and input-method text in the six fields into calls of
    // their key filters, and a click on Label7 into Label7Click.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using KeyPressHandler = void (TForm1::*)(QObject*, unsigned char&);

    void ShowGroup(InputArray& array, QLineEdit* count, QLineEdit* first, QLineEdit* step,
                   QPlainTextEdit* memo);
    void FillGroup(InputArray& array, const RandomGroup& draws, QLineEdit* count, QLineEdit* first,
                   QLineEdit* step);
    KeyPressHandler KeyPressOf(QObject* field) const;
    // The characters of codes that field's filter lets through; returns
    // whether any was dropped or changed.
    bool FilterChars(QObject* field, const std::string& codes, QString& kept);

    QLabel* Label7;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QPushButton* Button1;
    QPlainTextEdit* Memo1;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QLineEdit* Edit6;
    QPushButton* Button2;
    QPlainTextEdit* Memo2;
    QPushButton* Button3;
    QPlainTextEdit* Memo3;

    InputArray FirstArray;
    InputArray SecondArray;
    ::MergedArray MergedArray;
};
