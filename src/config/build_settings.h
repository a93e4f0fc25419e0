#pragma once

namespace orvo {

// The product's privacy-policy page, opened from the entry screens.
inline constexpr const char *kPrivacyPolicyUrl = "https://orvo.example.com/privacy";

// Public link prefixes of the two messaging services a server may name as support channels: a
// Telegram user name and a WhatsApp phone number (digits only) are appended to them.
inline constexpr const char *kTelegramLinkPrefix = "https://t.me/";
inline constexpr const char *kWhatsAppLinkPrefix = "https://wa.me/";

// Where "Open in Binance" goes when the server sent no payment link of its own.
inline constexpr const char *kBinancePayStartUrl = "https://pay.binance.com/en";

} // namespace orvo
