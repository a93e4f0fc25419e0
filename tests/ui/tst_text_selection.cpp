/*
 * Checks mouse selection, keyboard copying and the context menu of amounts that paint their own
 * text. Each test runs once per kind from hosts_data(): open() reads the kind, builds that amount
 * above a line edit in an active window, and the test then sends events to the amount. Results are
 * read from the TextSelection child of the amount and from a recording clipboard installed before
 * each test. The line edit is there to take the focus away.
 */
#include "recording_clipboard.h"
#include "ui_fixture.h"

#include "platform/clipboard.h"
#include "screens/wallet/tabular_amount.h"
#include "widgets/terminal/terminal_big_num.h"
#include "widgets/terminal/text_selection.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <memory>

using namespace orvo;
using orvo::test::RecordingClipboard;

namespace {

// One painted amount of each kind that can be made selectable, in a window of its own.
struct Host {
    QString kind;
    std::function<QWidget *(bool selectable)> make;
};

// Selection is opt-in, and the string passed to it is the text the context menu test expects on
// its entry. The widget is returned without a parent; the layout in open() gives it one.
QWidget *bigNum(bool selectable) {
    auto *amount = new TerminalBigNum(1234.5, QStringLiteral("$"), 2, 46);
    if (selectable) amount->setSelectable(QStringLiteral("Copy"));
    return amount;
}

QWidget *tabular(bool selectable) {
    auto *amount = new TabularAmount(QStringLiteral("-12.50"), 13, 700, Qt::AlignRight);
    amount->setColor(Qt::white);
    if (selectable) amount->setSelectable(QStringLiteral("Copy"));
    return amount;
}

// Yields null when the amount has no such child, so the tests call it only after open(true).
TextSelection *selectionOf(QWidget *host) {
    return host->findChild<TextSelection *>();
}

} // namespace

// Amounts the kit paints itself can be selected and copied like a label's text, and look the same
// as before while nothing is selected.
class TextSelectionTest : public QObject {
    Q_OBJECT

private:
    // Owns the amount and the line edit through Qt's parent chain, so _host and _elsewhere dangle
    // once it is reset or replaced.
    std::unique_ptr<QWidget> _window;
    QWidget *_host = nullptr;
    QLineEdit *_elsewhere = nullptr;
    // Not owned: init() hands the object over to Clipboard and keeps this pointer to read what was
    // copied.
    RecordingClipboard *_clipboard = nullptr;

    // Reads the kind from the current data row, so it can be called only from tests whose data has
    // that column. A second call in one test destroys the earlier window and points _host at the
    // new amount.
    void open(bool selectable) {
        QFETCH(QString, kind);
        _window = std::make_unique<QWidget>();
        auto *column = new QVBoxLayout(_window.get());
        // "shrunk big number" also ends in "big number", so both rows get a TerminalBigNum. That
        // is what makes the cast below valid.
        _host =
            kind.endsWith(QLatin1String("big number")) ? bigNum(selectable) : tabular(selectable);
        _host->setFixedSize(_host->sizeHint() + QSize(0, 4));
        if (kind.startsWith(QLatin1String("shrunk"))) {
            static_cast<TerminalBigNum *>(_host)->setScaleDownToFit(true);
            // Half of the wanted width forces the number to be drawn smaller, so positions under
            // the mouse have to be matched against the scaled text.
            _host->setFixedWidth(_host->sizeHint().width() / 2);
        }
        column->addWidget(_host);
        _elsewhere = new QLineEdit;
        column->addWidget(_elsewhere);
        _window->show();
        _window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(_window.get()));
    }

    // Kept outside the slots so that QtTest does not run it as a test; the _data slots pass on to
    // it.
    static void hosts_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("big number") << "big number"
                                    << "$1234.50";
        QTest::newRow("shrunk big number") << "shrunk big number"
                                           << "$1234.50";
        QTest::newRow("tabular amount") << "tabular amount"
                                        << "-12.50";
    }

    QPoint leftEnd() const { return {0, _host->height() / 2}; }
    // The last pixel column inside the widget; x equal to the width would already be outside.
    QPoint rightEnd() const { return {_host->width() - 1, _host->height() / 2}; }

