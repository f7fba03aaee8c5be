// The Qt window end to end: the shared scenarios of every window, then what
// is Qt's own: its widgets against the table, the window, the captions'
// room, the names for screen readers, Qt's translations, input methods, the
// memos' copying, the error display reached from inside the random run, the
// link's whole area and look, the drawing of the group boxes and panels, and
// pictures of the window.
//
// ctest runs it under a comma locale, a point locale and at a scale factor of
// 1.5 (LC_ALL, QT_SCALE_FACTOR); FORM_PICTURE names the pictures of each run.
#include <cmath>
#include <memory>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QUrl>

#include "window/qt/Controls.h"
#include "window/qt/MainWindow.h"
#include "ModalBoxes.h"
#include "window/qt/Platform.h"
#include "QtDriver.h"
#include "Scenario.h"
#include "window/Controls.h"

using namespace Qt::StringLiterals;
using namespace mergedemo;

namespace {

QList<Box> Click(QWidget* control)
{
    return CloseBoxes([control] { QTest::mouseClick(control, Qt::LeftButton); });
}

// The separator that the locale of the test run must give, and whether Qt's
// own texts are then Russian.
struct LocaleRun {
    QByteArray lcAll;
    char separator;
    bool russian;
};
const LocaleRun kLocaleRuns[] = {
    {"ru_RU.UTF-8", ',', true},
    {"en_US.UTF-8", '.', false},
};

// The Qt class that shows each kind of control.
const char* ClassOf(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Label: return "QLabel";
    case ControlKind::Edit: return "QLineEdit";
    case ControlKind::Button: return "QPushButton";
    case ControlKind::Memo: return "QPlainTextEdit";
    case ControlKind::GroupBox: return "mergedemo::GroupBox";
    case ControlKind::Panel: return "mergedemo::Panel";
    case ControlKind::StatusBar: return "QStatusBar";
    case ControlKind::Form:
    case ControlKind::Manifest: break;
    }
    return nullptr;
}

// The table's rows that Qt shows as widgets: all but Form1 and XPManifest1.
QList<const ControlRow*> Widgets()
{
    QList<const ControlRow*> rows;
    for (const ControlRow& row : Controls()) {
        if (ClassOf(row.kind) != nullptr)
            rows.append(&row);
    }
    return rows;
}

QString Name(const ControlRow& row)
{
    return QString::fromLatin1(row.name.data(), qsizetype(row.name.size()));
}

QString CaptionOf(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(control))
        return group->title();
    if (const auto* button = qobject_cast<const QPushButton*>(control))
        return button->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(control))
        return memo->toPlainText();
    if (const auto* bar = qobject_cast<const QStatusBar*>(control))
        return bar->currentMessage();
    return {};
}

class UrlRecorder : public QObject {
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void record(const QUrl& url) { urls.append(url); }
};

} // namespace

class TestForm : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void scenarios_data();
    void scenarios();

    void controls_data();
    void controls();
    void window();
    void captionsFit_data();
    void captionsFit();
    void accessibleNames();
    void toolkitTranslations();
    void decimalSeparatorOfTheLocale();
    void writingTheSameTextKeepsTheFieldsUndo();
    void inputMethod_data();
    void inputMethod();
    void memoLineCanBeSelectedAndCopied();
    void randomRunStopsAtTheFirstError();
    void link_data();
    void link();
    void linkLooksLikeALink();

    void groupBoxCaptionOnTheFrame();
    void panelBevelIsOneDevicePixel();
    void pictures();

private:
    template <class T>
    T* Find(const char* name) const
    {
        T* control = form->findChild<T*>(QString::fromLatin1(name));
        if (control == nullptr)
            qFatal("no control %s", name);
        return control;
    }
    QLineEdit* Edit(int n) const { return Find<QLineEdit>(qPrintable(u"Edit%1"_s.arg(n))); }
    QPlainTextEdit* Memo(int n) const { return Find<QPlainTextEdit>(qPrintable(u"Memo%1"_s.arg(n))); }
    QPushButton* Button(int n) const { return Find<QPushButton>(qPrintable(u"Button%1"_s.arg(n))); }
    void SetGroup(int group, const QString& count, const QString& first, const QString& step) const;
    QList<QWidget*> TabChain() const;
    int TabPosition(const QWidget* control) const;

    // A number text with "," standing for the separator in force.
    QString L(QString text) const { return text.replace(u',', QChar::fromLatin1(locale.separator)); }

    LocaleRun locale{};
    std::unique_ptr<MainWindow> form;
};

