/*
 * Turns a JSON art source into the bytes of a movie. Shorthand symbols and placements are expanded
 * into plain ones, the files they name are gathered as numbered blobs, and manifest and blobs are
 * written into one container. packMovie reads the source and passes its text to packMovieText,
 * which runs a single Packer and then loads the finished bytes, so a source that expands well but
 * makes an unloadable movie is still an error. The expansion has to finish before the blobs and
 * inputs are taken, since it is what fills them.
 */
#include "Pack.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "languages/LanguageList.h"
#include "runtime/movie/Movie.h"
#include "runtime/movie/MovieFile.h"

namespace rt::pack {
namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

// Source errors travel as exceptions inside the packer and become one
// Error at its edge.
struct SourceError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Packer {
public:
  explicit Packer(fs::path base) : base_(std::move(base)) {}

  // Keys other than "symbols" and "sounds" are copied as they stand. The result has a symbol list
  // even if the source gives none, while "sounds" appears only when the source has it.
  json expand(const json& src) {
    if (!src.is_object()) throw SourceError("the source is not a JSON object");
    json out = json::object();
    for (auto& [k, v] : src.items()) {
      if (k == "symbols" || k == "sounds") continue;
      out[k] = v;
    }
    json symbols = json::array();
    if (src.contains("symbols")) {
      if (!src["symbols"].is_array()) throw SourceError("'symbols' is not a list");
      for (const json& s : src["symbols"]) expandSymbol(s, symbols);
    }
    out["symbols"] = std::move(symbols);
    if (src.contains("sounds")) {
      if (!src["sounds"].is_array()) throw SourceError("'sounds' is not a list");
      json sounds = json::array();
      for (json s : src["sounds"]) {
        if (s.is_object() && s.contains("file")) {
          std::string file = str(s, "file");
          // A format written in the source is kept. Without one, the extension .ogg gives "ogg"
          // and anything else gives "wav".
          if (!s.contains("format")) {
            std::string ext = fs::path(file).extension().string();
            s["format"] = ext == ".ogg" ? "ogg" : "wav";
          }
          s["blob"] = blob(file);
          s.erase("file");
        }
        sounds.push_back(std::move(s));
      }
      out["sounds"] = std::move(sounds);
    }
    return out;
  }

  // A blob's position here is the number the manifest refers to it by, so entries may be added at
  // the end but not reordered or removed.
  std::vector<std::vector<uint8_t>> blobs;
  std::vector<fs::path> inputs;

private:
  static std::string str(const json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_string()) throw SourceError(std::string("'") + key + "' missing or not text");
    return it->get<std::string>();
  }

  // The blob index of a file, read once however often it is named.
  int blob(const std::string& file) {
    fs::path rel(file);
    if (rel.is_absolute()) throw SourceError("file paths are relative to the source: " + file);
    // The normalised path is the cache key, so "img/a.png" and "img/../img/a.png" share one blob.
    // Normalising works on the text alone and does not look at the disk.
    fs::path p = (base_ / rel).lexically_normal();
    auto it = files_.find(p.string());
    if (it != files_.end()) return it->second;
    std::ifstream in(p, std::ios::binary);
    if (!in) throw SourceError("cannot read " + p.string());
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int index = int(blobs.size());
    blobs.push_back(std::move(bytes));
    inputs.push_back(p);
    files_.emplace(p.string(), index);
    return index;
  }

  static json placement(json p) {
    if (!p.is_object()) throw SourceError("a placement is not an object");
    // "frame" is short for a placement of one frame. It is resolved before the transform below,
    // which takes its key frame from "first".
    if (p.contains("frame")) {
      p["first"] = p["frame"];
      p["last"] = p["frame"];
      p.erase("frame");
    }
    static const char* keyFields[] = {"x", "y", "scaleX", "scaleY", "rotation", "alpha", "matrix"};
    json key = json::object();
    for (const char* f : keyFields) {
      if (p.contains(f)) {
        key[f] = p[f];
        p.erase(f);
      }
    }
    // Loose transform fields become a single key at the start of the placement: {"frame": 3, "x":
    // 10} ends as first 3, last 3 and one key with frame 3 and x 10. Without "first" the key goes
    // on frame 1.
    if (!key.empty()) {
      if (p.contains("keys")) throw SourceError("a placement gives either 'keys' or a transform");
      key["frame"] = p.value("first", json(1));
      p["keys"] = json::array({key});
    }
    return p;
  }

  void expandClipPlacements(json& s) {
    if (!s.contains("placements")) return;
    if (!s["placements"].is_array()) throw SourceError("'placements' is not a list");
    json places = json::array();
    for (const json& p : s["placements"]) places.push_back(placement(p));
    s["placements"] = std::move(places);
  }

  void expandSymbol(json s, json& out) {
    if (!s.is_object()) throw SourceError("a symbol is not an object");
    std::string kind = s.value("kind", std::string());
    std::string id = str(s, "id");
    // The nested catches put the symbol's id in front of the message, including errors thrown
    // while a caption or per-frame clip is expanded. Those two kinds append their own results and
    // return; the others fall through to the push at the end.
    try {
      if (kind == "caption") return expandCaption(s, out);
      if (kind == "perFrame") return expandPerFrame(s, out);
      if (kind == "clip") expandClipPlacements(s);
      if (kind == "image" && s.contains("file")) {
        s["blob"] = blob(str(s, "file"));
        s.erase("file");
      }
    } catch (const json::exception& e) {
      throw SourceError("symbol '" + id + "': " + e.what());
    } catch (const SourceError& e) {
      throw SourceError("symbol '" + id + "': " + e.what());
    }
    out.push_back(std::move(s));
  }

