#pragma once

#include <QWidget>

#include <functional>

namespace orvo {

namespace kit {
// The wiring of the kit's bases: `restyle` and a repaint of `widget` on every theme change,
// `retranslate` (when given) on every change of the texts, for as long as the widget lives.
void followStyleAndTexts(QWidget *widget, std::function<void()> restyle,
                         std::function<void()> retranslate = {});
} // namespace kit

// The base of the client's widgets. It owns the wiring every widget needs: restyle() and a
// repaint on every theme change, retranslate() on every change of the texts. The derived
// constructor makes the first calls itself once its parts exist, so a widget is complete the
// moment it is built.
class KitWidget : public QWidget {
    Q_OBJECT

public:
    explicit KitWidget(QWidget *parent = nullptr);

    // Takes a child out of view at once and deletes it when control returns to the event loop,
    // so a handler still running on it (a click that replaced its own panel) finishes safely.
    static void retire(QWidget *child);

protected:
    // Fonts, colours and cached drawings from the active style.
    virtual void restyle() {}
    // Every visible text from the current strings.
    virtual void retranslate() {}
};

} // namespace orvo
