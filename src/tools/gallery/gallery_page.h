#pragma once

#include <QWidget>

class QVBoxLayout;

namespace orvo {

// One sheet of the gallery: every component in each of its states, under small headings, in the
// active palette and accent.
class GalleryPage : public QWidget {
    Q_OBJECT

public:
    explicit GalleryPage(bool narrow, QWidget *parent = nullptr);

private:
    void _section(const QString &title, QWidget *content);
    void _kitSections();
    void _feedbackSections();

    QVBoxLayout *_column;
};

} // namespace orvo
