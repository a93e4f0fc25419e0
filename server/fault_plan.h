#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace orvo::sim {

// The kinds of misbehaviour the sim can put into its replies, in the order their probabilities
// are laid on the unit interval.
enum class FaultKind {
    Status500,
    Status502,
    Status503,
    Slow,
    Cut,
    Truncate,
    ContentType,
    Shape,
    Unauthorized,
    UpdateRequired,
    TooManyRequests,
};

inline constexpr int kFaultKindCount = 11;

// The name a kind has on the command line and in the statistics ("500", "slow", "shape").
QString faultName(FaultKind kind);
std::optional<FaultKind> faultKindNamed(const QString &name);

struct FaultRate {
    FaultKind kind;
    double probability;
};

// Parses "500=0.02,slow=0.01,..." into rates; on a mistake returns nothing and fills `error`.
// Each name may appear once, each probability is from 0 to 1 and together they are at most 1.
std::optional<QList<FaultRate>> parseFaultPlan(const QString &text, QString &error);

} // namespace orvo::sim
