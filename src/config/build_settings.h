#pragma once

namespace orvo {

// The product's privacy-policy page, opened from the entry screens.
inline constexpr const char *kPrivacyPolicyUrl = "https://orvo.example.com/privacy";

// Where "Open in Binance" goes when the server sent no payment link of its own.
inline constexpr const char *kBinancePayStartUrl = "https://pay.binance.com/en";

} // namespace orvo