void TestForm::initTestCase()
{
    StartApplication(*qApp);
    const QByteArray lcAll = qgetenv("LC_ALL");
    const auto* run = std::find_if(std::begin(kLocaleRuns), std::end(kLocaleRuns),
                                   [&](const LocaleRun& r) { return r.lcAll == lcAll; });
    QVERIFY2(run != std::end(kLocaleRuns), "run with LC_ALL=ru_RU.UTF-8 or LC_ALL=en_US.UTF-8, as ctest does");
    locale = *run;
}

void TestForm::init()
{
    QApplication::clipboard()->clear();
    form = std::make_unique<MainWindow>();
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

void TestForm::cleanup()
{
    form.reset();
}

void TestForm::SetGroup(int group, const QString& count, const QString& first, const QString& step) const
{
    const GroupControls controls = GroupOf(group == 1 ? Control::GroupBox1 : Control::GroupBox2);
    static_cast<QLineEdit*>(form->Widget(controls.count))->setText(count);
    static_cast<QLineEdit*>(form->Widget(controls.first))->setText(first);
    static_cast<QLineEdit*>(form->Widget(controls.step))->setText(step);
}

QList<QWidget*> TestForm::TabChain() const
{
    QList<QWidget*> chain;
    for (QWidget* w = form->nextInFocusChain(); w != form.get(); w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(form.get()) && w->isEnabled())
            chain.append(w);
    }
    return chain;
}

int TestForm::TabPosition(const QWidget* control) const
{
    const QList<QWidget*> chain = TabChain();
    for (qsizetype i = 0; i < chain.size(); ++i) {
        if (chain[i] == control || control->isAncestorOf(chain[i]))
            return int(i);
    }
    return -1;
}

void TestForm::scenarios_data()
{
    QTest::addColumn<int>("index");
    const std::vector<scenario::Scenario>& all = scenario::WindowScenarios();
    for (std::size_t i = 0; i < all.size(); ++i)
        QTest::newRow(all[i].name.c_str()) << int(i);
}

void TestForm::scenarios()
{
    QFETCH(int, index);
    QtDriver driver(*form);
    const scenario::Scenario& played = scenario::WindowScenarios()[std::size_t(index)];
    if (!scenario::PlaysIn(played, "qt"))
        QSKIP("a scenario of the other windows");
    if (const std::optional<std::string> failure = scenario::Run(played, driver))
        QFAIL(qPrintable(u"window.scenario, \"%1\", %2"_s.arg(QString::fromStdString(played.name),
                                                               QString::fromStdString(*failure))));
}

void TestForm::controls_data()
{
    QTest::addColumn<int>("row");
    for (const ControlRow* row : Widgets())
        QTest::newRow(row->name.data()) << int(row->id);
}

void TestForm::controls()
{
    QFETCH(int, row);
    const ControlRow& expected = RowOf(Control(row));
    const QWidget* control = Find<QWidget>(expected.name.data());

    QCOMPARE(control->metaObject()->className(), ClassOf(expected.kind));
    QCOMPARE(control->parentWidget()->objectName(), Name(RowOf(expected.parent)));
    const Rect& rect = expected.rect;
    QCOMPARE(control->geometry(), QRect(rect.left, rect.top, rect.width, rect.height));
    QCOMPARE(CaptionOf(control), QString::fromUtf8(expected.caption.data(), qsizetype(expected.caption.size())));
    QVERIFY(control->isVisible());

    if (expected.tab < 0) {
        QCOMPARE(control->focusPolicy(), Qt::NoFocus);
        return;
    }
    // Among its parent's controls, those with a lower tab index come first in
    // the window's tab order and those with a higher one after it.
    const int position = TabPosition(control);
    QVERIFY(position >= 0);
    for (const ControlRow* sibling : Widgets()) {
        if (sibling->tab < 0 || sibling == &expected || sibling->parent != expected.parent)
            continue;
        const int siblingPosition = TabPosition(Find<QWidget>(sibling->name.data()));
        QVERIFY2((siblingPosition < position) == (sibling->tab < expected.tab),
                 qPrintable(Name(*sibling) + u" against "_s + Name(expected)));
    }
}