private Q_SLOTS:
    void initTestCase() { test::prepareWidgetTests(); }

    void init() {
        auto clipboard = std::make_unique<RecordingClipboard>();
        _clipboard = clipboard.get();
        Clipboard::install(std::move(clipboard));
    }

    void cleanup() { _window.reset(); }

    void looksAsBeforeUntilSomethingIsSelected_data() { hosts_data(); }
    void looksAsBeforeUntilSomethingIsSelected() {
        open(false);
        // The image is a copy of the pixels, so it outlives the window that the next open()
        // replaces.
        const QImage plain = _host->grab().toImage();
        open(true);
        QCOMPARE(_host->grab().toImage(), plain);
        selectionOf(_host)->selectAll();
        // Guards the comparison above: if a selection were never painted, equal images would prove
        // nothing.
        QVERIFY(_host->grab().toImage() != plain);
    }

    void dragSelectsAndCtrlCCopies_data() { hosts_data(); }
    void dragSelectsAndCtrlCCopies() {
        QFETCH(QString, text);
        open(true);
        QTest::mousePress(_host, Qt::LeftButton, {}, leftEnd());
        QTest::mouseMove(_host, rightEnd());
        QTest::mouseRelease(_host, Qt::LeftButton, {}, rightEnd());
        QCOMPARE(selectionOf(_host)->selectedText(), text);
        // The press must also have given the amount the focus, which is where a real Ctrl+C would
        // go.
        QCOMPARE(QApplication::focusWidget(), _host);
        QTest::keyClick(_host, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(_clipboard->copied, QStringList{text});

        // Dragging back to where it started leaves nothing selected, and nothing to copy.
        QTest::mousePress(_host, Qt::LeftButton, {}, rightEnd());
        QTest::mouseMove(_host, rightEnd() - QPoint(1, 0));
        QTest::mouseRelease(_host, Qt::LeftButton, {}, rightEnd() - QPoint(1, 0));
        QCOMPARE(selectionOf(_host)->selectedText(), QString());
        QTest::keyClick(_host, Qt::Key_C, Qt::ControlModifier);
        // Still one entry: copying with an empty selection must not write an empty text to the
        // clipboard.
        QCOMPARE(_clipboard->copied.size(), 1);
    }

    void doubleClickSelectsAllAndFocusElsewhereClears_data() { hosts_data(); }
    void doubleClickSelectsAllAndFocusElsewhereClears() {
        QFETCH(QString, text);
        open(true);
        QTest::mouseDClick(_host, Qt::LeftButton, {}, leftEnd());
        QCOMPARE(selectionOf(_host)->selectedText(), text);
        _elsewhere->setFocus(Qt::MouseFocusReason);
        QCOMPARE(selectionOf(_host)->selectedText(), QString());
    }

    // The context menu's entry copies the selection, or the whole text when there is none.
    void contextMenuCopies_data() { hosts_data(); }
    void contextMenuCopies() {
        QFETCH(QString, text);
        open(true);
        // The menu has to be open without blocking, because the event is sent synchronously and
        // the popup is looked up right after it returns. It is closed at the end so that the next
        // call finds its own menu.
        const auto copyFromMenu = [this](QContextMenuEvent::Reason reason) {
            QContextMenuEvent event(reason, rightEnd(), _host->mapToGlobal(rightEnd()));
            QApplication::sendEvent(_host, &event);
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QCOMPARE(menu->actions().size(), 1);
            QCOMPARE(menu->actions().first()->text(), QStringLiteral("Copy"));
            menu->actions().first()->trigger();
            menu->close();
        };
        // Nothing has been selected yet, so this copy is expected to yield the whole text.
        copyFromMenu(QContextMenuEvent::Mouse);
        const QPoint middle(_host->width() / 2, _host->height() / 2);
        // Dragging from the right end to the middle must select a proper tail of the text, which
        // the three checks below establish without depending on glyph widths.
        QTest::mousePress(_host, Qt::LeftButton, {}, rightEnd());
        QTest::mouseMove(_host, middle);
        QTest::mouseRelease(_host, Qt::LeftButton, {}, middle);
        const QString selected = selectionOf(_host)->selectedText();
        QVERIFY(!selected.isEmpty());
        QVERIFY(selected.size() < text.size());
        QVERIFY(text.endsWith(selected));
        copyFromMenu(QContextMenuEvent::Keyboard);
        // The menu taking the focus did not take the selection with it.
        QCOMPARE(selectionOf(_host)->selectedText(), selected);
        QCOMPARE(_clipboard->copied, (QStringList{text, selected}));
    }
};

QTEST_MAIN(TextSelectionTest)
#include "tst_text_selection.moc"
