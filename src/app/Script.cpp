/*
 * Runs a text script against the headless app, one command per line, and turns the outcome into an
 * exit status. Each line loses its comment, is split into words and is dispatched on the first
 * word; a command either injects input, moves virtual time, prints state or checks it. Nodes are
 * named by dotted paths that start at the stage, the app's document or the hosted level, and are
 * looked up afresh for every command. A command that cannot go on throws, which ends the script at
 * that line, as does the app quitting.
 */
#include "app/Script.h"

#include <algorithm>
#include <charconv>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

#include "app/Aim.h"
#include "app/Monkey.h"
#include "runtime/backend/headless/Inject.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Find.h"
#include "runtime/display/Input.h"
#include "runtime/display/TextBox.h"
#include "runtime/render/Renderer.h"
#include "runtime/storage/JsonCodec.h"
#include "runtime/storage/RecordFile.h"
#include "runtime/system/AppEvents.h"
#include "runtime/system/Links.h"
#include "runtime/system/WallClock.h"
#include "shell/GameShell.h"

namespace app {

namespace {

// Background work (a download, a file read) finishes in real time; a wait
// gives it this long to post its result before virtual time moves on.
constexpr double kJobGraceMs = 30000;

// Ends the script. Status 2 means the script or its surroundings are at fault (unknown command,
// bad argument, no such node); status 1 means the game did not do what was asked (an unmet
// expectation, a level that would not host, a monkey finding). runScript() returns the status as
// it is.
struct Failure {
  int status;
  std::string message;
};

// Splits on runs of blanks and knows no quoting, so no single argument can contain a blank. Only
// expect gets round this, by going back to the line itself.
std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream is(line);
  for (std::string w; is >> w;) out.push_back(w);
  return out;
}

// The line without its comment: '#' at the start or after a blank.
std::string stripComment(const std::string& line) {
  // A '#' inside a word is kept, so "print stage.a#b" stays whole, while "wait 5 # settle" becomes
  // "wait 5 ".
  for (std::size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
  return line;
}

// The rest of the line after the first n words, trimmed.
std::string restAfter(const std::string& line, int n) {
  // Blanks inside the rest are kept, which joining the split words would lose: for "expect level.t
  // text  a  b " and n = 3 the result is "a  b". With n words or fewer on the line, i runs to its
  // end and the result is empty.
  std::size_t i = 0;
  for (int k = 0; k < n; ++k) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
  }
  while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
  std::size_t e = line.size();
  while (e > i && std::isspace(static_cast<unsigned char>(line[e - 1]))) --e;
  return line.substr(i, e - i);
}

// from_chars ignores the locale and skips no blanks, and the check of r.ptr refuses trailing
// characters: "12.5" parses, "12ms" and "+12" do not.
bool parseNumber(const std::string& s, double& v) {
  const char* b = s.data();
  const char* e = b + s.size();
  auto r = std::from_chars(b, e, v);
  return r.ec == std::errc() && r.ptr == e;
}

// Unlike parseNumber, this accepts a leading '+', which from_chars itself refuses. A number too
// large for long long fails as well, and v is then left unset, so callers must test the result
// first.
bool parseInt(const std::string& s, long long& v) {
  const char* b = s.data();
  const char* e = b + s.size();
  if (b != e && *b == '+') ++b;
  auto r = std::from_chars(b, e, v);
  return r.ec == std::errc() && r.ptr == e && b != e;
}

// Never fails: a value the codec cannot encode prints as "undefined", just like an undefined one.
std::string json(const rt::Value& v) {
  if (v.isUndefined()) return "undefined";
  auto r = rt::JsonCodec::encode(v);
  return r ? r.value() : "undefined";
}

// One Runner serves the whole script, because the level that host remembers is needed by a later
// monkey line.
class Runner {
public:
  Runner(ScriptContext& ctx, std::ostream& out) : ctx_(ctx), out_(out) {}

