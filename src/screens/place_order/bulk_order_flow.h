#pragma once

#include "data/api/api_service.h"
#include "data/models/order.h"
#include "data/models/service.h"
#include "screens/place_order/bulk_lines.h"
#include "utils/translate_fn.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QObject>

#include <functional>
#include <optional>

namespace orvo {

enum class BulkLineState {
    Waiting, // not sent yet
    Sending, // its request is on its way
    Asking,  // the server reported a duplicate; waiting for the user's choice
    Placed,  // the order exists
    Skipped, // a duplicate the user chose not to place
    Failed,  // refused; `error` says why
    NotSent, // the run stopped before it
};

// One line of the run and what became of it.
struct BulkResult {
    int line = 0;
    QString entry;
    BulkLineState state = BulkLineState::Waiting;
    qint64 orderId = 0; // of the placed order
    QString reference;  // of the placed order, or of the pending order it duplicates
    QString orderStatus;
    QString error;
};

// What the user chose for the duplicates the server reports during a run.
enum class DuplicateChoice { PlaceAll, SkipAll, PerLine };

// Why a run ended before its last line.
enum class BulkStop { None, Cancelled, Balance, SignedOut, UpdateRequired };

// Places one order per valid line of a bulk list, in list order and never more than two at a
// time. The first duplicate the server reports pauses the run and asks once what to do with
// duplicates; the choice holds for the rest of the run. A lack of balance, an ended session or a
// required update stops the run (the client's own handlers deal with the last two); any other
// refusal marks its line and the run goes on. Orders already placed stay in the results whatever
// happens. Its owner draws the results again on every `changed`.
class BulkOrderFlow : public QObject {
    Q_OBJECT

public:
    static constexpr int kMaxInFlight = 2;
    // Milliseconds from any fixed point; the run's estimate of the time left reads it.
    using Clock = std::function<qint64()>;

    // The invalid lines are left out; the quantity and the additional fields go with every order.
    BulkOrderFlow(ServiceItem service, const QList<BulkLine> &lines, qint64 quantity,
                  QMap<QString, QString> customValues, TranslateFn t, Clock clock = {},
                  QObject *parent = nullptr);

    void start();
    // Sends nothing more; the requests on their way still land in the results.
    void cancel();

    // The once-per-run question is open: the run waits for chooseDuplicates().
    bool asksForChoice() const;
    // With the per-line choice: the result whose duplicate waits for decideLine(), else none.
    std::optional<int> askedLine() const;
    // The server's report behind the open question.
    std::optional<DuplicateOrderWarning> askedWarning() const;
    void chooseDuplicates(DuplicateChoice choice);
    void decideLine(bool place);

    const QList<BulkResult> &results() const { return _results; }
    int total() const { return int(_results.size()); }
    int done() const;
    int inFlight() const { return _inFlight; }
    // Milliseconds until the last line is answered, once a line was answered.
    std::optional<qint64> remainingMs() const;
    bool isFinished() const;
    // Leaving now would drop lines not yet sent.
    bool isSending() const { return _started && _stop == BulkStop::None && !isFinished(); }
    BulkStop stopReason() const { return _stop; }
    // The server's words for a stop on balance; empty otherwise.
    const QString &stopMessage() const { return _stopMessage; }

Q_SIGNALS:
    void changed();
    void finished();

private:
    struct Asked {
        int index;
        DuplicateOrderWarning warning;
    };

    void _pump();
    void _launch(int index, bool forceDuplicate);
    QCoro::Task<> _send(int index, bool forceDuplicate);
    void _onDuplicate(int index, const DuplicateOrderWarning &warning);
    void _answer(const Asked &asked, bool place);
    void _skip(int index, const DuplicateOrderWarning &warning);
    void _halt(BulkStop reason, const QString &message = {});
    // Sends what may be sent now, tells the owner and announces the end once it came.
    void _resume();
    void _settle();

    ServiceItem _service;
    qint64 _quantity;
    QMap<QString, QString> _customValues;
    TranslateFn _t;
    Clock _clock;
    ApiService _api;
    QList<BulkResult> _results;
    QList<Asked> _asked;
    std::optional<DuplicateChoice> _choice;
    int _next = 0;
    int _inFlight = 0;
    bool _started = false;
    bool _finishAnnounced = false;
    qint64 _startedAt = 0;
    BulkStop _stop = BulkStop::None;
    QString _stopMessage;
};

} // namespace orvo
