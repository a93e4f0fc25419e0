#include "config/text_events.h"

namespace orvo {

TextEvents &TextEvents::instance() {
    // Never destroyed: widgets still connected at exit must not outlive their sender.
    static TextEvents *const events = new TextEvents;
    return *events;
}

} // namespace orvo
