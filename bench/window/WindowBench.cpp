// The actions end to end in the window, each with the memos it writes
// repainted, beside the cost of only setting those memos' texts: what is left
// between the two is the actions' own work (reading the fields, the core,
// the fields' new texts).
//
//   window_bench -median 9                 wall time, the median of 9 runs
//   window_bench -callgrind -iterations 64 instructions, under valgrind
// with QT_QPA_PLATFORM=offscreen, or under Xvfb.
#include <array>
#include <utility>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <QTest>

#include "window/qt/Platform.h"
#include "window/qt/MainWindow.h"

using namespace mergedemo;

class WindowBench : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void showWithCount99();
    void showWithCount99MemoOnly();
    void mergeOf99And99();
    void mergeOf99And99MemoOnly();
    void randomRun();
    void randomRunMemosOnly();

private:
    QPlainTextEdit* Memo(int k) const;
    QLineEdit* Edit(int k) const;
    void SetTexts(const QString& text1, const QString& text2, const QString& text3);
    void RepaintMemos();

    mergedemo::MainWindow* form_ = nullptr;
};

QPlainTextEdit* WindowBench::Memo(int k) const
{
    return form_->findChild<QPlainTextEdit*>(QStringLiteral("Memo%1").arg(k));
}

QLineEdit* WindowBench::Edit(int k) const
{
    return form_->findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(k));
}

void WindowBench::RepaintMemos()
{
    for (int k = 1; k <= 3; ++k)
        Memo(k)->repaint();
}

void WindowBench::initTestCase()
{
    StartApplication(*qApp);
    form_ = new mergedemo::MainWindow;
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
    // Both groups with 99 elements from 0,1 in steps of 0,1.
    const QString tenth = QStringLiteral("0") + QChar(form_->Separator()) + QStringLiteral("1");
    for (const auto& [k, text] : {std::pair{1, QStringLiteral("99")}, {2, tenth}, {3, tenth},
                                  {4, QStringLiteral("99")}, {5, tenth}, {6, tenth}})
        Edit(k)->setText(text);
    form_->Form().Button1Click(Control::Button1);
    form_->Form().Button2Click(Control::Button2);
    QCOMPARE(Memo(1)->toPlainText().count(QStringLiteral("   ")), 99);
}

void WindowBench::showWithCount99()
{
    QBENCHMARK {
        form_->Form().Button1Click(Control::Button1);
        Memo(1)->repaint();
    }
}

void WindowBench::showWithCount99MemoOnly()
{
    form_->Form().Button1Click(Control::Button1);
    const QString line = Memo(1)->toPlainText();
    QBENCHMARK {
        Memo(1)->setPlainText(line);
        Memo(1)->repaint();
    }
}

void WindowBench::mergeOf99And99()
{
    QBENCHMARK {
        form_->Form().Button3Click(Control::Button3);
        Memo(3)->repaint();
    }
    QCOMPARE(Memo(3)->toPlainText().count(QStringLiteral("   ")), 198);
}

void WindowBench::mergeOf99And99MemoOnly()
{
    form_->Form().Button3Click(Control::Button3);
    const QString line = Memo(3)->toPlainText();
    QBENCHMARK {
        Memo(3)->setPlainText(line);
        Memo(3)->repaint();
    }
}

void WindowBench::randomRun()
{
    // Each run draws anew from the clock, so sizes vary from run to run as
    // they do for the user.
    QBENCHMARK {
        form_->Form().Button4Click(Control::Button4);
        RepaintMemos();
    }
}

void WindowBench::randomRunMemosOnly()
{
    // The lines of 256 random runs, set in turn: the same sizes, on the
    // whole, as the random run's own draws.
    std::vector<std::array<QString, 3>> lines;
    for (int run = 0; run < 256; ++run) {
        form_->Form().Button4Click(Control::Button4);
        lines.push_back({Memo(1)->toPlainText(), Memo(2)->toPlainText(), Memo(3)->toPlainText()});
    }
    std::size_t next = 0;
    QBENCHMARK {
        const auto& texts = lines[next++ % lines.size()];
        for (int k = 1; k <= 3; ++k)
            Memo(k)->setPlainText(texts[k - 1]);
        RepaintMemos();
    }
}

QTEST_MAIN(WindowBench)
#include "WindowBench.moc"
