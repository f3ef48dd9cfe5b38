/*
 * Turns plain rows of test data into the bytes of a job file and into a filled shared block, and
 * joins both in a session ready to run. Part rows become part blocks, which are strung together
 * behind a header and written to disk; the rates row goes into the block through a callback handed
 * to the session. The sample shop at the end supplies both sides, and they depend on each other:
 * the list in the rates names the record at which each part starts, so a change in the number or
 * order of parts must be matched there.
 */
#include "devrpt_fixture.h"

#include "support/archive_fixtures.h"

namespace torvane::testing::devrpt {

namespace {

// k=1
constexpr std::size_t kStatus = 0, kCustomerCode = 1, kCustomerName = 10, kJobNumber = 32,
                      kDueDate = 48, kCompletionDate = 56, kPartDescription = 64,
                      kRepeatFactor = 101, kPress1 = 161, kPress2 = 163, kEstimatedPrice = 165,
                      kBilledAmount = 173, kPartCount = 191, kJobTitle = 193;
// k=4, k=5: bindery slots of 30 bytes, the operation number at 28 of each.
constexpr std::size_t kSlotBytes = 30, kOperation = 28, kOperationFlags = 150;
// k=7: outside items of 30 bytes, the class at 0 and the amount at 2.
constexpr std::size_t kItemBytes = 30, kItemAmount = 2;
// k=11, k=12: slots of 8 bytes; k=11's extra hours at 212; k=13's actual
// outside amounts at 200.
constexpr std::size_t kPairBytes = 8, kExtraHours = 212, kActualOutside = 200;

// The block's extension.
constexpr std::size_t kNames = 124, kEquipment = 332, kOverhead = 540, kLabour = 748, kList = 956,
                      kCount = 8960, kJobFileLast = 8964;

// Writes one 8-byte slot of k=11 as four neighbouring integers; `at` is a byte offset, not a slot
// number. Values are stored in hundredths, so 1.50 hours is 150.
void PutHours(PartBlockBuilder& b, std::size_t at, const HoursRow& h) {
  b.Int16(11, at, h.estStraight)
      .Int16(11, at + 2, h.estOvertime)
      .Int16(11, at + 4, h.actualStraight)
      .Int16(11, at + 6, h.actualOvertime);
}

// The position counts from the start of the whole block, so callers add both the array's base and
// 4 bytes per element.
layout::Field BlockSingle(std::size_t position) { return layout::Float32("fixture", position); }

}  // namespace

// Slot numbers in the row's maps start at 1 and are turned into offsets by subtracting 1, so a key
// of 0 must not be used. The part count goes in twice, to the builder and into k=1, and the two
// have to agree.
ByteFile JobPartBlockBytes(const JobPartRow& p) {
  PartBlockBuilder b("03-01-24", p.partCount);
  b.Text(1, kStatus, "C", 1)
      .Text(1, kCustomerCode, p.customerCode, 9)
      .Text(1, kCustomerName, p.customerName, 20)
      .Single(1, kJobNumber, p.jobNumber)
      .Text(1, kDueDate, p.dueDate, 8)
      .Text(1, kCompletionDate, p.completionDate, 8)
      .Text(1, kPartDescription, p.partDescription, 25)
      .Int16(1, kRepeatFactor, p.repeatFactor)
      .Int16(1, kPress1, p.press1)
      .Int16(1, kPress2, p.press2)
      .Double(1, kEstimatedPrice, p.estimatedPrice)
      .Double(1, kBilledAmount, p.billedAmount)
      .Int16(1, kPartCount, p.partCount)
      .Text(1, kJobTitle, p.jobTitle, 25);
  // Slots 1 to 7 lie in k=4 and the later ones in k=5, where counting starts again: slot 9 has its
  // operation at (9 - 8) x 30 + 28 = 58.
  for (const auto& [s, op] : p.binderyOperation) {
    if (s <= 7) {
      b.Int16(4, (s - 1) * kSlotBytes + kOperation, op);
    } else {
      b.Int16(5, (s - 8) * kSlotBytes + kOperation, op);
    }
  }
  // The flags begin at 150, right behind the five slots 8 to 12 of 30 bytes each.
  if (!p.operationFlags.empty()) b.Text(5, kOperationFlags, p.operationFlags, 51);
  // An item's place in the vector fixes its number, and with it the flag digit that applies to it,
  // so the order of `outside` matters.
  for (std::size_t i = 0; i < p.outside.size(); ++i) {
    b.Text(7, i * kItemBytes, std::string(1, p.outside[i].itemClass), 1)
        .Single(7, i * kItemBytes + kItemAmount, p.outside[i].amount);
  }
  for (const auto& [slot, h] : p.hours) PutHours(b, (slot - 1) * kPairBytes, h);
  // The extra hours do not follow on from the numbered slots: slot 25 ends at 200, and these start
  // at 212.
  PutHours(b, kExtraHours, p.extraHours);
  for (const auto& [slot, m] : p.materials) {
    b.Single(12, (slot - 1) * kPairBytes, m.estimated)
        .Single(12, (slot - 1) * kPairBytes + 4, m.actual);
  }
  for (std::size_t i = 0; i < 3; ++i) b.Single(13, kActualOutside + 4 * i, p.actualOutside[i]);
  return b.bytes();
}

// The header is record 1 and each part takes 13 records, so four parts give 53 as the last record
// in use. A given value replaces only this number; the parts written stay the same.
ByteFile JobFileBytes(const std::vector<JobPartRow>& parts, std::optional<float> lastRecordInUse) {
  ArchiveHeaderRow header;
  header.lastRecordInUse = lastRecordInUse.value_or(static_cast<float>(1 + 13 * parts.size()));
  ByteFile out = ArchiveHeaderBytes(header);
  for (const JobPartRow& p : parts) {
    const ByteFile block = JobPartBlockBytes(p);
    out.insert(out.end(), block.begin(), block.end());
  }
  return out;
}

void WriteJobFile(const std::filesystem::path& dir, const std::vector<JobPartRow>& parts,
                  std::optional<float> lastRecordInUse) {
  WriteByteFile(dir / "JBFILE.EST", JobFileBytes(parts, lastRecordInUse));
}

// All 52 elements of the three rate arrays are written, with 0 for a missing labour or equipment
// rate but the row's default for a missing overhead factor. A factor of 0 given by name is kept as
// 0. Names not given are not set.
void FillReportBlock(SharedBlock& block, const ReportBlockRow& row) {
  block.Declare(8966);
  for (const auto& [e, name] : row.names)
    block.SetText(TextSlot("fixtureName", kNames + 4 * static_cast<std::size_t>(e)), name);
  for (int e = 0; e <= 51; ++e) {
    const std::size_t at = 4 * static_cast<std::size_t>(e);
    const auto value = [e](const std::map<int, float>& m, float otherwise) {
      const auto it = m.find(e);
      return it == m.end() ? otherwise : it->second;
    };
    block.SetFloat32(BlockSingle(kEquipment + at), value(row.equipmentRate, 0));
    block.SetFloat32(BlockSingle(kOverhead + at), value(row.overheadFactor, row.defaultOverhead));
    block.SetFloat32(BlockSingle(kLabour + at), value(row.labourRate, 0));
  }
  // The list starts at element 1, so its first entry goes to 960. It may hold 2000 entries at
  // most: element 2001 would fall on 8960, the count.
  for (std::size_t j = 0; j < row.list.size(); ++j)
    block.SetFloat32(BlockSingle(kList + 4 * (j + 1)), row.list[j]);
  // An explicit count may differ from the list's length, which lets a test store one that does not
  // fit the list.
  block.SetFloat32(BlockSingle(kCount), row.count.value_or(static_cast<float>(row.list.size())));
}

std::int16_t JobFileLastOf(const SharedBlock& block) {
  return block.Int16(layout::Int16("fixture", kJobFileLast));
}

// Both callbacks hold `row` and `options` by reference, so they may be called only while the
// caller's arguments are alive.
std::unique_ptr<TestSession> MakeSession(const std::vector<JobPartRow>& parts,
                                         const ReportBlockRow& row, const Options& options) {
  TestSession::Options o;
  o.markerPrinterStrings = true;
  o.failingPrinter = options.failingPrinter;
  o.prepare = [&](Settings& s) {
    s.jobDiskFlag = options.jobDiskFlag;
    if (options.jobDiskFlag != "Y") {
      // The job file on a drive of its own, as a shop with a job disk has it.
      s.drives['J'] = s.programPath.value_or("/");
      s.jobPath = "J:\\";
    }
    // This comes after the job disk setting and so overrides the J: path when both are asked for.
    if (options.emptyJobPath) {
      // A bare file name is taken in the default drive's directory: let
      // that be the fixture's.
      s.jobPath = "";
      s.drives['C'] = s.programPath.value_or("/");
    }
  };
  o.prepareBlock = [&](SharedBlock& block) { FillReportBlock(block, row); };
  auto session = std::make_unique<TestSession>(o);
  // The file can be written only now, because its directory belongs to the session just made; it
  // has to be there before the session runs.
  WriteJobFile(session->dir(), parts);
  return session;
}

// Two part rows share job number 1001 and count down 2, 1. In the file the four parts start at
// records 2, 15, 28 and 41.
std::vector<JobPartRow> ThreeJobs() {
  JobPartRow cover;
  cover.customerCode = "ALPHA";
  cover.customerName = "ALPHA PRESS LTD";
  cover.jobNumber = 1001;
  cover.partCount = 2;
  cover.partDescription = "COVER 4 COLOUR GLOSS STOCK";
  cover.jobTitle = "SPRING CATALOGUE 2024 EDITION";
  cover.press1 = 2;  // centre 13
  cover.estimatedPrice = 900;
  cover.billedAmount = 950;
  cover.hours[1] = {200, 0, 250, 0};  // typesetting: 10.00 over at $20
  cover.hours[12] = {300, 50, 275, 25};
  cover.materials[12] = {120, 131.4f};  // paper of run 1: centre 46
  cover.binderyOperation[1] = 3;        // centre 24
  cover.hours[14] = {100, 0, 125, 0};
  cover.materials[14] = {8, 9.5f};
  cover.outside = {{'O', 50}};
  cover.actualOutside = {55, 0, 0};

  // Copying the cover keeps the customer, job number, title and press, so slot 12 lands on centre
  // 13 again. What belongs to the cover alone is replaced or cleared below; otherwise its bindery
  // and outside work would count twice.
  JobPartRow inside = cover;
  inside.partDescription = "INSIDE PAGES";
  inside.partCount = 1;
  inside.estimatedPrice = 580;
  inside.billedAmount = 600;
  inside.hours = {{12, {400, 0, 500, 0}}};
  inside.materials = {{12, {200, 190}}};
  inside.binderyOperation.clear();
  inside.outside.clear();
  inside.actualOutside = {};

  JobPartRow plates;
  plates.customerCode = "BETA";
  plates.customerName = "BETA FOODS";
  plates.jobNumber = 1002;
  plates.partDescription = "LABELS";
  plates.jobTitle = "JAM LABELS";
  plates.estimatedPrice = 280;
  plates.billedAmount = 300;
  plates.hours[10] = {150, 0, 150, 0};  // stripping: 1.50 hours at 10.15
  plates.hours[11] = {50, 0, 75, 0};
  plates.extraHours = {25, 0, 50, 0};
  plates.materials[11] = {12, 12};

  JobPartRow unbilled;
  unbilled.customerCode = "GAMMA";
  unbilled.customerName = "GAMMA CLUB";
  unbilled.jobNumber = 1003;
  unbilled.partDescription = "NEWSLETTER";
  unbilled.jobTitle = "NEWSLETTER";
  unbilled.completionDate = "        ";
  unbilled.repeatFactor = 3;
  unbilled.estimatedPrice = 410;
  unbilled.billedAmount = 0;
  unbilled.hours[4] = {100, 0, 150, 0};  // camera operation 1
  unbilled.materials[4] = {6, 4};
  // Outside item 1 counts three times (flag digit 38 blank); item 2 once.
  unbilled.operationFlags = std::string(38, ' ') + "1";
  // Item 1 comes to 25 x 3 = 75 against an actual 70, item 2 to 10 against 12. The actual amounts
  // go by class, not by item, so the first of them, for "O", stays 0.
  unbilled.outside = {{'E', 25}, {'D', 10}};
  unbilled.actualOutside = {0, 70, 12};
  return {cover, inside, plates, unbilled};
}

ReportBlockRow ThreeJobRates() {
  ReportBlockRow r;
  r.names = {{1, "TYPESETTING"},    {4, "CAMERA 1"},  {10, "STRIPPING"},   {11, "PLATES"},
             {13, "PRESS 2"},       {24, "FOLDING"},  {46, "PAPER RUN 1"}, {48, "OUTSIDE WORK"},
             {49, "EXTRA CHARGES"}, {50, "DELIVERY"}, {51, "EXTRA HOURS"}};
  r.labourRate = {{1, 20}, {4, 18}, {10, 10.15f}, {11, 15}, {13, 25}, {24, 12}, {51, 22}};
  r.equipmentRate = {{4, 5}, {11, 3}, {13, 40}, {51, 4}};
  // Centre 4's factor of 0 makes its estimated total 0, which leads to the percent that cannot be
  // divided. Centres not named here, such as 10 and 24, get 1.1.
  r.overheadFactor = {{1, 1}, {4, 0}, {11, 1.25f}, {13, 1.25f}, {51, 1.5f}};
  r.defaultOverhead = 1.1f;
  // One entry for each part of ThreeJobs, at 2 + 13 x its index.
  r.list = {2, 15, 28, 41};
  return r;
}

}  // namespace torvane::testing::devrpt
