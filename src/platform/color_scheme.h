#pragma once

#include <QObject>

#include <optional>

namespace orvo {

class PortalListener;

// The desktop's light or dark preference, followed live. On Linux the desktop portal's
// appearance setting answers; without a portal (or with "no preference") the lightness of the
// platform palette decides. That palette is read once, at construction: create this before the
// application applies its own palette, which would otherwise be mistaken for the desktop's (and
// every theme change would then look like a desktop change).
class ColorScheme : public QObject {
    Q_OBJECT

public:
    explicit ColorScheme(QObject *parent = nullptr);

    bool prefersDark() const;

    // The portal's color-scheme value: 1 dark, 2 light, anything else no preference.
    static std::optional<bool> darkFromPortalValue(uint value);

Q_SIGNALS:
    void changed();

private:
    friend class PortalListener;
    void _portalSettingChanged(const QString &group, const QString &key, const QVariant &value);

    void _askPortal();
    void _setPortalAnswer(std::optional<bool> dark);

    std::optional<bool> _portalDark;
    bool _platformDark;
};

} // namespace orvo
