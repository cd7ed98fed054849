/*
 * Checks which addresses Links agrees to open, how it percent-encodes them, and how it hands them
 * to the desktop's opener program. The mode and the record are reached through static calls and
 * outlive a single test, so each test that opens a link sets its mode first. The last test starts
 * a real child process, a script found through PATH, and compares what that script received with
 * the encoder's own result. It puts the mode back to Record and restores PATH for the tests after
 * it.
 */
#include "runtime/system/Links.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

using rt::Links;

TEST(Links, OnlyHttpsAndMailtoAreAccepted) {
  struct Case { const char* url; bool allowed; };
  const Case cases[] = {
      {"https://example.org/walkthrough", true},
      {"HTTPS://example.org/", true},
      {"mailto:help@example.org?subject=Hi", true},
      {"http://example.org/", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https:", false},
      {"https:///path", false},
      {"mailto:", false},
      {"-https://example.org", false},  // could read as an option to the opener
      {" https://example.org", false},
      {"", false},
  };
  Links::setMode(Links::Mode::Record);
  // Entries left by an earlier test would shift the indexes used below.
  Links::clearRecorded();
  for (const auto& c : cases) EXPECT_EQ(Links::open(c.url), c.allowed) << c.url;

  // Refused links are recorded as well, in call order, so entry i belongs to case i. The size is
  // asserted first because the loop indexes cases by the record's length.
  auto rec = Links::recorded();
  ASSERT_EQ(rec.size(), std::size(cases));
  for (std::size_t i = 0; i < rec.size(); ++i) {
    EXPECT_EQ(rec[i].url, cases[i].url);
    EXPECT_EQ(rec[i].refused, !cases[i].allowed);
    if (rec[i].refused) {
      EXPECT_TRUE(rec[i].handedOn.empty());
    }
  }
}

TEST(Links, WhatAUriCannotCarryIsPercentEncoded) {
  struct Case { const char* in; const char* out; };
  const Case cases[] = {
      {"mailto:a@b.c?subject=Hello world&body=Line 1\nLine 2",
       "mailto:a@b.c?subject=Hello%20world&body=Line%201%0ALine%202"},
      {"mailto:a@b.c?body=Zo\u00e9 \u2013 ok\r\t", "mailto:a@b.c?body=Zo%C3%A9%20%E2%80%93%20ok%0D%09"},
      {"https://x.org/a%20b?q=1%", "https://x.org/a%20b?q=1%25"},  // escapes kept, a stray % encoded
      {"https://x.org/%zz", "https://x.org/%25zz"},
      {"https://x.org/<\"{|}\\^`>", "https://x.org/%3C%22%7B%7C%7D%5C%5E%60%3E"},
      {"https://x.org/?a=1&b=$(id);c='d'#f", "https://x.org/?a=1&b=$(id);c='d'#f"},
  };
  for (const auto& c : cases) EXPECT_EQ(Links::encodeForSystem(c.in), c.out) << c.in;
}

TEST(Links, SystemModeHandsTheLinkToTheOpenerAsOneArgument) {
  // A stand-in opener on PATH that writes its arguments, one per line.
  char tmpl[] = "/tmp/qh-links-XXXXXX";
  ASSERT_NE(::mkdtemp(tmpl), nullptr);
  std::filesystem::path dir = tmpl;
  std::filesystem::path out = dir / "args";
  {
    // The script writes args.tmp and then renames it, so once args exists its content is complete.
    std::ofstream s(dir / "xdg-open");
    s << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " << (dir / "args.tmp").string() << "\nmv "
      << (dir / "args.tmp").string() << " " << out.string() << "\n";
  }
  std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
  std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  // Put in front, the directory wins over an installed xdg-open, while the old entries still let
  // the script find mv.
  setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

  Links::setMode(Links::Mode::System);
  // If a shell ever interpreted this text, the part after the semicolon would create the file
  // checked for at the end.
  const char* url = "mailto:a@b.c?subject=Hi there&body=x;touch " "/tmp/qh-never\n$(id)";
  auto started = std::chrono::steady_clock::now();
  EXPECT_TRUE(Links::open(url));
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(100));  // never waits
  Links::setMode(Links::Mode::Record);

  // The opener runs on after open() returns, so its output is polled for, at most 400 times 5 ms,
  // or about two seconds.
  for (int i = 0; i < 400 && !std::filesystem::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::ifstream in(out);
  std::string all((std::istreambuf_iterator<char>(in)), {});
  // The script prints one line per argument, so a link split at its space or newline would give
  // extra lines.
  EXPECT_EQ(all, Links::encodeForSystem(url) + "\n");
  EXPECT_FALSE(std::filesystem::exists("/tmp/qh-never"));

  setenv("PATH", oldPath.c_str(), 1);
  std::filesystem::remove_all(dir);
}
