#pragma once

#include "widgets/terminal/kit_font.h"
#include "widgets/terminal/kit_style.h"
#include "widgets/terminal/kit_widget.h"

#include <QPixmap>
#include <QUrl>
#include <QWidget>

namespace orvo {

enum class TerminalSvcLogoSize { Sm, Md, Lg, Xl };

// A square tile with a service's picture, or its initials while the picture loads, when it
// fails, or when there is none.
class TerminalSvcLogo : public KitWidget {
    Q_OBJECT

public:
    TerminalSvcLogo(const QString &imageUrl, const QString &name,
                    TerminalSvcLogoSize size = TerminalSvcLogoSize::Md, QWidget *parent = nullptr);

    const QString &initials() const { return _initials; }
    bool showsImage() const { return !_image.isNull(); }
    // True while a picture was asked for and has not arrived or failed.
    bool isLoading() const { return _loading; }

    QSize sizeHint() const override { return {_st.side, _st.side}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void _takeImage();

    const kit::SvcLogoStyle &_st;
    QString _initials;
    KitFont _font;
    QUrl _url;
    QImage _image;
    QPixmap _scaled;
    bool _loading = false;
};

} // namespace orvo
