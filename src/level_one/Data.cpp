/*
 * Holds the progress of level one in memory: numbered flags in families, view hints, stored arrays
 * and the resume label. A flag is reached by family and number or by its composed name, and the
 * numbered ones end in slot(), which checks the range. setFlag also passes mirrored families on to
 * the save record when one is attached, while assign changes memory alone. Construction starts
 * from the state of resets(); sharedfun() then replaces most of it with what the record holds,
 * falling back to defaults for damaged entries.
 */
#include "level_one/Data.h"

#include <charconv>
#include <unordered_map>
#include <utility>

#include "level_one/LevelOneSaveRecord.h"
#include "runtime/display/Clip.h"

namespace qh::levelone {

namespace {

using Family = Data::Family;

// The size is the highest valid number, counted from 1, not an element count. The mirrored mark
// decides whether setFlag writes to the record; sharedfun does not consult it.
struct FamilyInfo {
  Family family;
  const char* prefix;
  const char* suffix;
  int size;
  bool mirrored;  // the record keeps it under the same name
};

// The rows must stand in the order of the Family enumerators, because info() uses the enumerator's
// value as the row index.
constexpr FamilyInfo kFamilies[] = {
    {Family::puzzlesolved, "puzzlesolved", "", Data::kPuzzlesolved, true},
    {Family::obj_taken, "obj_taken", "", Data::kObjTaken, true},
    {Family::obj_hit, "obj_hit", "", Data::kObjHit, true},
    {Family::Clue_saw, "Clue", "_saw", Data::kClueSaw, true},
    {Family::open, "open", "", Data::kOpen, true},
    {Family::swapvar, "swapvar", "", Data::kSwapvar, false},
    {Family::zoomhint, "zoomhint", "", Data::kZoomhint, false},
    {Family::mainhint, "mainhint", "", Data::kMainhint, false},
};

const FamilyInfo& info(Family f) { return kFamilies[static_cast<int>(f)]; }

// The four split view hints, kept beside the numbered zoomhint family.
constexpr const char* kZoomhintParts[] = {"zoomhint6_0", "zoomhint6_1", "zoomhint21_0", "zoomhint21_1"};

struct NameEntry {
  Family family;
  int n;         // the member's number, or -1 for a split view hint
  int part;      // index into kZoomhintParts when n is -1
};

struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

using NameTable = std::unordered_map<std::string, NameEntry, NameHash, std::equal_to<>>;

// Built once, at the first lookup. Names come from fieldName, so number 3 of Clue_saw is found
// under "Clue3_saw".
const NameTable& nameTable() {
  static const NameTable table = [] {
    NameTable t;
    for (const FamilyInfo& f : kFamilies)
      for (int n = 1; n <= f.size; ++n) t.emplace(fieldName(f.family, n), NameEntry{f.family, n, -1});
    for (int k = 0; k < 4; ++k) t.emplace(kZoomhintParts[k], NameEntry{Family::zoomhint, -1, k});
    return t;
  }();
  return table;
}

// A record value counts as a set flag only when it is the Boolean true, so a
// damaged entry never marks progress.
bool flagFrom(const rt::Value& v) { return v.isBool() && v.asBool(); }

// Accepts the prefix followed by a plain number from 1 to last. With "zoom" and 55, "zoom55"
// passes, while "zoom", "zoom07", "zoom5a" and "zoom56" fail.
bool numberedLabel(std::string_view label, std::string_view prefix, int last) {
  // Refusing a label no longer than the prefix also guarantees that digits is not empty when
  // front() reads it.
  if (label.size() <= prefix.size() || label.substr(0, prefix.size()) != prefix) return false;
  std::string_view digits = label.substr(prefix.size());
  if (digits.front() == '0') return false;
  int n = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // The parse must use up the whole rest of the label; a number too large for int fails through
  // ec.
  return ec == std::errc{} && end == digits.data() + digits.size() && n >= 1 && n <= last;
}

}  // namespace

std::string fieldName(Data::Family family, int n) {
  const FamilyInfo& f = info(family);
  return std::string(f.prefix) + std::to_string(n) + f.suffix;
}

// The length includes the leading empty text, so length 3 gives ["", 1, 1] and the ones start at
// index 1. A length of 0 still gives the one leading element.
rt::Value templateArray(int length) {
  rt::Value a = rt::Value::newList();
  auto list = a.list();
  list->reserve(static_cast<std::size_t>(length));
  list->emplace_back("");
  for (int i = 1; i < length; ++i) list->emplace_back(1);
  return a;
}

bool isResumeLabel(std::string_view label) {
  return numberedLabel(label, "main", 10) || numberedLabel(label, "zoom", 55);
}

Data::Data() { resets(); }

bool* Data::slot(Family family, int n) { return const_cast<bool*>(std::as_const(*this).slot(family, n)); }

// Element 0 of a family is never handed out. A number outside 1 to size gives null, which callers
// must check before use.
const bool* Data::slot(Family family, int n) const {
  if (n < 1 || n > info(family).size) return nullptr;
  switch (family) {
    case Family::puzzlesolved: return &puzzlesolved_[n];
    case Family::obj_taken: return &obj_taken_[n];
    case Family::obj_hit: return &obj_hit_[n];
    case Family::Clue_saw: return &Clue_saw_[n];
    case Family::open: return &open_[n];
    case Family::swapvar: return &swapvar_[n];
    case Family::zoomhint: return &zoomhint_[n];
    case Family::mainhint: return &mainhint_[n];
  }
  return nullptr;
}

bool* Data::slotNamed(std::string_view name) { return const_cast<bool*>(std::as_const(*this).slotNamed(name)); }

const bool* Data::slotNamed(std::string_view name) const {
  const NameTable& t = nameTable();
  auto it = t.find(name);
  if (it == t.end()) return nullptr;
  const NameEntry& e = it->second;
  // The split hints have no number, so they go straight to their own array instead of through
  // slot().
  return e.n < 0 ? &zoomhintPart_[e.part] : slot(e.family, e.n);
}

bool Data::flag(Family family, int n) const {
  const bool* b = slot(family, n);
  return b && *b;
}

// A number out of range is ignored, in memory and in the record alike.
void Data::setFlag(Family family, int n) {
  bool* b = slot(family, n);
  if (!b) return;
  *b = true;
  if (record_ && info(family).mirrored) record_->setFlag(fieldName(family, n));
}

bool Data::flag(std::string_view name) const {
  const bool* b = slotNamed(name);
  return b && *b;
}

void Data::setFlag(std::string_view name) {
  auto it = nameTable().find(name);
  if (it == nameTable().end()) return;
  const NameEntry& e = it->second;
  // A split hint is set in memory only; the numbered flags go on to the other overload, which also
  // handles the record.
  if (e.n < 0) {
    zoomhintPart_[e.part] = true;
    return;
  }
  setFlag(e.family, e.n);
}

// Leaves the record untouched, so sharedfun can load flags without writing them back. Unknown
// names are ignored.
void Data::assign(std::string_view name, bool v) {
  if (bool* b = slotNamed(name)) *b = v;
}

// The label is taken unchecked here; sharedfun tests it when a game is resumed.
void Data::setCurrentlabel(std::string_view label) {
  currentlabel_ = std::string(label);
  if (record_) record_->setCurrentlabel(label);
}

// The result is a reference, so an index outside 0 to kStorearr needs a lasting empty value to
// refer to.
const rt::Value& Data::storearr(int n) const {
  static const rt::Value kNone;
  return n >= 0 && n <= kStorearr ? storearr_[n] : kNone;
}

// Works on memory alone and does not clear an attached record.
void Data::resets() {
  zoomhint_.fill(false);
  zoomhintPart_.fill(false);
  mainhint_.fill(false);
  currentlabel_ = "main1";
  charVar = 0;
  charName.clear();
  puzzlesolved_.fill(false);
  obj_taken_.fill(false);
  obj_hit_.fill(false);
  Clue_saw_.fill(false);
  open_.fill(false);
  swapvar_[1] = false;
  // Each list starts with an empty text, so entries added later begin at index 1.
  for (rt::Value* a : {&zm5mcabtnmovarr, &zm8mcabtnmovarr, &in2mcabtnmovarr}) {
    *a = rt::Value::newList();
    a->list()->emplace_back("");
  }
  for (rt::Value& a : storearr_) a = templateArray(kTemplateLength);
}

// A switch without a count: one enabletrue() follows any number of these calls. Without a timeline
// nothing happens.
void Data::enablefalse() {
  if (auto timeline = stageIns()) timeline->setInputLocked(true);
}

void Data::enabletrue() {
  if (auto timeline = stageIns()) timeline->setInputLocked(false);
}

// With no record attached the current state stays. An entry of the wrong type falls back to its
// default instead of ending the load.
void Data::sharedfun() {
  if (!record_) return;
  const LevelOneSaveRecord& r = *record_;

  rt::Value v = r.value("charVar");
  charVar = v.isNumber() ? v.toInt32() : 0;
  v = r.value("charName");
  charName = v.isText() ? v.asText() : std::string();
  // A resume label that is no room or view (a damaged record) would send
  // play nowhere; such a game resumes in the first room.
  v = r.value("currentlabel");
  currentlabel_ = v.isText() && isResumeLabel(v.asText()) ? v.asText() : "main1";

  // puzzlesolved26 to puzzlesolved30 are never read back.
  for (int n = 1; n <= 25; ++n) assign(fieldName(Family::puzzlesolved, n), flagFrom(r.value(fieldName(Family::puzzlesolved, n))));
  for (Family f : {Family::obj_taken, Family::obj_hit, Family::Clue_saw, Family::open})
    for (int n = 1; n <= info(f).size; ++n) assign(fieldName(f, n), flagFrom(r.value(fieldName(f, n))));

  // Element 0 is stored under the bare key "storearr", the others under "storearr1" and up.
  for (int n = 0; n <= kStorearr; ++n) {
    v = r.value(n == 0 ? "storearr" : "storearr" + std::to_string(n));
    storearr_[n] = v.isList() ? v : rt::Value();
  }
  // Must follow the loop above, which marks unusable entries by leaving them as non-lists.
  storearrshard();

  for (int n = 1; n <= kSwapvar; ++n) assign(fieldName(Family::swapvar, n), flagFrom(r.value(fieldName(Family::swapvar, n))));
  // The split view hints and mainhint5 are never read back.
  for (int n = 1; n <= kZoomhint; ++n) assign(fieldName(Family::zoomhint, n), flagFrom(r.value(fieldName(Family::zoomhint, n))));
  for (int n = 1; n <= 4; ++n) assign(fieldName(Family::mainhint, n), flagFrom(r.value(fieldName(Family::mainhint, n))));
}

// Replaces the entries that are not lists with a fresh template and puts it in the record too.
// Element 0 is not refilled, so it stays empty when the record had no list for it.
void Data::storearrshard() {
  for (int n = 1; n <= kStorearr; ++n) {
    if (storearr_[n].isList()) continue;
    storearr_[n] = templateArray(kRefillLength);
    if (record_) record_->setStorearr(n, storearr_[n]);
  }
}

}  // namespace qh::levelone
