/*
 * Builds complete addresses from the constants of the settings table: a link index outside its
 * list gives the developer page, and an empty server option gives the default server, on which the
 * probe address then rests.
 */
#include "shell/settings.h"

namespace qh {

namespace settings {

std::string appStorePage() { return std::string(app_storemarket) + std::string(app_air_id); }

std::string promoLink(int index) {
  if (index >= 0 && static_cast<std::size_t>(index) < KZPpromogamelistArr.size())
    return std::string(KZPpromogamelistArr[static_cast<std::size_t>(index)]);
  return std::string(app_devidpage);
}

std::string levelMapPromoLink(int index) {
  // Index 0 is an empty entry in this list, so it counts as outside, unlike in promoLink.
  if (index >= 1 && static_cast<std::size_t>(index) < levelselappegalistmoregamesArr.size())
    return std::string(levelselappegalistmoregamesArr[static_cast<std::size_t>(index)]);
  return std::string(app_devidpage);
}

}  // namespace settings

std::string ShellOptions::Gameserverurl() const {
  std::string url = levelServer.empty() ? std::string(settings::defaultLevelServer) : levelServer;
  // The default is not empty, so back() has a character to read.
  if (url.back() != '/') url += '/';
  return url;
}

std::string ShellOptions::probeAddress() const {
  if (!probeUrl.empty()) return probeUrl;
  return Gameserverurl() + std::string(settings::probePageName);
}

}  // namespace qh
