#pragma once

#include "widgets/terminal/kit_widget.h"

#include <QWidget>

namespace orvo {

// A transient message floating above the bottom of the window; a new one replaces the old.
class Notice : public KitWidget {
    Q_OBJECT

public:
    enum class Duration { Short, Default };

    static int durationMs(Duration duration);
    // The notice shown, owned by the window; gone by itself after the duration.
    static Notice *show(QWidget *window, const QString &text,
                        Duration duration = Duration::Default);

    const QString &text() const { return _text; }
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Notice(QWidget *window, const QString &text);
    void _place();

    QString _text;
};

} // namespace orvo
