#pragma once

#include "widgets/terminal/kit_widget.h"

#include <QString>

class QLabel;

namespace orvo {

class TerminalButton;

// A plain page that says what it stands for: a screen not built yet, or a path that leads nowhere.
// Its texts are translation keys with English fallbacks so it follows the language like any page.
struct PlaceholderTexts {
    QString titleKey;
    QString titleFallback;
    QString bodyKey;
    QString bodyFallback;
    // Appended to the body, untranslated (the unknown path).
    QString detail;
};

class PlaceholderPage : public KitWidget {
    Q_OBJECT

public:
    explicit PlaceholderPage(PlaceholderTexts texts, bool offerHome = false,
                             QWidget *parent = nullptr);

    QString title() const;
    QString body() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void restyle() override;
    void retranslate() override;

    PlaceholderTexts _texts;
    QLabel *_title;
    QLabel *_body;
    TerminalButton *_home = nullptr;
};

} // namespace orvo
