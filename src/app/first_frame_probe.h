#pragma once

#include <QObject>
#include <QPointer>

namespace orvo {

class OrvoApp;

// The start-up measurement hook, installed by main() only when ORVO_BENCH_FIRST_FRAME is set.
// It watches the paints of the main window and prints, in milliseconds since the process
// started, when the first frame of the first route reached the screen ("first_frame_ms") and
// when the first frame without a loading placeholder did ("content_frame_ms"), then the peak
// resident size ("vm_hwm_kb"), and quits.
class FirstFrameProbe : public QObject {
public:
    explicit FirstFrameProbe(QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _afterFrame();

    QPointer<OrvoApp> _window;
    bool _checkQueued = false;
    bool _firstReported = false;
    bool _done = false;
};

} // namespace orvo
