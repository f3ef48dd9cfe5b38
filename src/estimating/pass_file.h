// PASSB.EST, the estimate pass file: the estimate being worked on, carried
// from program to program.  Part p (1..3) is the part block in records
// 13p - 12 to 13p; a complete file holds 39 records and no header record.
// Record 1 also stands for the estimate as a whole (status, part count,
// part number).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "estimating/part_block.h"
#include "platform/path_resolver.h"
#include "platform/record_file.h"

namespace torvane::estimating {

inline constexpr std::string_view kPassFileName = "PASSB.EST";
inline constexpr int kPassFileParts = 3;

// Closes every open file, then opens `dataPath` + `passFileName` for reading
// and writing with other writers denied, creating it empty when absent.
// Another workstation holding it is error 70.
RecordFile OpenPassFile(const PathResolver& resolver, std::string_view dataPath,
                        std::string_view passFileName, Location where = Location::Here());

// Record number of record k (1..13) of part p (1..3): 13p - 13 + k.  Either
// outside its range is error 9.
std::int64_t PassRecordNumber(int part, int k, Location where = Location::Here());

// A block stored from record `firstRecord` on (the pass file's parts, the
// job file's blocks), read or written as thirteen whole records in order.
EstimatePartBlock ReadPartBlockAt(const RecordFile& file, std::int64_t firstRecord,
                                  Location where = Location::Here());
void WritePartBlockAt(RecordFile& file, std::int64_t firstRecord, const EstimatePartBlock& block,
                      Location where = Location::Here());

EstimatePartBlock ReadEstimatePart(const RecordFile& pass, int part,
                                   Location where = Location::Here());
void WriteEstimatePart(RecordFile& pass, int part, const EstimatePartBlock& block,
                       Location where = Location::Here());

// Several pass-file records changed as one (a new estimate, a customer
// saved into every part, the discounts): staged here in the order the
// program writes them, then written through the journal, so that a cut
// leaves the old records or the new ones, never a mixture.  Read and Write
// stand in for the pass file's own, so the record helpers below serve both.
class PassChange {
 public:
  explicit PassChange(RecordFile& pass) : pass_(pass) {}

  // The record as the change leaves it: the staged bytes, else the file's.
  void Read(double recordNumber, std::span<std::uint8_t> record,
            Location where = Location::Here()) const;
  // Stages the record; staging it again replaces its bytes in its place.
  void Write(double recordNumber, std::span<const std::uint8_t> record,
             Location where = Location::Here());
  // Writes the staged records, in order, through the journal `journalName`
  // under the DOS directory `dataPath`.
  void Commit(const PathResolver& resolver, std::string_view dataPath, std::string_view journalName,
              Location where = Location::Here());

 private:
  RecordFile& pass_;
  std::vector<std::pair<std::int64_t, EstimatePartBlock::Record>> staged_;
};

// One record kind of one part, read from the pass file (or a change of it).
template <typename R, typename File>
R ReadPassRecord(const File& pass, int part, Location where = Location::Here()) {
  EstimatePartBlock::Record bytes{};
  pass.Read(static_cast<double>(PassRecordNumber(part, R::kKind, where)), bytes, where);
  return codec::Decode<R>(bytes);
}

// Reads the record, lets `change` alter its fields, and writes the whole
// record back: bytes outside the record's fields keep what the file held.
template <typename R, typename File, typename Change>
void UpdatePassRecord(File& pass, int part, Change&& change, Location where = Location::Here()) {
  const auto number = static_cast<double>(PassRecordNumber(part, R::kKind, where));
  EstimatePartBlock::Record bytes{};
  pass.Read(number, bytes, where);
  R r = codec::Decode<R>(bytes);
  change(r);
  codec::Encode(r, bytes);
  pass.Write(number, bytes, where);
}

// Writes part slot p (1..3) with the creation values: today (MM-DD-YY) as
// the entry date and `partCount` as the part count, records in the order
// k=1 to 7, 11, 12, 13, then 8, 9, 10.
void InitEstimatePart(RecordFile& pass, int part, std::int16_t partCount, std::string_view today,
                      Location where = Location::Here());
void InitEstimatePart(PassChange& pass, int part, std::int16_t partCount, std::string_view today,
                      Location where = Location::Here());

// Today's date as the part block stores it: MM-DD-YY.
std::string PartBlockDate(const Date& date);

}  // namespace torvane::estimating