void TestForm::window()
{
    QCOMPARE(form->objectName(), u"Form1"_s);
    QCOMPARE(form->windowTitle(), u"Сортировка слиянием"_s);
    QCOMPARE(form->size(), QSize(461, 498));
    QCOMPARE(form->frameGeometry().topLeft(), QPoint(262, 97));

    // Dragging the frame cannot change the size; a window manager is told the
    // same (the smoke test on a real X server checks the hints).
    form->resize(600, 600);
    QCOMPARE(form->size(), QSize(461, 498));

    const QList<QSize> sizes = form->windowIcon().availableSizes();
    for (const int size : {16, 20, 24, 32, 40, 48, 64, 128, 256})
        QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(u"no icon image of %1"_s.arg(size)));
}

void TestForm::captionsFit_data()
{
    QTest::addColumn<QString>("name");
    for (const ControlRow* row : Widgets()) {
        if (!row->caption.empty() && (row->kind == ControlKind::Label || row->kind == ControlKind::Button))
            QTest::newRow(row->name.data()) << Name(*row);
    }
}

void TestForm::captionsFit()
{
    QFETCH(QString, name);
    const QWidget* control = Find<QWidget>(qPrintable(name));
    const QString caption = CaptionOf(control);
    const QFontMetrics metrics(control->font());
    QRect room = control->contentsRect();
    if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    }
    const int width = metrics.horizontalAdvance(caption);
    QVERIFY2(width <= room.width(), qPrintable(u"%1 needs %2 pixels of %3 in %4"_s.arg(caption)
                                                   .arg(width)
                                                   .arg(room.width())
                                                   .arg(control->font().family())));
    QVERIFY2(metrics.height() <= room.height(),
             qPrintable(u"%1 needs %2 pixels of height, has %3"_s.arg(caption).arg(metrics.height()).arg(room.height())));
}

void TestForm::accessibleNames()
{
    // The names and descriptions of the shared form, for every widget.
    for (const ControlRow* row : Widgets()) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(form->Widget(row->id));
        QVERIFY(accessible != nullptr);
        QCOMPARE(accessible->text(QAccessible::Name), Text(AccessibleName(row->id)));
        QCOMPARE(accessible->text(QAccessible::Description), Text(AccessibleDescription(row->id)));
    }
}

void TestForm::decimalSeparatorOfTheLocale()
{
    QCOMPARE(form->Separator(), locale.separator);
    // A locale change that the system announces is read again.
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(qApp, &change);
    QCOMPARE(form->Separator(), LocaleSeparator());
}

void TestForm::writingTheSameTextKeepsTheFieldsUndo()
{
    // The clear button writes the empty text into a field that holds none:
    // the field keeps its undo history, as it keeps a selection.
    QLineEdit* edit = Edit(4);
    edit->setFocus();
    QTest::keyClicks(edit, u"7"_s);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QVERIFY(edit->isUndoAvailable());
    QVERIFY(Click(Button(5)).isEmpty());
    QCOMPARE(edit->text(), QString());
    QVERIFY(edit->isUndoAvailable());
}

void TestForm::toolkitTranslations()
{
    // The fields' context menu: Undo, Redo, Cut, Copy, Paste, Delete, Select All.
    const QStringList english = {u"&Undo"_s, u"&Redo"_s, u"Cu&t"_s, u"&Copy"_s,
                                 u"&Paste"_s, u"Delete"_s, u"Select All"_s};
    const std::unique_ptr<QMenu> menu(Edit(1)->createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            texts.append(action->text().section(u'\t', 0, 0));
    }
    QCOMPARE(texts.size(), english.size());
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (locale.russian) {
            QVERIFY2(std::any_of(texts[i].begin(), texts[i].end(),
                                 [](QChar c) { return c.script() == QChar::Script_Cyrillic; }),
                     qPrintable(texts[i]));
        } else {
            QCOMPARE(texts[i], english[i]);
        }
    }
}

void TestForm::inputMethod_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QString>("text");
    QTest::newRow("Edit1 keeps the digits") << 1 << L(u"1a2,5"_s) << u"125"_s;
    QTest::newRow("Edit2 keeps the separator too") << 2 << L(u"1a2,5"_s) << L(u"12,5"_s);
    QTest::newRow("Cyrillic is dropped") << 3 << u"бв3"_s << u"3"_s;
    QTest::newRow("all digits pass as they are") << 4 << u"42"_s << u"42"_s;
}