  void expandCaption(const json& s, json& out) {
    const std::string id = str(s, "id");
    const bool images = s.contains("images");
    const json& table = images ? s["images"] : s.at("texts");
    if (!table.is_object() || !table.contains("english")) throw SourceError("a caption needs an \"english\" entry");
    json clip = {{"id", id}, {"kind", "clip"}, {"frames", qh::kLanguages.size()}, {"resting", true}, {"localised", true}};
    for (const char* k : {"linkage", "params"})
      if (s.contains(k)) clip[k] = s[k];
    json labels = json::array(), places = json::array();
    int frame = 1;
    for (std::string_view lang : qh::kLanguages) {
      std::string l(lang);
      // A language without an entry uses the English one. With images this costs no extra blob,
      // since the same file gives the same index.
      const json& entry = table.contains(l) ? table[l] : table["english"];
      std::string partId = id + "@" + l;
      json part;
      if (images) {
        part = {{"id", partId}, {"kind", "image"}, {"blob", blob(entry.get<std::string>())}};
      } else {
        part = {{"id", partId}, {"kind", "text"}, {"text", entry.get<std::string>()}, {"takesPointer", false}};
        for (const char* k : {"width", "height", "font", "size", "color", "align", "bold"})
          if (s.contains(k)) part[k] = s[k];
      }
      out.push_back(std::move(part));
      labels.push_back({{"name", l}, {"frame", frame}});
      // Each part stands alone on its language's frame: the third language gets its label and its
      // only placement on frame 3. They can share depth 1 because no two meet on a frame.
      places.push_back({{"symbol", partId}, {"depth", 1}, {"first", frame}, {"last", frame}});
      ++frame;
    }
    clip["labels"] = std::move(labels);
    clip["placements"] = std::move(places);
    out.push_back(std::move(clip));
  }

  void expandPerFrame(const json& s, json& out) {
    const json& items = s.at("items");
    if (!items.is_array() || items.empty()) throw SourceError("'items' must be a non-empty list");
    json clip = {{"id", str(s, "id")}, {"kind", "clip"}, {"frames", items.size()}, {"resting", s.value("resting", true)}};
    for (const char* k : {"linkage", "params", "labels", "shapes", "localised"})
      if (s.contains(k)) clip[k] = s[k];
    json places = json::array();
    int frame = 1;
    // An item's position decides its frame, and null leaves that frame empty while still counting:
    // ["a", null, "b"] makes three frames with a on 1 and b on 3.
    for (const json& item : items) {
      if (!item.is_null()) {
        json p = item.is_string() ? json{{"symbol", item}} : item;
        if (!p.is_object()) throw SourceError("an item is a symbol id, null or an object");
        // A name on the symbol is the default for its items; one given by an item wins.
        if (!p.contains("name") && s.contains("name")) p["name"] = s["name"];
        p["depth"] = p.value("depth", 1);
        // Set last, so it replaces any "frame" an item brought along, and placement then turns it
        // into "first" and "last".
        p["frame"] = frame;
        places.push_back(placement(p));
      }
      ++frame;
    }
    clip["placements"] = std::move(places);
    out.push_back(std::move(clip));
  }

  fs::path base_;
  std::map<std::string, int> files_;
};

}  // namespace

Result<Packed> packMovieText(const std::string& sourceText, const fs::path& baseDir) {
  Packed packed;
  std::string manifest;
  Packer packer(baseDir);
  try {
    json src = json::parse(sourceText);
    manifest = packer.expand(src).dump();
  } catch (const json::exception& e) {
    return fail(std::string("bad art source: ") + e.what());
  } catch (const SourceError& e) {
    return fail(e.what());
  }
  packed.bytes = writeContainer(manifest, packer.blobs);
  packed.inputs = std::move(packer.inputs);
  MovieLoadOptions opts;
  opts.documentClass = DocumentClass::Ignore;
  // The bytes that are returned are the ones loaded here, so the loader's own rules decide whether
  // packing succeeded and its error is passed on unchanged.
  auto check = Movie::fromBytes(packed.bytes, opts);
  if (!check.ok()) return check.error();
  return packed;
}

Result<Packed> packMovie(const fs::path& source) {
  std::ifstream in(source, std::ios::binary);
  if (!in) return fail("cannot read " + source.string());
  std::stringstream ss;
  ss << in.rdbuf();
  // Files named in the source are looked up from the directory that holds it, not from the working
  // directory.
  auto packed = packMovieText(ss.str(), source.parent_path());
  if (!packed.ok()) return fail(source.string() + ": " + packed.error().reason);
  // The source goes in front, so the list covers the files that were read to make the movie.
  packed.value().inputs.insert(packed.value().inputs.begin(), source);
  return packed;
}

}  // namespace rt::pack
