#pragma once

#include "tools/shots/shot_options.h"

#include <QCoroTask>

namespace orvo::shots {

// Connects, signs in when asked, opens each route in an offscreen window and writes its picture.
// Gives the process exit code; failures are explained on standard error.
QCoro::Task<int> takeShots(ShotOptions options);

} // namespace orvo::shots