  // Throws Failure for a failed command.
  void run(const std::string& rawLine) {
    // Kept beyond the split into words, since expect takes its value from here with the spacing
    // intact.
    line_ = stripComment(rawLine);
    auto w = words(line_);
    if (w.empty()) return;
    const std::string& cmd = w[0];
    // w counts the command word too, hence n + 1.
    auto need = [&](std::size_t n) {
      if (w.size() != n + 1) bad("'" + cmd + "' takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s"));
    };
    if (cmd == "wait") {
      need(1);
      double ms;
      if (!parseNumber(w[1], ms) || ms < 0) bad("bad duration '" + w[1] + "'");
      wait(ms);
    } else if (cmd == "ticks") {
      need(1);
      long long n;
      if (!parseInt(w[1], n) || n < 0) bad("bad tick count '" + w[1] + "'");
      // Jobs settle before every tick, so that a result posted by background work is there for
      // that frame. A quit cuts the count short.
      for (long long i = 0; i < n && !quit(); ++i) {
        settleJobs();
        ctx_.harness.tick();
      }
    } else if (cmd == "tap" || cmd == "press" || cmd == "release") {
      need(1);
      // Only a point is passed on, not the node: what receives the event is decided by what lies
      // at that point of the stage.
      rt::Point p = centreOf(w[1]);
      if (cmd == "tap") rt::headless::tap(stage(), p.x, p.y);
      if (cmd == "press") rt::headless::press(stage(), p.x, p.y);
      if (cmd == "release") rt::headless::release(stage(), p.x, p.y);
    } else if (cmd == "drag") {
      need(2);
      // Both ends are worked out before the press. A wrong second path thus fails without leaving
      // the pointer down, and the goal is not affected by what the press changes.
      rt::Point from = centreOf(w[1]), to = centreOf(w[2]);
      rt::headless::press(stage(), from.x, from.y);
      rt::headless::move(stage(), to.x, to.y);
      rt::headless::release(stage(), to.x, to.y);
    } else if (cmd == "tapat" || cmd == "pressat" || cmd == "moveto" || cmd == "releaseat") {
      need(2);
      double x, y;
      if (!parseNumber(w[1], x) || !parseNumber(w[2], y)) bad("bad coordinates");
      if (cmd == "tapat") rt::headless::tap(stage(), x, y);
      if (cmd == "pressat") rt::headless::press(stage(), x, y);
      if (cmd == "moveto") rt::headless::move(stage(), x, y);
      if (cmd == "releaseat") rt::headless::release(stage(), x, y);
    } else if (cmd == "cancel") {
      // The pointer is lost while down (the window lost focus): the press
      // ends without a release position and no tap follows.
      need(0);
      rt::PointerInput::cancel(stage());
    } else if (cmd == "key") {
      need(1);
      if (w[1] != "back") bad("unknown key '" + w[1] + "'");
      rt::headless::keyBack();
    } else if (cmd == "app") {
      need(1);
      if (w[1] == "activate") {
        rt::headless::activate();
      } else if (w[1] == "deactivate") {
        rt::headless::deactivate();
      } else if (w[1] == "idle") {
        // The player leaves the device alone for the idle threshold.
        wait(rt::AppEvents::idleSeconds() * 1000.0);
      } else if (w[1] == "exit") {
        rt::headless::requestExit();
      } else {
        bad("unknown app event '" + w[1] + "'");
      }
    } else if (cmd == "clock") {
      need(1);
      long long ms;
      // The first character picks the mode and the rest is a signed number: "+5000" moves the
      // clock on by five seconds, "+-5000" back by five, "=0" sets it to the epoch.
      std::string arg = w[1].substr(std::min<std::size_t>(1, w[1].size()));
      if (w[1].size() < 2 || (w[1][0] != '+' && w[1][0] != '=') || !parseInt(arg, ms))
        bad("clock takes +MS or =MS");
      if (w[1][0] == '+')
        rt::WallClock::shift(ms);
      else
        rt::WallClock::set(ms);
    } else if (cmd == "print") {
      need(1);
      print(w[1]);
    } else if (cmd == "children") {
      need(1);
      printChildren(w[1]);
    } else if (cmd == "printsave") {
      need(1);
      printSave(w[1]);
    } else if (cmd == "host") {
      need(2);
      long long n;
      if (!parseInt(w[1], n) || n < 1 || n > 100) bad("bad level number '" + w[1] + "'");
      if (!ctx_.hostLevel) bad("this driver hosts no level files");
      if (std::string why = ctx_.hostLevel(static_cast<int>(n), w[2]); !why.empty()) failed(why);
      // Reached only when hosting succeeded, so a failed host never replaces the level remembered
      // for monkey.
      hosted_ = {static_cast<int>(n), w[2]};
    } else if (cmd == "monkey") {
      need(2);
      long long actions, seed;
      if (!parseInt(w[1], actions) || actions < 0) bad("bad action count '" + w[1] + "'");
      if (!parseInt(w[2], seed) || seed < 0) bad("bad seed '" + w[2] + "'");
      monkey(static_cast<int>(actions), static_cast<uint64_t>(seed));
    } else if (cmd == "printlinks") {
      need(0);
      printLinks();
    } else if (cmd == "shot") {
      need(1);
      auto r = rt::savePng(stage(), w[1]);
      if (!r) bad(r.error().reason);
    } else if (cmd == "expect") {
      // The value may be several words but needs at least one, so an empty text has to be given as
      // a quoted JSON string.
      if (w.size() < 4) bad("'expect' takes PATH ATTR VALUE");
      expect(w[1], w[2], restAfter(line_, 3));
    } else {
      bad("unknown command '" + cmd + "'");
    }
  }

