/*
 * Adds keyboard focus, activation and screen-reader data to painted controls from outside, without
 * subclassing them. An event filter owned by the control watches focus and keys, shows or hides an
 * overlay ring and runs the stored callbacks. The control's role and checked state are kept as
 * dynamic properties, which a custom accessible interface reads back. A key press and a reader's
 * press action meet in the same activate() call.
 */
#include "widgets/terminal/keyboard_access.h"

#include "config/terminal_style.h"
#include "widgets/terminal/kit_widget.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

namespace orvo::kit {
namespace {

// These properties tie a control to its helper, role and checked state, because the accessibility
// factory is handed only the object and must find the rest through it.
constexpr char kAccessProperty[] = "orvo_keyboard_access";
constexpr char kRoleProperty[] = "orvo_accessible_role";
constexpr char kCheckedProperty[] = "orvo_accessible_checked";
constexpr qreal kRingWidth = 2;
constexpr qreal kGapWidth = 1;

// Drawn over the control (and its children) so that no control has to paint its own ring.
class FocusRing : public KitWidget {
public:
    // The ring covers the whole control, so it must let the mouse through and refuse focus;
    // otherwise it would block what it decorates.
    FocusRing(QWidget *control, qreal radius)
        : KitWidget(control)
        , _radius(radius) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override {
        // Moving in by half the pen width keeps the stroke inside the widget, where it isn't
        // clipped.
        const QRectF box = QRectF(rect()).adjusted(kRingWidth / 2, kRingWidth / 2, -kRingWidth / 2,
                                                   -kRingWidth / 2);
        // Limits the radius to half the shorter side: a 38x18 box asked for radius 20 gets 9.
        const qreal radius = qMin(_radius, qMin(box.width(), box.height()) / 2);
        const TerminalStyle &style = TerminalStyle::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor::fromRgba(style.accent().color), kRingWidth));
        p.drawRoundedRect(box, radius, radius);
        // A hairline of the page colour inside keeps the ring visible on accent fills.
        const qreal inner = kRingWidth / 2 + kGapWidth / 2;
        // The ring covers 0 to 2 from the edge; its centre line is at 1, and 1.5 further in the
        // hairline covers 2 to 3.
        p.setPen(QPen(QColor::fromRgba(style.palette().bg), kGapWidth));
        p.drawRoundedRect(box.adjusted(inner, inner, -inner, -inner),
                          qMax<qreal>(0, radius - inner), qMax<qreal>(0, radius - inner));
    }

private:
    qreal _radius;
};

// Lives as a child of the control and is deleted with it, so callers keep no pointer. Either
// callback may be empty: `activate` serves controls that are pressed, `step` bars of choices.
class KeyboardAccess : public QObject {
public:
    KeyboardAccess(QWidget *control, std::function<void()> activate, std::function<void(int)> step,
                   qreal radius)
        : QObject(control)
        , _control(control)
        , _activate(std::move(activate))
        , _step(std::move(step))
        , _ring(new FocusRing(control, radius)) {
        // Stored as a plain QObject pointer; accessOf casts it back unchecked, so nothing but a
        // KeyboardAccess may be put in this property.
        control->setProperty(kAccessProperty, QVariant::fromValue<QObject *>(this));
        control->setFocusPolicy(Qt::StrongFocus);
        control->installEventFilter(this);
        // A tool tip set before this point sends no further change event, so it is picked up here.
        _nameFromToolTip();
    }

    bool ringShown() const { return _ring->isVisible(); }

