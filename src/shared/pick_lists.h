// Whole-file pick lists: a small file read into memory and shown in a
// window to choose one entry from.  Every list opens its file for reading,
// shared with all (none of them writes), and closes it before it returns;
// a missing file reads as empty.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "kit/window_kit.h"
#include "platform/path_resolver.h"
#include "platform/run_error.h"

namespace torvane::shared {

// The salesmen of `directory` followed by "sales.REC".  The incoming number
// is preselected.  A missing or empty file leaves number and found as they
// were passed; a file of blank names gives number 0 and found 0 without a
// list; ESC gives 0 and 0; a chosen line gives its salesman number, name
// (30 bytes as stored) and found 1.
void PickSalesman(kit::WindowKit& kit, const PathResolver& files, std::string_view directory,
                  float& number, int& found, std::string& name, Location where = Location::Here());

// The tax districts of one kind (1 local LCLTAX.REC, 2 other OTHTAX.REC,
// anything else state STATAX.REC) under `directory`.  The line whose
// district number equals the incoming number is preselected; the chosen
// line gives its district number and found 1.  Empty file and ESC as
// PickSalesman.
void PickTaxDistrict(kit::WindowKit& kit, const PathResolver& files, std::string_view directory,
                     float& number, int& found, double kind, Location where = Location::Here());

// The 20 entries of a table file (`fileName` in full; records of
// `recordLength` bytes, at least 32).  Found is 0 unless an entry whose
// number is above 0 is chosen.  An empty file leaves the number as passed.
void PickTableEntry(kit::WindowKit& kit, const PathResolver& files, std::string_view fileName,
                    float& number, int& found, int recordLength, std::string_view title,
                    Location where = Location::Here());

// Where the general lists find a record's number and description.
struct GeneralFileFields {
  int recordLength = 0;
  int numberOffset = 0;
  int numberWidth = 0;  // the text-number list's field; the int list reads 2 bytes
  int descriptionOffset = 0;
  int descriptionWidth = 0;
};

// The tables the text-number list keeps from one call to the next within a
// program run, one for each file (and field set) it was called for.
class PickTableCache {
 public:
  struct Entry {
    std::string description;
    std::string numberText;  // the number field as stored
    float number = 0;
    std::int32_t record = 0;
  };
  struct Table {
    std::vector<Entry> entries;
    int order = 0;  // 1 by number, 2 by description, 0 as read
  };

  // Tables are kept by the file's host path and the fields read from it.
  Table* Find(const std::string& path, const GeneralFileFields& fields);
  Table& Add(const std::string& path, const GeneralFileFields& fields);
  // How many times a file was read into a table.
  int FileReads() const { return fileReads_; }

 private:
  using Key = std::tuple<std::string, int, int, int, int, int>;
  static Key KeyOf(const std::string& path, const GeneralFileFields& fields);
  std::map<Key, Table> tables_;
  int fileReads_ = 0;
};

// Most records a general list takes from its file; later records are not
// listed.
inline constexpr std::int32_t kTextNumberTableSize = 1000;
inline constexpr std::int32_t kIntNumberTableSize = 100;

// The general lists over records 2 on of `fileName` (in full): the user
// chooses the order ("Number" or "Description"), pages through the list and
// takes a line; its record is read again and its description and number
// returned.  Nothing chosen: "" and 0.  The number field is text read as a
// decimal number (text-number list) or a 2-byte integer (int list).  The
// text-number list reads its file on the first call for it in `cache` and
// sorts only when the order differs from the previous call's; the int list
// reads its file every time and sorts only by description.
void PickFromFileByTextNumber(kit::WindowKit& kit, const PathResolver& files, PickTableCache& cache,
                              std::string& description, float& number, std::string_view fileName,
                              const GeneralFileFields& fields, std::string_view title,
                              Location where = Location::Here());
void PickFromFileByIntNumber(kit::WindowKit& kit, const PathResolver& files,
                             std::string& description, float& number, std::string_view fileName,
                             const GeneralFileFields& fields, std::string_view title,
                             Location where = Location::Here());

}  // namespace torvane::shared