  bool quit() const { return rt::Runtime::get().quitRequested(); }

private:
  [[noreturn]] void bad(const std::string& why) { throw Failure{2, why}; }
  [[noreturn]] void failed(const std::string& why) { throw Failure{1, why}; }

  rt::StageRoot& stage() { return ctx_.harness.stage(); }

  // Waits in real time, and only while jobs are running, so a script without background work loses
  // no time here.
  void settleJobs() {
    if (rt::Runtime::get().runningJobs() > 0) rt::Runtime::get().waitForJobs(kJobGraceMs);
  }

  void wait(double ms) {
    auto& rtm = rt::Runtime::get();
    while (ms > 0 && !quit()) {
      settleJobs();
      // No step is longer than a frame: at a period of 40 ms, "wait 100" steps 40, 40 and 20.
      double step = std::min(ms, rtm.framePeriodMs());
      ctx_.harness.step(step);
      ms -= step;
    }
    // Picks up jobs that the last step started, so that the next command sees their results. It
    // also makes "wait 0" a way to settle jobs without moving virtual time.
    settleJobs();
  }

  // Splits at the first dot: "level.a.b" gives the root "level" and the rest "a.b", and a bare
  // root gives the root node itself. An unknown or absent root throws, but a rest that leads
  // nowhere returns null, which print() relies on to try a property instead.
  rt::NodePtr resolve(const std::string& path) {
    std::string_view p = path;
    std::string_view root = p.substr(0, p.find('.'));
    std::string_view rest = root.size() < p.size() ? p.substr(root.size() + 1) : std::string_view{};
    rt::NodePtr base;
    if (root == "stage") {
      base = ctx_.harness.stagePtr();
    } else if (root == "shell") {
      base = ctx_.document;
      if (!base) bad("no app document is shown");
    } else if (root == "level") {
      if (ctx_.level) base = ctx_.level();
      if (!base) bad("no level is hosted");
    } else {
      bad("a path starts with stage, shell or level: '" + path + "'");
    }
    return rest.empty() ? base : rt::findPath(*base, rest);
  }

  rt::NodePtr resolveOrFail(const std::string& path) {
    rt::NodePtr n = resolve(path);
    if (!n) bad("no object at " + path);
    return n;
  }

  rt::Point centreOf(const std::string& path) {
    rt::NodePtr n = resolveOrFail(path);
    rt::Rect b = visibleBox(*n);
    // With no extent either way there is no drawn content to aim at, so the node's own origin is
    // used. A box that is flat in just one direction still has a usable middle.
    if (b.w <= 0 && b.h <= 0) return n->localToGlobal({0, 0});
    return {b.x + b.w / 2, b.y + b.h / 2};
  }

  // A node wins over a property of the same name. If "level.hero.score" is no node, the path is
  // cut at its last dot and "score" is read as a property of "level.hero".
  void print(const std::string& path) {
    if (rt::NodePtr n = resolve(path)) {
      out_ << path << describe(*n) << "\n";
      return;
    }
    auto dot = path.rfind('.');
    if (dot == std::string::npos) bad("no object at " + path);
    rt::NodePtr owner = resolve(path.substr(0, dot));
    if (!owner) bad("no object at " + path.substr(0, dot));
    const rt::Value v = owner->propOr(path.substr(dot + 1));
    if (v.isUndefined()) bad("no object or property at " + path);
    out_ << path << " = " << json(v) << "\n";
  }

  // The node's named children, one line each, as print shows them.
  void printChildren(const std::string& path) {
    rt::NodePtr n = resolveOrFail(path);
    auto* g = dynamic_cast<const rt::Group*>(n.get());
    // A node that cannot have children prints nothing and is no failure.
    if (!g) return;
    for (const auto& c : g->children())
      if (c && !c->name().empty()) out_ << path << "." << c->name() << describe(*c) << "\n";
  }

  static std::string describe(const rt::Node& n) {
    std::string s;
    if (auto* c = dynamic_cast<const rt::Clip*>(&n)) {
      s += " frame=" + std::to_string(c->frame().n);
      s += " label=" + c->labelHere().value_or("");
    }
    s += std::string(" visible=") + (n.shown() ? "true" : "false");
    // Encoded as JSON so that a text with line breaks still takes one line of output.
    if (auto* t = dynamic_cast<const rt::TextBox*>(&n)) s += " text=" + json(rt::Value(t->text()));
    return s;
  }

