#pragma once

#include <QObject>

#include <optional>

namespace orvo {

class PortalListener;

// The desktop's light or dark preference, followed live. On Linux the desktop portal's
// appearance setting answers; without a portal (or with "no preference") the lightness of the
// platform palette decides.
class ColorScheme : public QObject {
    Q_OBJECT

public:
    explicit ColorScheme(QObject *parent = nullptr);

    bool prefersDark() const;

    // The portal's color-scheme value: 1 dark, 2 light, anything else no preference.
    static std::optional<bool> darkFromPortalValue(uint value);

Q_SIGNALS:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class PortalListener;
    void _portalSettingChanged(const QString &group, const QString &key, const QVariant &value);

    void _askPortal();
    void _setPortalAnswer(std::optional<bool> dark);

    std::optional<bool> _portalDark;
};

} // namespace orvo
