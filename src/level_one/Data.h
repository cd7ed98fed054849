#pragma once
// Data: the whole game state of level 1, one copy per hosted level movie.
//
// Every script of level 1 reads and writes its progress here and nowhere
// else. The flag families (`puzzlesolved<N>`, `obj_taken<N>`, `obj_hit<N>`,
// `Clue<N>_saw`, `open<N>`) are arrays indexed by N; they only ever go from
// false to true during a game, so their setter takes no value. Setting one
// writes the key of the same name, true, into the save record at once (when a
// record is attached), and so does setting `currentlabel`. The hint and swap
// flags are kept for the record's restore but play never sets them.
//
// Fields are also reached by composed name ("obj_taken" + 3, "Clue7_saw",
// "zoomhint6_0"): an unknown name reads as false and setting it does nothing.
// A number outside a family's range behaves the same way.
//
// The input lock switches pointer input of the level game timeline held in
// stageIns off and on; calls do not nest (one enabletrue undoes any number of
// enablefalse) and do nothing while no timeline is set. Data holds the
// timeline weakly, as the timeline's owner usually owns Data.
//
// resets() brings back the defaults of a new game, except stageIns, loadVar
// and swapvar2 to swapvar10; it touches neither the record nor the screen.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/core/Value.h"

namespace rt {
class Clip;
}

namespace qh::levelone {

class LevelOneSaveRecord;

class Data {
public:
  enum class Family { puzzlesolved, obj_taken, obj_hit, Clue_saw, open, swapvar, zoomhint, mainhint };

  static constexpr int kPuzzlesolved = 30;
  static constexpr int kObjTaken = 65;
  static constexpr int kObjHit = 65;
  static constexpr int kClueSaw = 30;
  static constexpr int kOpen = 40;
  static constexpr int kSwapvar = 10;
  static constexpr int kZoomhint = 50;
  static constexpr int kMainhint = 5;
  static constexpr int kStorearr = 20;
  // Elements of the template arrays: defaults, and the record's refill.
  static constexpr int kTemplateLength = 65;
  static constexpr int kRefillLength = 51;

  Data();

  // The record that mirrors every progress change; null detaches.
  void setRecord(std::shared_ptr<LevelOneSaveRecord> record) { record_ = std::move(record); }
  const std::shared_ptr<LevelOneSaveRecord>& record() const { return record_; }

  std::shared_ptr<rt::Clip> stageIns() const { return stageIns_.lock(); }
  void setStageIns(const std::shared_ptr<rt::Clip>& timeline) { stageIns_ = timeline; }

  // Family flags by number; zoomhint by number covers zoomhint1 to zoomhint50.
  bool flag(Family family, int n) const;
  void setFlag(Family family, int n);
  // Any Boolean field by its composed name.
  bool flag(std::string_view name) const;
  void setFlag(std::string_view name);

  // The room or view where play resumes ("main1" by default).
  const std::string& currentlabel() const { return currentlabel_; }
  void setCurrentlabel(std::string_view label);

  // storearr (index 0) and storearr1 to storearr20; out of range reads undefined.
  const rt::Value& storearr(int n) const;

  // Fields play does not use, kept with their defaults and restored values.
  int loadVar = 0;
  int charVar = 0;
  std::string charName;
  rt::Value zm5mcabtnmovarr;
  rt::Value zm8mcabtnmovarr;
  rt::Value in2mcabtnmovarr;

  void resets();
  void enablefalse();
  void enabletrue();

  // Restore: copies the attached record into the fields (only meaningful on
  // a freshly hosted level), then runs the refill. Without a record it does
  // nothing.
  void sharedfun();
  // Refill: every storearr1 to storearr20 that holds no array gets a new
  // 51-element template, written into the record as the same array.
  void storearrshard();

private:
  bool* slot(Family family, int n);
  const bool* slot(Family family, int n) const;
  bool* slotNamed(std::string_view name);
  const bool* slotNamed(std::string_view name) const;
  void assign(std::string_view name, bool v);

  std::weak_ptr<rt::Clip> stageIns_;
  std::shared_ptr<LevelOneSaveRecord> record_;
  std::string currentlabel_ = "main1";
  std::array<bool, kPuzzlesolved + 1> puzzlesolved_{};
  std::array<bool, kObjTaken + 1> obj_taken_{};
  std::array<bool, kObjHit + 1> obj_hit_{};
  std::array<bool, kClueSaw + 1> Clue_saw_{};
  std::array<bool, kOpen + 1> open_{};
  std::array<bool, kSwapvar + 1> swapvar_{};
  std::array<bool, kZoomhint + 1> zoomhint_{};
  // zoomhint6_0, zoomhint6_1, zoomhint21_0, zoomhint21_1
  std::array<bool, 4> zoomhintPart_{};
  std::array<bool, kMainhint + 1> mainhint_{};
  std::array<rt::Value, kStorearr + 1> storearr_;
};

// The field name of family member n ("obj_taken3", "Clue7_saw").
std::string fieldName(Data::Family family, int n);

// A new template array: an empty text at index 0 and the number 1 after it.
rt::Value templateArray(int length);

// Whether label names a room ("main1" to "main10") or a view ("zoom1" to
// "zoom55"), the only places play resumes at.
bool isResumeLabel(std::string_view label);

}  // namespace qh::levelone
