#pragma once
// Links: opening web pages and composed mail with the system.
//
// open(url) is fire and forget: it returns at once and never waits for the
// opener. Only https: and mailto: links are accepted (the scheme in any
// case); anything else is refused and goes nowhere. In System mode the
// link is handed to the desktop opener (xdg-open) as one argument of an
// argument vector, on a background thread, never through a shell. Before
// that, the characters a URI cannot carry (space, line feed and other
// controls, non-ASCII bytes, and " < > \ ^ ` { | }, and a % that does not
// start an escape) are percent-encoded, so a mail body with line feeds
// arrives as written.
//
// Record mode (the default, used headless) opens nothing and keeps every
// request, refused ones included, for tests and the script driver. The
// window app switches to System mode.

#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Links {
public:
  enum class Mode { Record, System };
  struct Opened {
    std::string url;       // as the game composed it
    std::string handedOn;  // as it went (or would go) to the system; empty when refused
    bool refused = false;
  };

  static void setMode(Mode mode);
  static Mode mode();

  // True when the link was accepted (its scheme is allowed); the outcome of
  // the opener itself is never reported.
  static bool open(std::string_view url);

  static bool allowed(std::string_view url);
  static std::string encodeForSystem(std::string_view url);

  // Record mode: the requests so far, oldest first.
  static std::vector<Opened> recorded();
  static void clearRecorded();
};

inline bool openExternal(std::string_view url) { return Links::open(url); }

}  // namespace rt