  // A missing or damaged record is printed as a word, not thrown, so the script carries on and its
  // output shows the state.
  void printSave(const std::string& name) {
    auto r = rt::RecordFile::read(name);
    switch (r.status) {
      case rt::RecordFile::Status::Ok: out_ << json(r.value) << "\n"; break;
      case rt::RecordFile::Status::Missing: out_ << "missing\n"; break;
      case rt::RecordFile::Status::Unreadable: out_ << "unreadable\n"; break;
      case rt::RecordFile::Status::Undecodable: out_ << "undecodable\n"; break;
    }
  }

  // The links the app asked to open since the last printlinks, as it
  // composed them, as one JSON array; headless nothing is opened.
  void printLinks() {
    std::string line = "[";
    // The size is 1 while only the bracket is there, so the comma goes before each link but the
    // first.
    for (const auto& l : rt::Links::recorded()) line += (line.size() > 1 ? "," : "") + json(rt::Value(l.url));
    rt::Links::clearRecorded();
    out_ << line << "]\n";
  }

  void expect(const std::string& path, const std::string& attr, std::string want) {
    rt::NodePtr n = resolveOrFail(path);
    // A quoted value is decoded as JSON, which allows blanks at its ends and escapes such as \n.
    // Anything else is compared as written.
    if (!want.empty() && want.front() == '"') {
      auto v = rt::JsonCodec::decode(want);
      if (!v || !v.value().isText()) bad("bad quoted value " + want);
      want = v.value().asText();
    }
    std::string got;
    auto* clip = dynamic_cast<const rt::Clip*>(n.get());
    if (attr == "frame" || attr == "label") {
      if (!clip) failed(path + " is not a clip");
      got = attr == "frame" ? std::to_string(clip->frame().n) : clip->labelHere().value_or("");
    } else if (attr == "visible") {
      // Checked so that a misspelt value is reported as a script error (2), not as a mismatch (1).
      if (want != "true" && want != "false") bad("visible is true or false");
      got = n->shown() ? "true" : "false";
    } else if (attr == "text") {
      auto* t = dynamic_cast<const rt::TextBox*>(n.get());
      if (!t) failed(path + " is not a text box");
      got = t->text();
    } else {
      bad("unknown attribute '" + attr + "' (frame, label, visible or text)");
    }
    // The comparison is of text, also for frames: "05" does not match frame 5.
    if (got != want) failed("expected " + path + " " + attr + " " + want + ", got " + got);
  }

  // Random actions on the level that `host` hosted, hosting it again from
  // the same file whenever it is left.
  void monkey(int actions, uint64_t seed) {
    auto* shell = dynamic_cast<qh::GameShell*>(ctx_.document.get());
    if (!shell || hosted_.file.empty()) bad("monkey plays a level that host has hosted");
    // Game time goes through wait(), so jobs settle between the monkey's steps as they do for the
    // script's own waits.
    MonkeyWorld world{stage(), *shell, [this](double ms) { wait(ms); },
                      [this] { return ctx_.hostLevel(hosted_.level, hosted_.file); }};
    MonkeyReport r = runMonkey(world, actions, seed);
    if (!r.finding.empty()) failed(r.finding);
    out_ << "monkey: " << r.actions << " actions, the level hosted again " << r.hostedAgain << " times"
         << (r.quit ? ", then the app quit" : "") << "\n";
  }

  struct Hosted {
    int level = 0;
    std::string file;
  };

  ScriptContext& ctx_;
  std::ostream& out_;
  std::string line_;
  Hosted hosted_;
};

}  // namespace

// Returns 0 at the end of the input or once the app has quit, otherwise the status of the first
// line that failed. Blank and comment lines are counted too, so the reported number matches the
// script.
int runScript(std::istream& in, ScriptContext& ctx, std::ostream& out, std::ostream& err) {
  Runner runner(ctx, out);
  int lineNo = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNo;
    // getline removes only the '\n', so a script with Windows line ends would otherwise keep a
    // '\r' on each line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    try {
      runner.run(line);
    } catch (const Failure& f) {
      // Flushed first, so that the output of earlier commands comes before the message when both
      // streams go to the same place.
      out.flush();
      err << ctx.scriptName << ":" << lineNo << ": " << f.message << "\n";
      return f.status;
    } catch (const std::exception& e) {
      out.flush();
      err << ctx.scriptName << ":" << lineNo << ": " << e.what() << "\n";
      return 2;
    }
    out.flush();
    // The lines after a quit are not run, and quitting counts as success.
    if (runner.quit()) return 0;
  }
  return 0;
}

}  // namespace app
