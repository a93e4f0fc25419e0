/*
 * Checks the calculations behind several drawn widgets: the initials taken from a name, the split
 * of an amount into whole and fractional text, the dashes along a card outline, and the font
 * belonging to a text role. The first two are table-driven string checks. The dash tests measure
 * positions along a path, where a dash of 5 starts every 9 units. The font test changes an
 * application-wide family and has to put it back.
 */
#include "widgets/terminal/big_num_parts.h"
#include "widgets/terminal/dashed_outline.h"
#include "widgets/terminal/initials.h"
#include "widgets/terminal/kit_font.h"

#include <QtTest>

#include <cmath>

using namespace orvo;

class TestKitLogic : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initials_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << ""
                               << "??";
        QTest::newRow("blank") << "   "
                               << "??";
        // A single word gives its first two letters, while two or more words give the first letter
        // of the first two.
        QTest::newRow("one word") << "Samsung"
                                  << "SA";
        QTest::newRow("two words") << "apple icloud"
                                   << "AI";
        QTest::newRow("one letter") << "x"
                                    << "X";
        // With no letter or digit to use, the first characters of the name itself are taken, up to
        // two. The question marks are kept for empty and blank names.
        QTest::newRow("only hyphens") << "--"
                                      << "--";
        QTest::newRow("three words") << "Unlock Box Pro"
                                     << "UB";
        QTest::newRow("one mark") << "!"
                                  << "!";
        QTest::newRow("punctuation splits") << "T-Mobile USA"
                                            << "TM";
        // Letters outside plain A to Z are skipped like punctuation, so the word starts at
        // "clair".
        QTest::newRow("accents are not letters") << "Éclair"
                                                 << "CL";
        QTest::newRow("digits") << "5G unlock"
                                << "5U";
    }
    void initials() {
        QFETCH(QString, name);
        QTEST(initialsFor(name), "expected");
    }

    void bigNumSplit_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<int>("places");
        QTest::addColumn<QString>("integer");
        QTest::addColumn<QString>("fraction");
        QTest::newRow("negative") << -12.5 << 2 << "-12"
                                  << "50";
        // With no places the half goes away from zero, and the fraction is empty text.
        QTest::newRow("no places rounds") << -12.5 << 0 << "-13"
                                          << "";
        QTest::newRow("four places") << 1234.56789 << 4 << "1234"
                                     << "5679";
        // Rounding comes before the split, so the carry reaches the whole part: 10 and 00, not 9
        // and 00.
        QTest::newRow("rounds up") << 9.999 << 2 << "10"
                                   << "00";
        QTest::newRow("zero") << 0.0 << 3 << "0"
                              << "000";
    }
    void bigNumSplit() {
        QFETCH(double, amount);
        QFETCH(int, places);
        const auto parts = BigNumParts::of(amount, places);
        QTEST(parts.integer, "integer");
        QTEST(parts.fraction, "fraction");
    }

    void dashedOutlineOfSmallCard() {
        const QPainterPath outline = DashedOutline::outline(QRectF(0, 0, 100, 40));
        const auto pieces = DashedOutline::pieces(outline);
        // A rounded rectangle with radius 8: straight sides plus one full circle.
        const qreal perimeter = 2 * (100 + 40) - 8 * 8 + 2 * M_PI * 8;
        QVERIFY(!pieces.isEmpty());
        QCOMPARE(pieces.front().from, 0.0);
        QCOMPARE(pieces.front().to, 5.0);
        // Dashes start at 0, 9, 18 and so on, all on the one contour. The last is left out of the
        // length check because the end of the outline may cut it short.
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            QCOMPARE(pieces.at(i).contour, 0);
            QCOMPARE(pieces.at(i).from, 9.0 * qreal(i));
            if (i + 1 < pieces.size()) QCOMPARE(pieces.at(i).to - pieces.at(i).from, 5.0);
        }
        const qreal length = pieces.back().to;
        // The end of the last dash stands in for the outline length. The perimeter is about 266.3
        // and the dash starting at 261 ends at 266, so the tolerance covers both a curve measured
        // approximately and an end that falls in a gap.
        QVERIFY(std::abs(length - perimeter) < 1.5);
        // For an end at 266 this is 266 / 9 rounded up, so 30 dashes.
        QCOMPARE(pieces.size(), qsizetype(std::ceil(length / 9)));
        QVERIFY(pieces.back().to <= length);
    }

    void lastDashIsCutAtTheContourEnd() {
        // An open contour of 12: a full dash, then one cut to 3 by the end.
        QPainterPath path;
        path.moveTo(0, 0);
        path.lineTo(12, 0);
        const auto pieces = DashedOutline::pieces(path);
        // A third dash would start at 18, past the end at 12, so none is made.
        QCOMPARE(pieces.size(), 2);
        QCOMPARE(pieces.at(1).from, 9.0);
        QCOMPARE(pieces.at(1).to, 12.0);
    }

    // A kit font named by a role draws as the role's table entry, in each family slot and with
    // and without letter spacing, and follows a change of the family after its first use.
    void kitFontOfRole_data() {
        QTest::addColumn<TextRole>("role");
        QTest::newRow("display, negative spacing") << TextRole::DisplayLarge;
        QTest::newRow("ui, plain") << TextRole::CopyMedium;
        QTest::newRow("ui, tracked") << TextRole::BarTitle;
        QTest::newRow("mono, tracked") << TextRole::LabelMedium;
        QTest::newRow("mono, extra bold") << TextRole::Monogram;
    }
    void kitFontOfRole() {
        QFETCH(TextRole, role);
        const KitFont font(role);
        // Reading the font here, before the family changes, is what lets the later checks notice a
        // stale cached font.
        QCOMPARE(font.font(), textFont(role));
        QCOMPARE(font.size(), textRoleSpec(role).size);

        TerminalTokens::applyFontFamily("Roboto");
        const QFont changed = font.font();
        const QFont expected = textFont(role);
        // The family is shared by the whole process, and a failing QCOMPARE returns at once. Both
        // fonts are therefore taken first and the family reset before comparing, or a failure
        // would leave Roboto set for the following rows.
        TerminalTokens::applyFontFamily(QString());
        QCOMPARE(changed, expected);
        QCOMPARE(font.font(), textFont(role));
    }
};

// Fonts need a GUI application object, so the guiless main of the other suites would not do here.
QTEST_MAIN(TestKitLogic)
#include "tst_kit_logic.moc"
