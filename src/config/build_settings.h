#pragma once

namespace orvo {

// The product's privacy-policy page, opened from the entry screens.
inline constexpr const char *kPrivacyPolicyUrl = "https://orvo.example.com/privacy";

} // namespace orvo
