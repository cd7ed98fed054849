// LevelController: construction, reset and the table of composed names.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/LevelController.h"
#include "engine/LevelFields.h"

namespace qh {

// The file name is formed from the params_ member because the parameter has already been moved
// from. Level 11 gives "Zova11.config".
LevelController::LevelController(LevelParameterSet params) : params_(std::move(params)) {
  f = params_.saveFileName();
}

LevelController::~LevelController() = default;

// Resets the members in memory and leaves sharedobj as it is, so a new game also has to clear the
// record, as btnPlayclickfun does right after this call. The language and the placed flags keep
// their values.
void LevelController::resets() {
  volumse = 1;
  bgsoundon = false;
  effctsound = false;
  timeCount = 0;
  currentlabel = "main1";
  mainHint.fill(false);
  zoomHint.fill(false);
  inerHint.fill(false);
  puzz61Skip = puzz62Skip = puzz63Skip = false;
  puzzle.fill(0);
  puzzlein.fill(0);
  i_hit.fill(0);
  for (auto& row : i_hitN) row.fill(0);
  door.fill(0);
  fbseen = 0;
}

// --- the name table ----------------------------------------------------------------

namespace {

using Kind = FieldEntry::Kind;

FieldTable buildTable() {
  FieldTable t;
  // A Flag entry leaves intAt null and an Int entry leaves flagAt null, so kind must be checked
  // before an accessor is called. The accessors are plain function pointers and can capture
  // nothing; the member's number reaches them through index.
  auto flag = [&](std::string name, FieldEntry::FlagAt at, int i, bool mirrored = true) {
    t.entries.push_back({std::move(name), Kind::Flag, at, nullptr, i, mirrored});
  };
  auto number = [&](std::string name, FieldEntry::IntAt at, int i) {
    t.entries.push_back({std::move(name), Kind::Int, nullptr, at, i, true});
  };
  // Record keys in the order of the copy-back.
  for (int i = 1; i <= 5; ++i) flag("main" + std::to_string(i) + "Hint", [](LevelController& c, int k) { return &c.mainHint[k]; }, i);
  // Numbers index the arrays directly, so element 0 has no name and zoomHint needs at least 64
  // elements.
  for (int i = 1; i <= 63; ++i) flag("zoom" + std::to_string(i) + "Hint", [](LevelController& c, int k) { return &c.zoomHint[k]; }, i);
  for (int i = 1; i <= 16; ++i) flag("iner" + std::to_string(i) + "Hint", [](LevelController& c, int k) { return &c.inerHint[k]; }, i);
  flag("puzz61Skip", [](LevelController& c, int) { return &c.puzz61Skip; }, 0);
  flag("puzz62Skip", [](LevelController& c, int) { return &c.puzz62Skip; }, 0);
  flag("puzz63Skip", [](LevelController& c, int) { return &c.puzz63Skip; }, 0);
  number("fbseen", [](LevelController& c, int) { return &c.fbseen; }, 0);
  auto progress = [](LevelController& c, int k) { return &c.puzzle[static_cast<std::size_t>(k)]; };
  for (int i = 1; i <= 71; ++i) number("puzzle" + std::to_string(i), progress, i);
  // These three sit at their own numbers too, so puzzle must reach index 211. The numbers between,
  // such as 72, have no name, and setField refuses them.
  for (int i : {131, 201, 211}) number("puzzle" + std::to_string(i), progress, i);
  for (int i = 1; i <= 11; ++i) number("puzzlein" + std::to_string(i), [](LevelController& c, int k) { return &c.puzzlein[k]; }, i);
  for (int i = 1; i <= 48; ++i) number("i" + std::to_string(i) + "_hit", [](LevelController& c, int k) { return &c.i_hit[k]; }, i);
  // Item and number travel as one code: the pair {15, 3} is named "i15_hit3", gets code 153 and
  // reaches i_hitN[15][3]. This holds only while the second number is a single digit.
  for (auto [item, k] : kFurtherHitFlags)
    number("i" + std::to_string(item) + "_hit" + std::to_string(k),
           [](LevelController& c, int code) { return &c.i_hitN[code / 10][code % 10]; }, item * 10 + k);
  for (int i = 1; i <= 10; ++i) number("door" + std::to_string(i), [](LevelController& c, int k) { return &c.door[k]; }, i);
  // The slot flags are reached by name but rebuilt from the inventory keys,
  // not copied back.
  for (int i = 1; i <= LevelController::kSlots; ++i)
    flag("placed" + std::to_string(i), [](LevelController& c, int k) { return &c.placed[k]; }, i, false);
  // The index stores positions, not pointers, into entries. If a name were listed twice, emplace
  // would keep the first.
  for (std::size_t i = 0; i < t.entries.size(); ++i) t.index.emplace(t.entries[i].name, i);
  return t;
}

}  // namespace

const FieldTable& fieldTable() {
  // Built at the first call and kept until the program ends, so pointers returned by find stay
  // valid.
  static const FieldTable table = buildTable();
  return table;
}

const FieldEntry* FieldTable::find(std::string_view name) const {
  auto it = index.find(name);
  return it == index.end() ? nullptr : &entries[it->second];
}

bool LevelController::hasField(std::string_view name) { return fieldTable().find(name) != nullptr; }

// An unknown name yields an empty value. The const_cast is there because the accessors take a
// non-const controller; the member is just read here.
rt::Value LevelController::field(std::string_view name) const {
  const FieldEntry* e = fieldTable().find(name);
  if (!e) return {};
  auto& self = const_cast<LevelController&>(*this);
  return e->kind == Kind::Flag ? rt::Value(*e->flagAt(self, e->index)) : rt::Value(int(*e->intAt(self, e->index)));
}

int32_t LevelController::intField(std::string_view name) const { return field(name).toInt32(); }

bool LevelController::flagField(std::string_view name) const { return field(name).truthy(); }

// Converts the value to the member's kind and changes the member alone; the record is left to
// storeField.
bool LevelController::setField(std::string_view name, const rt::Value& v) {
  const FieldEntry* e = fieldTable().find(name);
  if (!e) return false;
  if (e->kind == Kind::Flag)
    *e->flagAt(*this, e->index) = v.truthy();
  else
    *e->intAt(*this, e->index) = v.toInt32();
  return true;
}

bool LevelController::storeField(std::string_view name, const rt::Value& v) {
  const FieldEntry* e = fieldTable().find(name);
  if (!e || !setField(name, v)) return false;
  // The member is read back so that the record gets the converted value: storing 1 in a flag
  // records true. A placed flag changes without reaching the record, and the call still returns
  // true. Writing the file is a separate step, saveData.
  if (e->mirrored) sharedobj.data.set(name, field(name));
  return true;
}

}  // namespace qh
