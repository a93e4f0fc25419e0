// Paints a grid of 50 cards laid out like the service catalogue and reports the time of one full
// repaint, cold and after a theme change.
#include "config/terminal_style.h"
#include "config/terminal_tokens.h"
#include "platform/font_loader.h"
#include "widgets/pressable_card.h"
#include "widgets/terminal/motion.h"
#include "widgets/terminal/terminal_caption.h"
#include "widgets/terminal/terminal_pill.h"
#include "widgets/terminal/terminal_status.h"
#include "widgets/terminal/terminal_svc_logo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QtTest>

using namespace orvo;

namespace {

// With five columns the 50 cards fill ten rows.
constexpr int kCards = 50;
constexpr int kColumns = 5;

// Builds one card's widget tree without a parent, so the caller must place it in a layout, which
// hands it to that layout's widget. The nested layouts likewise gain their owner through
// addLayout.
QWidget *serviceCard(int index) {
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    row->addWidget(new TerminalSvcLogo(QString(), QStringLiteral("Service %1").arg(index)));
    auto *text = new QVBoxLayout;
    text->setSpacing(4);
    text->addWidget(new QLabel(QStringLiteral("Unlock service number %1").arg(index)));
    auto *tags = new QHBoxLayout;
    tags->setSpacing(6);
    tags->addWidget(
        new TerminalTypeTag(index % 2 ? QStringLiteral("IMEI") : QStringLiteral("Server")));
    tags->addWidget(new TerminalStatus(QStringLiteral("completed"), QStringLiteral("1-3 days")));
    tags->addStretch(1);
    text->addLayout(tags);
    row->addLayout(text, 1);
    row->addWidget(new TerminalLabel(QStringLiteral("$ %1.00").arg(index + 3)));
    return new PressableCard(body, [] {});
}

} // namespace

// Both benchmarks draw the same _grid into the same _target, which initTestCase prepares before
// QtTest runs them. They run in declaration order: fullRepaint comes first because the other
// leaves the global style changed behind it.
class BenchPaintCards : public QObject {
    Q_OBJECT

    QWidget _grid;
    QImage _target;

private Q_SLOTS:
    void initTestCase() {
        loadEmbeddedFonts();
        Motion::setReduced(true);
        TerminalTokens::applyFontFamily(QStringLiteral("Inter"));
        auto *layout = new QGridLayout(&_grid);
        layout->setSpacing(8);
        for (int i = 0; i < kCards; ++i)
            layout->addWidget(serviceCard(i), i / kColumns, i % kColumns);
        _grid.resize(1400, 900);
        _grid.show();
        // A failed check here makes QtTest skip the benchmarks, so they never paint into a null
        // image.
        QVERIFY(QTest::qWaitForWindowExposed(&_grid));
        // Sized from the shown widget rather than from 1400 by 900, since the layout or the window
        // system may have changed the size.
        _target = QImage(_grid.size(), QImage::Format_ARGB32_Premultiplied);
        // Fill the glyph caches once so the first timed pass is not the only cold one.
        QPainter warmUp(&_target);
        _grid.render(&warmUp);
    }

    void fullRepaint() {
        // The painter lives for one pass, because an image accepts one active painter at a time.
        QBENCHMARK {
            QPainter painter(&_target);
            _grid.render(&painter);
        }
    }

    void fullRepaintAlternatingTheme() {
        bool dark = false;
        // The flip comes first, so the first pass is dark and the second light. The time includes
        // the style change itself as well as the repaint that follows.
        QBENCHMARK {
            dark = !dark;
            TerminalStyle::instance().set(
                dark ? TerminalTokens::darkPalette() : TerminalTokens::lightPalette(),
                TerminalAccents::defaultAccent(), dark ? Brightness::Dark : Brightness::Light);
            QPainter painter(&_target);
            _grid.render(&painter);
        }
    }
};

QTEST_MAIN(BenchPaintCards)
#include "paint_cards.moc"