void TestForm::inputMethod()
{
    QFETCH(int, field);
    QFETCH(QString, commit);
    QFETCH(QString, text);
    QLineEdit* edit = Edit(field);
    edit->setFocus();
    QInputMethodEvent event;
    event.setCommitString(commit);
    QCoreApplication::sendEvent(edit, &event);
    QCOMPARE(edit->text(), text);
}

// Each outcome through the window's widgets and boxes; what the show
// action makes of every kind of text is the core's and the form's to test.
void TestForm::memoLineCanBeSelectedAndCopied()
{
    SetGroup(1, u"3"_s, u"1"_s, u"1"_s);
    QVERIFY(Click(Button(1)).isEmpty());
    QPlainTextEdit* memo = Memo(1);
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), u"1   2   3   "_s);

    QTest::keyClick(memo, Qt::Key_Home);
    QTest::keyClick(memo, Qt::Key_Right);
    QTest::keyClick(memo, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(memo, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(memo, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(memo, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), u"   2"_s);

    // Typing, Delete and Backspace change nothing.
    QTest::keyClicks(memo, u"9x"_s);
    QTest::keyClick(memo, Qt::Key_Delete);
    QTest::keyClick(memo, Qt::Key_Backspace);
    QCOMPARE(memo->toPlainText(), u"1   2   3   "_s);
}

void TestForm::randomRunStopsAtTheFirstError()
{
    SetGroup(1, u"1"_s, u"5"_s, u"0"_s);
    SetGroup(2, u"1"_s, u"2"_s, u"3"_s);
    for (int n = 1; n <= 3; ++n)
        QVERIFY(Click(Button(n)).isEmpty());
    QCOMPARE(Memo(3)->toPlainText(), u"2   5   "_s);

    // A field that reads the first element written to it back with two more
    // commas: its show fails under either separator.
    Edit(2)->setInputMask(u"9,9,9"_s);
    const QList<Box> boxes = Click(Button(4));
    QCOMPARE(boxes.size(), 1);
    const QString written = Edit(2)->text();
    QCOMPARE(boxes[0].text, u"'%1' is not a valid floating point value."_s.arg(written));
    QCOMPARE(boxes[0].icon, QMessageBox::Critical);
    QCOMPARE(boxes[0].title, u"tst_form"_s);

    // Neither the second group nor the merge was reached.
    QCOMPARE(Memo(1)->toPlainText(), u"5   "_s);
    QCOMPARE(Memo(2)->toPlainText(), u"2   "_s);
    QCOMPARE(Memo(3)->toPlainText(), u"2   5   "_s);
    QCOMPARE(Edit(4)->text() + Edit(5)->text() + Edit(6)->text(), u"123"_s);
}

void TestForm::link_data()
{
    QTest::addColumn<QPoint>("offset"); // from the label's top left, or its bottom right when negative
    QTest::newRow("middle") << QPoint();
    QTest::newRow("top left corner") << QPoint(1, 1);
    QTest::newRow("bottom right corner") << QPoint(-2, -2);
}

void TestForm::link()
{
    QFETCH(QPoint, offset);
    QLabel* label = Find<QLabel>("Label7");
    QPoint position = label->rect().center();
    if (offset.x() > 0)
        position = offset;
    else if (offset.x() < 0)
        position = label->rect().bottomRight() + offset + QPoint(1, 1);

    UrlRecorder recorder;
    for (const QString& scheme : {u"https"_s, u"http"_s, u"file"_s})
        QDesktopServices::setUrlHandler(scheme, &recorder, "record");
    QTest::mouseClick(label, Qt::LeftButton, {}, position);
    for (const QString& scheme : {u"https"_s, u"http"_s, u"file"_s})
        QDesktopServices::unsetUrlHandler(scheme);

    // The build's web address without its final "/"; where it names none,
    // the method's page of the site installed beside the program's folder
    // (this test's own folder has none, nor a build's beside it).
    QString address = QString::fromUtf8(LinkAddress().data(), qsizetype(LinkAddress().size()));
    QUrl expected;
    if (address.isEmpty()) {
        expected = QUrl::fromLocalFile(QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                                       u"/../share/merge-demo/site/sort_sliyaniem/index.html"_s));
    } else {
        QVERIFY(address.endsWith(u'/'));
        address.chop(1);
        expected = QUrl(address);
    }
    QCOMPARE(recorder.urls, QList<QUrl>{expected});
}