    void activate() {
        // The enabled check is made here because a reader's press action comes in without a key
        // event.
        if (_control->isEnabled() && _activate) _activate();
    }

protected:
    // Returns true only for keys it has used up; other events go on to the control, which keeps
    // its own handling.
    bool eventFilter(QObject *, QEvent *event) override {
        switch (event->type()) {
        case QEvent::FocusIn: {
            // Focus gained by a click or from code doesn't light the ring; only Tab, Backtab and
            // shortcuts do.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            _showRing(reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                      reason == Qt::ShortcutFocusReason);
            break;
        }
        case QEvent::FocusOut:
        case QEvent::MouseButtonPress:
            _showRing(false);
            break;
        case QEvent::Resize:
            _ring->setGeometry(_control->rect());
            break;
        case QEvent::ToolTipChange:
            _nameFromToolTip();
            break;
        case QEvent::KeyPress:
            return _onKey(static_cast<QKeyEvent *>(event));
        default:
            break;
        }
        return false;
    }

private:
    bool _onKey(QKeyEvent *key) {
        // Arrows are tried first, and only for bars of choices; elsewhere they pass through
        // untouched.
        if (_step && _onArrow(key)) return true;
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool space = key->key() == Qt::Key_Space || key->key() == Qt::Key_Select;
        // Enter on the number pad carries the keypad modifier, so that one is ignored. Ctrl+Enter
        // and the like are left to others.
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (!plain || !(enter || space)) return false;
        // A QAbstractButton clicks on Space by itself; only Enter is added to it.
        if (space && qobject_cast<QAbstractButton *>(_control)) return false;
        // Repeats of a held key are consumed without acting, so holding Enter activates once.
        if (!key->isAutoRepeat()) {
            _showRing(true);
            activate();
        }
        return true;
    }

    // Left/Up choose the previous part of a bar of choices, Right/Down the next one.
    bool _onArrow(QKeyEvent *key) {
        int direction = 0;
        if (key->key() == Qt::Key_Left || key->key() == Qt::Key_Up) direction = -1;
        if (key->key() == Qt::Key_Right || key->key() == Qt::Key_Down) direction = 1;
        if (direction == 0 || key->modifiers() != Qt::NoModifier) return false;
        // In a right-to-left layout the previous part lies to the right, so Left gives +1 and
        // Right -1; Up and Down keep their meaning.
        if (_control->layoutDirection() == Qt::RightToLeft &&
            (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right))
            direction = -direction;
        _showRing(true);
        if (_control->isEnabled()) _step(direction);
        return true;
    }

    void _showRing(bool shown) {
        if (shown) {
            // Size and stacking are renewed on each showing, since children added after the ring
            // would otherwise lie above it.
            _ring->setGeometry(_control->rect());
            _ring->raise();
        }
        _ring->setVisible(shown);
    }

    // Icon-only controls are labelled by their tool tip; an explicit name set later wins.
    void _nameFromToolTip() {
        // The name follows the tool tip only while it is empty or still equals the last copied
        // tip. After "Copy" was taken over, a tip of "Copied" replaces it, but a name set by hand
        // to something else stays.
        if (_control->accessibleName().isEmpty() || _control->accessibleName() == _lastToolTip)
            _control->setAccessibleName(_control->toolTip());
        _lastToolTip = _control->toolTip();
    }

    QWidget *_control;
    std::function<void()> _activate;
    std::function<void(int)> _step;
    FocusRing *_ring;
    QString _lastToolTip;
};

KeyboardAccess *accessOf(const QWidget *control) {
    // Gives null for a control without keyboard access, since the unset property holds no object;
    // callers must check.
    return static_cast<KeyboardAccess *>(control->property(kAccessProperty).value<QObject *>());
}

// A card with no name of its own is read by what it shows: the texts inside it, in order.
QString shownText(const QWidget *control) {
    QStringList parts;
    for (QWidget *child : control->findChildren<QWidget *>()) {
        // Visibility is judged relative to the control, so a card on a page that is itself hidden
        // still yields its texts.
        if (!child->isVisibleTo(control)) continue;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(child);
        if (!iface || iface->role() != QAccessible::StaticText) continue;
        const QString text = iface->text(QAccessible::Name).simplified();
        if (!text.isEmpty()) parts << text;
    }
    return parts.join(QLatin1Char(' '));
}

// A painted control as screen readers see it: the role it was given, its name (else its tool
// tip), a checked state when it has one, and a press action that does what a tap does.
class PressableAccessible : public QAccessibleWidget {
public:
    PressableAccessible(QWidget *control, QAccessible::Role role)
        : QAccessibleWidget(control, role) {}

