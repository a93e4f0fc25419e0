/*
 * Combines two sources into one dark-or-light answer: the palette lightness taken at construction,
 * and a portal value that overrides it while present. The constructor starts an asynchronous
 * portal query, so the palette answers until the reply arrives. Both that reply and later change
 * signals are unwrapped, mapped to an optional and stored by the same setter, which signals only
 * when the effective preference flips.
 */
#include "platform/color_scheme.h"

#include "platform/dbus_support.h"

#include <QGuiApplication>
#include <QPalette>

#ifdef ORVO_HAVE_DBUS
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#endif

namespace orvo {
namespace {

#ifdef ORVO_HAVE_DBUS
const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
#endif
const QString kGroup = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");

// Read answers a variant wrapped in another variant; take off every layer.
uint unwrap(QVariant value) {
#ifdef ORVO_HAVE_DBUS
    // The loop copes with any nesting depth, including none. A value that does not convert to a
    // number becomes 0, which maps to no preference.
    while (value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
#endif
    return value.toUInt();
}

} // namespace

#ifdef ORVO_HAVE_DBUS
// Receives the portal's change signal whole: its value is a D-Bus variant, taken apart by hand.
class PortalListener : public QObject {
    Q_OBJECT

public:
    PortalListener(ColorScheme *scheme)
        : QObject(scheme)
        , _scheme(scheme) {}

public Q_SLOTS:
    void settingChanged(const QDBusMessage &message) {
        const QList<QVariant> args = message.arguments();
        // A signal with any other number of arguments is ignored, which keeps the at() calls in
        // range.
        if (args.size() == 3)
            _scheme->_portalSettingChanged(args.at(0).toString(), args.at(1).toString(),
                                           args.at(2));
    }

private:
    ColorScheme *_scheme;
};
#endif

// Lightness runs from 0 to 255, so a window colour of 127 counts as dark and 128 as light.
ColorScheme::ColorScheme(QObject *parent)
    : QObject(parent)
    , _platformDark(QGuiApplication::palette().color(QPalette::Window).lightness() < 128) {
    _askPortal();
}

std::optional<bool> ColorScheme::darkFromPortalValue(uint value) {
    if (value == 1) return true;
    if (value == 2) return false;
    return std::nullopt;
}

bool ColorScheme::prefersDark() const {
    return _portalDark.value_or(_platformDark);
}

void ColorScheme::_setPortalAnswer(std::optional<bool> dark) {
    const bool before = prefersDark();
    // Storing nullopt drops an earlier portal answer and falls back to the palette. With a dark
    // palette, a first portal value of 1 changes nothing visible and stays silent, while 2 emits
    // changed().
    _portalDark = dark;
    if (prefersDark() != before) Q_EMIT changed();
}

void ColorScheme::_portalSettingChanged(const QString &group, const QString &key,
                                        const QVariant &value) {
    // The portal signals changes of other settings too, so both group and key must match.
    if (group == kGroup && key == kKey) _setPortalAnswer(darkFromPortalValue(unwrap(value)));
}

void ColorScheme::_askPortal() {
#ifdef ORVO_HAVE_DBUS
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    // Subscribing before the read leaves no gap in which a change could be missed.
    bus.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"),
                new PortalListener(this), SLOT(settingChanged(QDBusMessage)));
    QDBusMessage read =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
    read << kGroup << kKey;
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(read), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher *call) {
                call->deleteLater();
                const QDBusPendingReply<QVariant> reply = *call;
                // A failed read keeps whatever answer is already held.
                if (!reply.isError()) _setPortalAnswer(darkFromPortalValue(unwrap(reply.value())));
            });
#endif
}

} // namespace orvo

#ifdef ORVO_HAVE_DBUS
#include "color_scheme.moc"
#endif