void TestForm::linkLooksLikeALink()
{
    const QLabel* label = Find<QLabel>("Label7");
    QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::blue));
    QVERIFY(!label->font().underline());
    QCOMPARE(label->font(), Find<QLabel>("Label1")->font());
}

void TestForm::groupBoxCaptionOnTheFrame()
{
    // The caption sits on the top frame line 8 pixels from the left; the
    // line is one device pixel, dark, with the light one under it, at any
    // scale.
    auto* group = Find<GroupBox>("GroupBox1");
    const QRect caption = group->CaptionRect();
    QCOMPARE(caption.left(), 8);
    const QImage image = group->grab().toImage();
    const qreal scale = image.devicePixelRatio();
    const QRgb dark = group->palette().color(QPalette::Dark).rgb();
    const QRgb light = group->palette().color(QPalette::Light).rgb();
    const int line = int(std::lround(caption.center().y() * scale));
    const int right = image.width() - 3;
    for (int x = int(std::ceil(caption.right() * scale)) + 2; x < right; ++x) {
        QCOMPARE(image.pixel(x, line), dark);
        QCOMPARE(image.pixel(x, line + 1), light);
        QVERIFY(image.pixel(x, line - 1) != dark);
    }
    // Left of the caption the line runs too; under the caption it does not.
    QCOMPARE(image.pixel(int(4 * scale), line), dark);
    bool interrupted = false;
    for (int x = int(std::ceil(caption.left() * scale)); x < int(caption.right() * scale); ++x)
        interrupted = interrupted || image.pixel(x, line) != dark;
    QVERIFY(interrupted);
}

void TestForm::panelBevelIsOneDevicePixel()
{
    auto* panel = Find<QFrame>("Panel1");
    const QImage image = panel->grab().toImage();
    const QRgb light = panel->palette().color(QPalette::Light).rgb();
    const QRgb dark = panel->palette().color(QPalette::Dark).rgb();
    const QRgb face = panel->palette().color(QPalette::Window).rgb();
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    for (int x = 1; x < right - 1; x += 7) {
        QCOMPARE(image.pixel(x, 0), light);
        QCOMPARE(image.pixel(x, 1), face);
        QCOMPARE(image.pixel(x, bottom), dark);
        QCOMPARE(image.pixel(x, bottom - 1), face);
    }
    for (int y = 1; y < bottom - 1; y += 7) {
        QCOMPARE(image.pixel(0, y), light);
        QCOMPARE(image.pixel(right, y), dark);
    }
}

void TestForm::pictures()
{
    const QString name = qEnvironmentVariable("FORM_PICTURE");
    if (name.isEmpty())
        QSKIP("writes the window's pictures only when FORM_PICTURE names them");
    const QImage empty = form->grab().toImage();
    QVERIFY(empty.save(name + u".png"_s));

    SetGroup(1, u"3"_s, u"1"_s, L(u"0,5"_s));
    SetGroup(2, u"30"_s, L(u"0,25"_s), u"1"_s);
    for (int n = 1; n <= 3; ++n)
        QVERIFY(Click(Button(n)).isEmpty());
    const QImage filled = form->grab().toImage();
    QVERIFY(filled.save(name + u"-filled.png"_s));
    // The memos' lines show in the picture; the link stays as it was.
    const qreal scale = filled.devicePixelRatio();
    for (int n = 1; n <= 3; ++n) {
        const QRect memo(Memo(n)->mapTo(form.get(), QPoint()), Memo(n)->size());
        const QRect pixels(memo.topLeft() * scale, memo.size() * scale);
        QVERIFY2(empty.copy(pixels) != filled.copy(pixels), qPrintable(u"Memo%1 shows nothing"_s.arg(n)));
    }
    const QRect label(Find<QLabel>("Label7")->geometry());
    QCOMPARE(empty.copy(QRect(label.topLeft() * scale, label.size() * scale)),
             filled.copy(QRect(label.topLeft() * scale, label.size() * scale)));
    qInfo("pictures of the window: %s.png and %s-filled.png", qPrintable(name), qPrintable(name));
}

QTEST_MAIN(TestForm)
#include "tst_form.moc"
