/*
 * Turns plain row structs into the byte images of the schedule files and writes them to a test
 * session's directory. The byte builders lay records out at fixed offsets and join them, WriteShop
 * calls them for a whole Shop, and MakeSession creates the session first, since the directory
 * comes from it, and then writes the shop. GoldenShop fills a Shop whose lists point at one
 * another by job number and job file record, so a change in one list has to be carried through to
 * the others. ScreenWhenWaiting runs the program on such a session, and DirectoryBytes takes a
 * snapshot of a directory's files for comparison.
 */
#include "schedule_fixture.h"

#include <gtest/gtest.h>

#include "kit/headless.h"
#include "schedule/skedrpt.h"
#include "support/archive_fixtures.h"
#include "support/file_bytes.h"

namespace torvane::testing::schedule {

namespace {

// SKEDRPT's extension: costCentreGroup elements 0..45 from position 124.
constexpr std::size_t kGroups = 124, kExtensionEnd = 308;

// k=1
constexpr std::size_t kCustomerCode = 1, kCustomerName = 10, kJobNumber = 32, kDueDate = 48,
                      kPartDescription = 64, kJobClass = 97, kPress1 = 161, kPress2 = 163,
                      kJobTitle = 193;
// k=4 and k=5: bindery slots of 30 bytes, the operation at 28.
constexpr std::size_t kSlotBytes = 30, kOperation = 28;
// k=11: hours slots of 8 bytes, the extra hours at 212.
constexpr std::size_t kHoursSlotBytes = 8, kExtraHours = 212;

// The count includes this record itself, which is why callers pass entries + 1: three entries give
// 4, an empty list gives 1.
ByteFile CountRecord(std::size_t length, float count) {
  return RecordBuilder(length).Single(0, count).bytes();
}

// Writes one 8-byte hours slot into record 11 of the part: estimated straight time and overtime,
// then actual straight time and overtime, two bytes each from `at`.
void PutHours(PartBlockBuilder& b, std::size_t at, const HoursRow& h) {
  b.Int16(11, at, h.estStraight)
      .Int16(11, at + 2, h.estOvertime)
      .Int16(11, at + 4, h.actStraight)
      .Int16(11, at + 6, h.actOvertime);
}

// Record 1 is zeros, so the name at index i lands in record i + 2. An empty list still gives that
// one record.
ByteFile NameFile(std::size_t length, std::size_t width, const std::vector<std::string>& names) {
  std::vector<ByteFile> records{ByteFile(length, 0)};
  for (const std::string& n : names)
    records.push_back(RecordBuilder(length).Text(0, n, width).bytes());
  return Concat(records);
}

}  // namespace

ByteFile ScheduleDateBytes(float inUse, std::string_view date) {
  // Bytes 4-7 of record 1 are not SKEDRPT's: a pattern shows they stay.
  return Concat({RecordBuilder(kDateRecord, 0x5A).Single(0, inUse).bytes(),
                 RecordBuilder(kDateRecord).Text(0, date, 8).bytes()});
}

// The period is the outer loop and the centre the inner one, so (p, c) stands in record 2 + 45 *
// (p - 1) + (c - 1), counted from 1. Period 2, centre 1 is record 47, and the last, (19, 45), is
// record 856. Element 0 of periodDates is not used.
ByteFile CapacityFileBytes(std::int16_t inUse, const std::array<std::string, 20>& periodDates,
                           const std::map<std::pair<int, int>, CapacityRow>& rows) {
  std::vector<ByteFile> records{RecordBuilder(kCapacityRecord, 0xA5).Int16(10, inUse).bytes()};
  for (int p = 1; p <= 19; ++p) {
    for (int c = 1; c <= 45; ++c) {
      RecordBuilder r(kCapacityRecord);
      r.Text(0, periodDates[static_cast<std::size_t>(p)], 8);
      // The loops drive the lookup, not the map: a row keyed outside periods 1..19 or centres
      // 1..45 would leave no trace in the file.
      const auto it = rows.find({p, c});
      if (it != rows.end()) {
        const CapacityRow& row = it->second;
        // The order changes halfway. The capacities run machine straight, machine overtime, man
        // straight, man overtime, but the used figures from byte 40 alternate between machine and
        // man: straight for both, then overtime for both.
        r.Int16(20, row.machineCount)
            .Single(22, row.machineStraight)
            .Single(26, row.machineOvertime)
            .Single(30, row.manStraight)
            .Single(34, row.manOvertime)
            .Int16(38, row.manHoursCentre)
            .Single(40, row.machineStraightUsed)
            .Single(44, row.manStraightUsed)
            .Single(48, row.machineOvertimeUsed)
            .Single(52, row.manOvertimeUsed);
      }
      records.push_back(r.bytes());
    }
  }
  return Concat(records);
}

// A count passed in replaces the computed one without changing the entries written, so a caller
// can make the header disagree with the records.
ByteFile EntryFileBytes(const std::vector<EntryRow>& entries, std::optional<float> count) {
  std::vector<ByteFile> records{
      CountRecord(kCentreRecord, count.value_or(static_cast<float>(entries.size() + 1)))};
  for (const EntryRow& e : entries) {
    // The fields end at byte 25 of the 50-byte record. The gang and mark characters are wrapped in
    // one-character strings because Text takes a string.
    records.push_back(RecordBuilder(kCentreRecord)
                          .Text(0, e.runDate, 8)
                          .Int16(8, e.centre)
                          .Int16(10, e.machine)
                          .Single(12, e.straight)
                          .Single(16, e.overtime)
                          .Single(20, e.job)
                          .Text(24, std::string(1, e.gang), 1)
                          .Text(25, std::string(1, e.mark), 1)
                          .bytes());
  }
  return Concat(records);
}

// An explicit count is needed for a header that says 0, as the default for no entries is 1. The
// job record is a single, but the job number is text, so leading blanks in the key reach the file
// as given.
ByteFile KeyFileBytes(const std::vector<KeyRow>& entries, std::optional<float> count) {
  std::vector<ByteFile> records{
      CountRecord(kKeyRecord, count.value_or(static_cast<float>(entries.size() + 1)))};
  for (const KeyRow& k : entries)
    records.push_back(RecordBuilder(kKeyRecord).Single(0, k.jobRecord).Text(4, k.key, 9).bytes());
  return Concat(records);
}

ByteFile GangFileBytes(const std::vector<GangRow>& entries) {
  std::vector<ByteFile> records{CountRecord(kGangRecord, static_cast<float>(entries.size() + 1))};
  // No job in GoldenShop is numbered 777, so a reader that took the ganged job from byte 8 instead
  // of byte 12 would get a number with no key.
  for (const GangRow& g : entries) {
    records.push_back(RecordBuilder(kGangRecord)
                          .Single(0, g.centre)
                          .Single(4, g.leadJob)
                          .Single(8, 777)  // not read
                          .Single(12, g.gangedJob)
                          .bytes());
  }
  return Concat(records);
}

// The job number is a single here, where the key file holds it as text, and it stands at byte 12,
// not directly after the job record.
ByteFile SortFileBytes(const std::vector<SortRow>& entries) {
  std::vector<ByteFile> records{CountRecord(kSortRecord, static_cast<float>(entries.size() + 1))};
  for (const SortRow& s : entries)
    records.push_back(RecordBuilder(kSortRecord).Single(0, s.jobRecord).Single(12, s.job).bytes());
  return Concat(records);
}

// Builds the records of one part. The first argument of each builder call picks the record within
// the part and the second the byte offset inside it. The press and bindery numbers stored here
// decide to which cost centres the hours in record 11 belong.
ByteFile PartBlockBytes(const PartRow& p) {
  PartBlockBuilder b("03-01-24", 1);
  b.Text(1, 0, "S", 1)
      .Text(1, kCustomerCode, p.customerCode, 9)
      .Text(1, kCustomerName, p.customerName, 20)
      .Single(1, kJobNumber, p.jobNumber)
      .Text(1, kDueDate, p.dueDate, 8)
      .Text(1, kPartDescription, p.partDescription, 25)
      .Int16(1, kJobClass, p.jobClass)
      .Int16(1, kPress1, p.press1)
      .Int16(1, kPress2, p.press2)
      .Text(1, kJobTitle, p.jobTitle, 25);
  // Seven slots of 30 bytes fill record 4, and the rest go on in record 5. Slot 7 has its
  // operation at 6 * 30 + 28 = 208, slot 8 starts again at 28 in record 5, and slot 9 is at 58.
  for (const auto& [s, op] : p.binderyOperation) {
    if (s <= 7) {
      b.Int16(4, static_cast<std::size_t>(s - 1) * kSlotBytes + kOperation, op);
    } else {
      b.Int16(5, static_cast<std::size_t>(s - 8) * kSlotBytes + kOperation, op);
    }
  }
  // Slots count from 1: slot 12 starts at byte 88, and slot 25 at 192 ends before the extra hours
  // at 212.
  for (const auto& [slot, h] : p.hours)
    PutHours(b, static_cast<std::size_t>(slot - 1) * kHoursSlotBytes, h);
  PutHours(b, kExtraHours, p.extraHours);
  return b.bytes();
}

// Parts follow the header without gaps, 13 records each, so the part at index n starts at record 2
// + 13 * n. Eight parts give a last record of 105; with no parts the header says 1.
ByteFile JobFileBytes(const std::vector<PartRow>& parts) {
  ArchiveHeaderRow header;
  header.lastRecordInUse = static_cast<float>(1 + 13 * parts.size());
  std::vector<ByteFile> blocks;
  for (const PartRow& p : parts) blocks.push_back(PartBlockBytes(p));
  return ArchiveFileBytes(ArchiveHeaderBytes(header), blocks);
}

// Element 0 is empty so that the index is the period number. Each date is the first day of its
// period: periods 1 to 14 last one day, 15 and 16 eight days (25 March to 2 April to 10 April), 17
// and 18 thirty-one days.
std::array<std::string, 20> MarchPeriodDates() {
  return {"",         "20240311", "20240312", "20240313", "20240314", "20240315", "20240316",
          "20240317", "20240318", "20240319", "20240320", "20240321", "20240322", "20240323",
          "20240324", "20240325", "20240402", "20240410", "20240511", "20240611"};
}

// Drops the century from the date: 20240311 gives AV240311.EST. WriteShop uses the same function,
// so a test that asks for the name gets the file that was written.
std::string CapacityFileName(const Shop& shop) {
  return "AV" + shop.calculatedDate.substr(2) + ".EST";
}

void WriteShop(const std::filesystem::path& dir, const Shop& shop) {
  WriteByteFile(dir / "SCHDATE.EST", ScheduleDateBytes(shop.dateInUse, shop.calculatedDate));
  WriteByteFile(dir / CapacityFileName(shop),
                CapacityFileBytes(shop.capacityInUse, shop.periodDates, shop.capacity));
  WriteByteFile(dir / "CAMERA.EST", NameFile(300, 15, shop.cameraNames));
  WriteByteFile(dir / "PRESS.EST", NameFile(150, 20, shop.pressNames));
  WriteByteFile(dir / "BINDERY.EST", NameFile(180, 20, shop.binderyNames));
  WriteByteFile(dir / "JBFILE.EST", JobFileBytes(shop.parts));
  // A centre missing from the map gets no CC file, while a centre with an empty list gets a file
  // that holds just its count of 1.
  for (const auto& [c, entries] : shop.centreSchedules)
    WriteByteFile(dir / ("CC" + std::to_string(c) + ".EST"), EntryFileBytes(entries));
  WriteByteFile(dir / "JOBSCH.EST", EntryFileBytes(shop.allJobs));
  WriteByteFile(dir / "DCDKEY.EST", KeyFileBytes(shop.keys));
  WriteByteFile(dir / "DCDGANG.EST", GangFileBytes(shop.gangs));
  WriteByteFile(dir / "SORTF.EST", SortFileBytes(shop.sorts));
}

// The prepareBlock lambda holds the shop by reference, so the Shop has to be alive whenever the
// session calls it.
std::unique_ptr<TestSession> MakeSession(const Shop& shop, const Options& options) {
  TestSession::Options o;
  o.markerPrinterStrings = true;
  o.failingPrinter = options.failingPrinter;
  o.prepareBlock = [&shop](SharedBlock& block) {
    // The end comes from the array: 46 singles of 4 bytes from 124 reach 308. Element 13, the one
    // GoldenShop sets, lies at 124 + 4 * 13 = 176.
    block.Declare(kExtensionEnd);
    for (const auto& [c, group] : shop.groups)
      block.SetFloat32(layout::Float32("fixture", kGroups + 4 * static_cast<std::size_t>(c)),
                       group);
  };
  auto session = std::make_unique<TestSession>(o);
  WriteShop(session->dir(), shop);
  return session;
}

// Hours in the parts are hundredths, while hours in the entries are singles in whole hours, so 235
// in a part answers to 2.35 in an entry. Job numbers in entries, keys, gangs and sorts are ten
// times the part's number plus a last digit that tells parts of one job apart: 1002 has 10020 and
// 10021.
Shop GoldenShop() {
  Shop s;
  s.cameraNames = {"", ""};
  s.pressNames = {"PRESS 1 TWO HEADS", "PRESS 2", "PRESS 3"};
  s.binderyNames = {"FOLDING", "CUTTING",   "STITCHING",   "DRILLING", "PADDING",
                    "BINDING", "COLLATING", "SHRINK WRAP", "NUMBERING"};
  // The numbers follow from the centre layout: press n is centre 11 + n, so three presses take 12
  // to 14, and bindery operation n is centre 21 + n, so nine operations take 22 to 30.
  const int inUse[] = {1, 2, 3, 10, 11, 12, 13, 14, 22, 23, 24, 25, 26, 27, 28, 29, 30};
  for (int p = 1; p <= 19; ++p) {
    for (const int c : inUse) {
      CapacityRow r;
      r.machineCount = c == 12 ? 2 : c == 14 ? 0 : 1;
      // Figures vary with period or centre, so a report that picks the wrong record shows a
      // different number: straight time is 9 in period 1 and 27 in period 19, and centre 12 has
      // 5.5 used. Quarters and halves are exact as singles, so the sums carry no rounding.
      r.machineStraight = static_cast<float>(8 + p);
      r.machineOvertime = 2;
      r.machineStraightUsed = static_cast<float>(c % 7) + 0.5f;
      r.machineOvertimeUsed = 0.25f * static_cast<float>(p % 3);
      r.manStraight = 16;
      r.manOvertime = 4;
      r.manStraightUsed = 0.25f * static_cast<float>(c);
      r.manOvertimeUsed = 1;
      // Three cases of the man hours reference: centre 13 points at another centre, 12 at itself,
      // and 14 at 99, which is beyond the 45 centres. The rest hold 0.
      r.manHoursCentre = c == 13 ? 12 : c == 14 ? 99 : c == 12 ? 12 : 0;
      s.capacity[{p, c}] = r;
    }
    // A camera centre the shop does not use: its figures count nowhere.
    CapacityRow unused;
    unused.machineStraight = 100;
    unused.manStraight = 100;
    s.capacity[{p, 4}] = unused;
  }

  PartRow catalogue;
  catalogue.jobNumber = 1001;
  catalogue.jobTitle = "SPRING CATALOGUE";
  catalogue.partDescription = "COVER";
  catalogue.dueDate = "04-05-24";
  catalogue.jobClass = 3;
  catalogue.press1 = 1;
  catalogue.press2 = 2;
  // Bindery slot 1 has its hours in hours slot 14, and operation 1 is centre 22. The 375 below is
  // therefore the 3.75 scheduled for job 10010 at centre 22.
  catalogue.binderyOperation[1] = 1;
  catalogue.hours[1] = {200, 0, 50, 0};
  catalogue.hours[12] = {500, 100, 200, 0};
  catalogue.hours[13] = {150, 0, 50, 0};
  catalogue.hours[14] = {375, 0, 0, 0};

  PartRow priceList;
  priceList.jobNumber = 1002;
  priceList.jobTitle = "PRICE LIST";
  priceList.partDescription = "PRICE LIST";
  priceList.dueDate = "04-12-24";
  priceList.jobClass = 1;
  priceList.press1 = 1;
  priceList.hours[12] = {300, 0, 0, 0};

  // Copied to stay in job 1002 with the same due date and class. Assigning the whole hours map
  // drops what came from the price list, and press 2 moves the 2.35 hours to centre 13.
  PartRow insert = priceList;
  insert.partDescription = "PRICE LIST INSERT CARD";
  insert.press1 = 2;
  insert.hours = {{12, {235, 0, 0, 0}}};

  PartRow letterhead;
  letterhead.jobNumber = 1003;
  letterhead.jobTitle = "LETTERHEAD";
  letterhead.partDescription = "LETTERHEAD";
  letterhead.jobClass = 2;
  letterhead.press1 = 1;
  letterhead.hours[11] = {50, 0, 0, 0};
  // The extra hours count with slot 11, so centre 11 has 50 + 25 = 75 hundredths left for this
  // job.
  letterhead.extraHours = {25, 0, 0, 0};
  letterhead.hours[12] = {400, 0, 100, 0};

  PartRow envelopes;
  envelopes.jobNumber = 1004;
  envelopes.jobTitle = "ENVELOPES";
  envelopes.partDescription = "ENVELOPES";
  envelopes.press1 = 1;
  envelopes.hours[12] = {100, 0, 0, 0};

  PartRow cards;
  cards.jobNumber = 1005;
  cards.jobTitle = "BUSINESS CARDS";
  cards.partDescription = "BUSINESS CARDS";
  cards.hours[10] = {100, 0, 0, 0};

  PartRow annual;
  annual.jobNumber = 1006;
  annual.jobTitle = "ANNUAL REPORT";
  annual.partDescription = "ANNUAL REPORT";
  annual.press1 = 3;
  annual.binderyOperation[3] = 3;
  annual.hours[12] = {600, 0, 0, 0};
  annual.hours[16] = {800, 200, 100, 0};

  PartRow flyer;
  flyer.customerCode = "BOLT";
  flyer.customerName = "BOLT HARDWARE";
  flyer.jobNumber = 1007;
  flyer.jobTitle = "BOLT FLYER";
  flyer.partDescription = "FLYER";
  flyer.press1 = 2;
  flyer.hours[12] = {100, 0, 0, 0};

  // The order fixes the record numbers used in the keys and sorts below. Moving or inserting a
  // part shifts the later ones by 13 records.
  s.parts = {catalogue, priceList, insert, letterhead, envelopes, cards, annual, flyer};
  // Job parts at 2, 15, 28, 41, 54, 67, 80, 93; the file's last record 105.
  s.keys = {
      {2, "10010"},  {15, "10020"}, {28, "10021"}, {41, "10030"}, {54, "10040"},
      {67, "10050"}, {80, "10060"}, {93, "10070"}, {3, "10080"},  // not the first record of a part
      {106, "10090"}};  // beyond the job file's last record
  // Centre, leading job, ganged job. The last row names the leader as a member of its own gang.
  s.gangs = {{12, 10010, 10020},
             {12, 10010, 10990},  // not in DCDKEY.EST
             {13, 10010, 10021},
             {12, 10010, 10010}};
  // The rows are deliberately not in date order, and several name a job, machine or record that
  // does not resolve, as marked. Only the 10010 row has the gang flag and only the 10020 row the
  // mark.
  s.centreSchedules[12] = {
      {"20240313", 12, 1, 2.75f, 0, 10010, 'Y', ' '},
      {"20240314", 12, 2, 0.35f, 1.5f, 10020, 'N', 'Y'},
      {"20240315", 12, 1, 4, 0.5f, 10030, 'N', ' '},
      {"20240313", 12, 2, 1, 0, 10040, 'N', ' '},
      {"20240316", 12, 1, 1, 0, 10050, 'N', ' '},  // period 6
      {"20240314", 12, 1, 1, 0, 99990, 'N', ' '},  // not in DCDKEY.EST
      {"20240315", 12, 1, 1, 0, 10080, 'N', ' '},  // not a part's first record
      {"20240314", 12, 3, 1, 0, 10030, 'N', ' '},  // no third machine
  };
  s.centreSchedules[13] = {
      {"20240313", 13, 0, 2.35f, 0, 10021, 'N', ' '},
      {"20240314", 13, 1, 1, 0, 10070, 'N', ' '},
  };
  s.centreSchedules[22] = {{"20240402", 22, 1, 3.75f, 0, 10010, 'N', ' '}};
  // Hours are zero here; the rows carry dates and centres. Job 10010 has its latest date,
  // 20240611, in the middle of its rows, so neither its first nor its last row gives it. Job 10030
  // has a row at centre 50, beyond the 45 centres, and one dated 20240101, which is no period's
  // date.
  s.allJobs = {
      {"20240313", 12, 1, 0, 0, 10010, 'Y', ' '}, {"20240402", 22, 1, 0, 0, 10010, 'N', ' '},
      {"20240611", 13, 1, 0, 0, 10010, 'N', ' '}, {"20240312", 1, 1, 0, 0, 10010, 'N', ' '},
      {"20240312", 12, 1, 0, 0, 10010, 'N', ' '}, {"20240312", 12, 1, 0, 0, 10020, 'N', ' '},
      {"20240313", 13, 1, 0, 0, 10021, 'N', ' '}, {"20240315", 12, 1, 0, 0, 10030, 'N', ' '},
      {"20240315", 11, 1, 0, 0, 10030, 'N', ' '}, {"20240315", 50, 1, 0, 0, 10030, 'N', ' '},
      {"20240101", 12, 1, 0, 0, 10030, 'N', ' '}, {"20240313", 12, 1, 0, 0, 10040, 'N', ' '},
      {"20240316", 10, 1, 0, 0, 10050, 'N', ' '}, {"20240410", 24, 1, 0, 0, 10060, 'N', ' '},
      {"20240320", 14, 1, 0, 0, 10060, 'N', ' '}, {"20240314", 13, 1, 0, 0, 10070, 'N', ' '},
  };
  s.sorts = {{2, 10010},  {15, 10020}, {28, 10021}, {41, 10030}, {54, 10040},
             {67, 10050}, {80, 10060}, {93, 10070}, {3, 10080}};
  s.groups = {{13, 12}};
  return s;
}

}  // namespace torvane::testing::schedule

namespace torvane::testing::schedule {

// Running out of keys is the expected way out, so that exception is swallowed and any other passes
// through. ADD_FAILURE does not leave the function, so the screen is returned even when the
// program ended early.
std::string ScreenWhenWaiting(TestSession& t) {
  try {
    t.Run(torvane::schedule::RunSkedrpt);
    ADD_FAILURE() << "SKEDRPT ended before its keys ran out";
  } catch (const kit::ScriptExhausted&) {
  }
  return t.screen().Dump();
}

// Looks at the top level alone and skips subdirectories. The map sorts by file name, so two
// snapshots compare equal whatever order the directory is iterated in.
std::map<std::string, ByteFile> DirectoryBytes(const std::filesystem::path& dir) {
  std::map<std::string, ByteFile> files;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (e.is_regular_file()) files[e.path().filename().string()] = ReadFileBytes(e.path());
  }
  return files;
}

}  // namespace torvane::testing::schedule
