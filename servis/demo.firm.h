#pragma once

// Sign-in data and installation keys of the demo firm. Demo values for the stand-in service and its
// demo configuration only; the client reads its keys from the installation settings.
namespace servis::demo {

inline constexpr char kMail[] = "demo@vorlrezed.test";
inline constexpr char kPassword[] = "demo1234";
inline constexpr char kCashierMail[] = "kasiyer@vorlrezed.test";
inline constexpr char kCashierPassword[] = "kasa1234";

// The password-reset client key ("xKey", 24 letters, digits and hyphens).
inline constexpr char kClientKey[] = "demo-vorl-rezed-key-0001";
// The local store's 32-character key written to the demo configuration.
inline constexpr char kStorageKey[] = "vorlrezed-demo-depolama-anahtari";
// The place-search key of the demo configuration (39 characters, as the outside service's keys).
inline constexpr char kPlacesKey[] = "vorl-rezed-demo-yer-arama-anahtari-0001";
static_assert(sizeof(kPlacesKey) == 40);

} // namespace servis::demo
