#pragma once

#include "data/models/user.h"

#include <QWidget>

#include <optional>

namespace orvo {

class ProfileRow;

// One row per support channel the server names (mail, Telegram, WhatsApp), each opening its link.
class SupportCard : public QWidget {
    Q_OBJECT

public:
    explicit SupportCard(const SiteConfig &config, QWidget *parent = nullptr);

    // True when the configuration names at least one channel; otherwise no card is shown.
    static bool hasChannels(const std::optional<SiteConfig> &config);
    QList<ProfileRow *> rows() const { return _rows; }

private:
    QList<ProfileRow *> _rows;
};

} // namespace orvo
