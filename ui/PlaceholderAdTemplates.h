#pragma once

// The banner strip's resource name.
inline constexpr const char* kPlaceholderAdBannerTemplate = "PlaceholderAdBanner";

// Registers the local ad's full-screen view ("PlaceholderAd") and its banner strip.
void RegisterPlaceholderAdTemplates();