    // Tries the explicit name, then the tool tip, then the texts shown inside. Kinds other than
    // the name go to the base class.
    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Name) return QAccessibleWidget::text(kind);
        if (!widget()->accessibleName().isEmpty()) return widget()->accessibleName();
        if (!widget()->toolTip().isEmpty()) return widget()->toolTip();
        return shownText(widget());
    }

    QAccessible::State state() const override {
        QAccessible::State st = QAccessibleWidget::state();
        // An unset property means the control has no checked state at all, which differs from
        // being unchecked. Selected is set along with checked so that tab-like roles report it
        // too.
        const QVariant checked = widget()->property(kCheckedProperty);
        if (checked.isValid()) {
            st.checkable = true;
            st.checked = checked.toBool();
            st.selected = checked.toBool();
        }
        return st;
    }

    QStringList actionNames() const override {
        // Text exposed without keyboard access has nothing to press, so it offers no press action.
        if (!accessOf(widget())) return QAccessibleWidget::actionNames();
        return QStringList(pressAction()) << QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override {
        if (action != pressAction()) return QAccessibleWidget::doAction(action);
        if (KeyboardAccess *access = accessOf(widget())) access->activate();
    }
};

// Returning null for objects without a stored role leaves them to Qt's other factories.
QAccessibleInterface *pressableFactory(const QString &, QObject *object) {
    auto *control = qobject_cast<QWidget *>(object);
    if (!control) return nullptr;
    const QVariant role = control->property(kRoleProperty);
    if (!role.isValid()) return nullptr;
    return new PressableAccessible(control, QAccessible::Role(role.toInt()));
}

void installFactoryOnce() {
    // The static local is initialised on the first call only, so the factory is registered once
    // however many controls are given a role.
    static const bool installed = [] {
        QAccessible::installFactory(&pressableFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void giveRole(QWidget *widget, QAccessible::Role role) {
    installFactoryOnce();
    widget->setProperty(kRoleProperty, int(role));
    // A reader that asked before the role was given holds the plain widget's interface.
    if (!QAccessible::isActive()) return;
    // The cached interface keeps its old role. Deleting it makes the next query go through the
    // factory, which finds the property set above.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    if (iface && iface->role() != role)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

} // namespace

void enableKeyboard(QAbstractButton *button, qreal ringRadius) {
    // click() takes the button's normal path, so Enter sends the same signals as a mouse click.
    // The guarded pointer turns null if the button is gone.
    QPointer<QAbstractButton> target(button);
    new KeyboardAccess(
        button,
        [target] {
            if (target) target->click();
        },
        {}, ringRadius);
}

void enableKeyboard(QWidget *control, QAccessible::Role role, std::function<void()> activate,
                    qreal ringRadius) {
    giveRole(control, role);
    new KeyboardAccess(control, std::move(activate), {}, ringRadius);
}

void enableKeyboardChoice(QWidget *control, QAccessible::Role role, std::function<void(int)> step,
                          qreal ringRadius) {
    giveRole(control, role);
    new KeyboardAccess(control, {}, std::move(step), ringRadius);
}

void exposeText(QWidget *widget, const QString &text) {
    // The role makes shownText pick this text up when the widget sits inside a card.
    giveRole(widget, QAccessible::StaticText);
    widget->setAccessibleName(text);
}

void setAccessibleChecked(QWidget *control, bool checked) {
    // The first call notifies even for false, because the control only then becomes checkable;
    // repeating the same value stays silent.
    const QVariant before = control->property(kCheckedProperty);
    control->setProperty(kCheckedProperty, checked);
    if (before.isValid() && before.toBool() == checked) return;
    QAccessible::State changed;
    // Marks which state changed, not its new value. Readers fetch that from state(), so the
    // property must be set before the event goes out.
    changed.checked = true;
    QAccessibleStateChangeEvent event(control, changed);
    QAccessible::updateAccessibility(&event);
}

bool showsFocusRing(const QWidget *control) {
    const KeyboardAccess *access = accessOf(control);
    // Also false while the control itself is hidden, because the ring is its child.
    return access && access->ringShown();
}

} // namespace orvo::kit
