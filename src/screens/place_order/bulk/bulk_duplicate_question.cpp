/*
 * Builds a dialog of three stacked buttons, each closing it with its own Answer as the result
 * code, which the opener reads from QDialog::finished. The Answer values start at 1, so none of
 * them equals QDialog::Rejected, which is 0. PlaceAll has the same value as QDialog::Accepted, so
 * accept() on this dialog means placing all.
 */
#include "screens/place_order/bulk/bulk_duplicate_question.h"

#include "config/terminal_style.h"
#include "screens/place_order/bulk/bulk_style.h"

#include <QVBoxLayout>

namespace orvo {

BulkDuplicateQuestion::BulkDuplicateQuestion(QWidget *parent, const TranslateFn &t)
    : ThemedDialog(
          parent, t,
          {QStringLiteral("bulk.duplicates_title"), QStringLiteral("Duplicate orders in this run")},
          {QStringLiteral("bulk.duplicates_text"),
           QStringLiteral("Some lines are already on order. For the rest of this run:")}) {
    setTitleIcon(QStringLiteral("warning"),
                 [](const TerminalStyle &style) { return style.palette().warn; });
    auto *choices = new QWidget;
    auto *column = new QVBoxLayout(choices);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kBulk.gap / 2);
    // Runs only inside the constructor and may capture by reference. The press handler it installs
    // runs much later, so that one holds its own copy of `answer`.
    const auto choice = [&](const char *key, const char *fallback, Answer answer,
                            TerminalButtonVariant variant) {
        auto *button = new TerminalButton(t(QString::fromLatin1(key), QString::fromUtf8(fallback)),
                                          variant, TerminalButtonSize::Md);
        button->setFullWidth(true);
        button->setOnPressed([this, answer] { done(answer); });
        column->addWidget(button);
        return button;
    };
    _place = choice("bulk.place_duplicates", "Place duplicates anyway", PlaceAll,
                    TerminalButtonVariant::Secondary);
    _skip = choice("bulk.skip_duplicates", "Skip duplicates", SkipAll,
                   TerminalButtonVariant::Secondary);
    _perLine =
        choice("bulk.decide_per_line", "Decide per line", PerLine, TerminalButtonVariant::Ghost);
    setBody(choices);
}

} // namespace orvo
