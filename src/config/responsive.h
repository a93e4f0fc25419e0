#pragma once

#include <QObject>
#include <QPointer>

#include <optional>

class QWidget;

namespace orvo {

enum class Breakpoint { Compact, Medium, Expanded, Large, ExtraLarge };

// Width classes of the window. The free functions answer for a width; the object watches one
// window and publishes its breakpoint so the shell and screens re-lay themselves out on change.
class Responsive : public QObject {
    Q_OBJECT

public:
    static Breakpoint forWidth(int width);
    static bool isDesktop(Breakpoint breakpoint);
    static int contentPadding(Breakpoint breakpoint);
    // No value means unbounded.
    static std::optional<int> contentMaxWidth(Breakpoint breakpoint);

    // The breakpoint of the window the widget is in.
    static Breakpoint of(const QWidget *widget);

    explicit Responsive(QWidget *window);
    Breakpoint breakpoint() const { return _breakpoint; }

Q_SIGNALS:
    void breakpointChanged(orvo::Breakpoint breakpoint);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> _window;
    Breakpoint _breakpoint;
};

} // namespace orvo
