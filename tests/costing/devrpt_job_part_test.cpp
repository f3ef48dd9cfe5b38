// Loading a reported job from its part blocks: each part block is written by
// the fixture from its own offsets, read back through LoadJobPart and
// AddJobPart, and the centre figures compared with hand-worked values.
#include "costing/devrpt_job_part.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "devrpt_fixture.h"
#include "platform/path_resolver.h"

namespace torvane::costing::devrpt {
namespace {

using testing::devrpt::JobPartRow;

struct Figure {
  int centre;
  float estStraight, estOvertime, actualStraight, actualOvertime, estMaterial, actualMaterial;
};

struct Case {
  std::string name;
  std::vector<JobPartRow> parts;  // the first loaded, the others added
  std::vector<Figure> expected;   // every other centre holds nothing
};

// Needs at least one part. The first is loaded from record 2, behind the header, and each later
// one is added from 13 records further on: 15, 28 and so forth. Calling LoadJobPart for the later
// ones would wipe the earlier figures.
JobFigures LoadParts(const std::vector<JobPartRow>& parts, const std::filesystem::path& dir) {
  testing::devrpt::WriteJobFile(dir, parts);
  const RecordFile file =
      RecordFile::Open(dir / "JBFILE.EST", 220, ShareMode::kReadDenyWrite, IfMissing::kFail);
  JobFigures job;
  LoadJobPart(file, 2, job);
  for (std::size_t p = 1; p < parts.size(); ++p) AddJobPart(file, 2.0 + 13.0 * p, job);
  return job;
}

class TempDir {
 public:
  TempDir() {
    // mkdtemp overwrites the six X's in place, so it needs a writable string; the path is copied
    // into `dir_` before that string goes.
    std::string t = (std::filesystem::temp_directory_path() / "devrpt-part-XXXXXX").string();
    dir_ = ::mkdtemp(t.data());
  }
  ~TempDir() { std::filesystem::remove_all(dir_); }
  const std::filesystem::path& path() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

// Starts from the row's defaults, so a case states only the fields it is about; presses are then 0
// and the repeat factor 1.
JobPartRow Part(const std::function<void(JobPartRow&)>& fill) {
  JobPartRow p;
  fill(p);
  return p;
}

// The expected centres follow from the slots. Hours slots 1 to 11 are the centres of the same
// number; slots 12 and 13 go to centre 11 + press number; slot 13 + s goes to centre 21 + the
// operation in bindery slot s. Paper of the two runs goes to 46 and 47, outside work to 48 to 50,
// extra hours to 51.
std::vector<Case> Cases() {
  return {
      {"EstimatedStraightTimeOfSlotsOneToElevenByItsAbsoluteValue",
       {Part([](JobPartRow& p) {
         // Only the estimated straight time loses its sign: -150 gives 1.5, while the overtime of
         // -20 stays -0.2.
         p.hours[1] = {-150, -20, 175, 10};
         p.hours[11] = {40, 0, 30, 5};
         p.materials[1] = {12.5f, 13};
       })},
       {{1, 1.5f, -0.2f, 1.75f, 0.1f, 12.5f, 13}, {11, 0.4f, 0, 0.3f, 0.05f, 0, 0}}},
      {"TwoRunsOnOnePressAddUp",
       {Part([](JobPartRow& p) {
         p.press1 = 3;
         p.press2 = 3;
         p.hours[12] = {100, 20, 150, 30};
         // A run's estimated straight time is taken without its sign too, so centre 14 gets 1.00 +
         // 2.00 = 3. The paper is kept apart by run even though the press is the same.
         p.hours[13] = {-200, 10, 50, 0};
         p.materials[12] = {40, 41};
         p.materials[13] = {7, 8};
       })},
       {{14, 3, 0.3f, 2, 0.3f, 0, 0}, {46, 0, 0, 0, 0, 40, 41}, {47, 0, 0, 0, 0, 7, 8}}},
      {"OneOperationInTwoSlotsAddsBoth",
       {Part([](JobPartRow& p) {
         // Bindery slots 1 and 9 have their hours in slots 14 and 22, and both go to centre 26:
         // -1.00 + 0.50 = -0.5. Their materials stay on that centre, 10 + 5 = 15.
         p.binderyOperation = {{1, 5}, {9, 5}};
         p.hours[14] = {-100, 0, 125, 0};  // bindery hours keep their sign
         p.hours[22] = {50, 5, 75, 7};
         p.materials[14] = {10, 11};
         p.materials[22] = {5, 6};
       })},
       {{26, -0.5f, 0.05f, 2, 0.07f, 15, 17}}},
      {"OutsideItemsByClassTimesTheRepeatFactorUnlessFlagged",
       {Part([](JobPartRow& p) {
         p.repeatFactor = 3;
         // Item n is governed by digit 37 + n, so items 2 and 4 count once: class O is 20 x 3 + 5
         // = 65, E is 4 x 3 = 12 and D is 1.5. Class X adds to no centre, and the actual amounts
         // are not multiplied.
         p.operationFlags = std::string(38, ' ') + "2 7";  // digits 39 and 41
         p.outside = {{'O', 20}, {'O', 5}, {'E', 4}, {'D', 1.5f}, {'X', 99}};
         p.actualOutside = {70, 11, 2.25f};
       })},
       {{48, 0, 0, 0, 0, 65, 70}, {49, 0, 0, 0, 0, 12, 11}, {50, 0, 0, 0, 0, 1.5f, 2.25f}}},
      {"TheExtraHoursSlotIsCentreFiftyOne",
       {Part([](JobPartRow& p) {
         p.extraHours = {-25, 10, 50, 20};
       })},
       {{51, -0.25f, 0.1f, 0.5f, 0.2f, 0, 0}}},
      {"APressOrOperationTheShopHasNotAddsNothing",
       {Part([](JobPartRow& p) {
         // Without a range check these numbers would hit other centres: press 12 would give 11 +
         // 12 = 23, which is operation 2's, and operation 30 would give 51, the extra hours.
         p.press1 = 12;
         p.press2 = -1;
         p.binderyOperation = {{2, 30}, {3, -4}};
         p.hours[12] = {100, 0, 100, 0};
         p.hours[13] = {100, 0, 100, 0};
         p.hours[15] = {100, 0, 100, 0};
         p.hours[16] = {100, 0, 100, 0};
         p.materials[15] = {9, 9};
         p.materials[12] = {3, 4};  // paper of run 1 whatever the press
       })},
       {{46, 0, 0, 0, 0, 3, 4}}},
      {"AGroupedPartAddsCentreByCentre",
       {Part([](JobPartRow& p) {
          p.press1 = 1;
          p.hours[1] = {100, 0, 110, 0};
          p.hours[12] = {200, 0, 150, 0};
          p.materials[12] = {50, 55};
          p.extraHours = {10, 0, 20, 0};
        }),
        Part([](JobPartRow& p) {
          p.press1 = 1;
          p.press2 = 2;
          // The sign is dropped within each part before adding: 1.00 + 0.50 = 1.5, where adding
          // first would give 0.5.
          p.hours[1] = {-50, 0, 40, 0};
          p.hours[12] = {100, 0, 175, 0};
          p.hours[13] = {25, 0, 25, 0};
          p.materials[12] = {20, 21};
          p.extraHours = {5, 0, 5, 0};
        })},
       {{1, 1.5f, 0, 1.5f, 0, 0, 0},
        {12, 3, 0, 3.25f, 0, 0, 0},
        {13, 0.25f, 0, 0.25f, 0, 0, 0},
        {46, 0, 0, 0, 0, 70, 76},
        {51, 0.15f, 0, 0.25f, 0, 0, 0}}},
  };
}

TEST(DevrptLoadJobPart, CentreFiguresOfEachCase) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const JobFigures job = LoadParts(c.parts, dir.path());
    for (int centre = 1; centre <= 51; ++centre) {
      // Centres without an expected figure are compared with zeros, so hours that stray to a wrong
      // centre fail the case as well.
      Figure want{centre, 0, 0, 0, 0, 0, 0};
      for (const Figure& f : c.expected)
        if (f.centre == centre) want = f;
      SCOPED_TRACE("centre " + std::to_string(centre));
      const CentreFigures& got = job.centres;
      // The comparison is exact: the loaded figure must be the very single the literal stands for,
      // with no tolerance.
      EXPECT_EQ(got.estStraightHours[centre].value(), want.estStraight);
      EXPECT_EQ(got.estOvertimeHours[centre].value(), want.estOvertime);
      EXPECT_EQ(got.actualStraightHours[centre].value(), want.actualStraight);
      EXPECT_EQ(got.actualOvertimeHours[centre].value(), want.actualOvertime);
      EXPECT_EQ(got.estMaterial[centre].value(), want.estMaterial);
      EXPECT_EQ(got.actualMaterial[centre].value(), want.actualMaterial);
    }
  }
}

// The second part differs from the first in every heading field, so a field wrongly taken over
// would show. The amounts are binary fractions, so 100.25 + 50 = 150.25 holds exactly.
TEST(DevrptLoadJobPart, AGroupedPartKeepsTheFirstPartsHeadingAndSumsTheAmounts) {
  JobPartRow first;
  first.customerCode = "FIRST";
  first.customerName = "FIRST CUSTOMER";
  first.jobNumber = 77;
  first.partCount = 2;
  first.partDescription = "COVER";
  first.jobTitle = "BOOKLET";
  first.dueDate = "05-01-24";
  first.completionDate = "04-30-24";
  first.estimatedPrice = 100.25;
  first.billedAmount = 120.5;
  first.repeatFactor = 2;
  JobPartRow second;
  second.customerCode = "SECOND";
  second.customerName = "SECOND CUSTOMER";
  second.jobNumber = 78;
  second.partCount = 1;
  second.partDescription = "INSIDE";
  second.jobTitle = "OTHER";
  second.dueDate = "06-01-24";
  second.completionDate = "05-30-24";
  second.estimatedPrice = 50;
  second.billedAmount = 60.25;
  second.repeatFactor = 5;
  second.press1 = 4;
  TempDir dir;
  const JobFigures job = LoadParts({first, second}, dir.path());
  const JobHeaderValues& h = job.header;
  // Texts come back padded with blanks to their field widths of 9, 20 and 25, not trimmed.
  EXPECT_EQ(h.customerCode, "FIRST    ");
  EXPECT_EQ(h.customerName, "FIRST CUSTOMER      ");
  EXPECT_EQ(h.jobNumber.value(), 77.0f);
  // The count stays the first part's 2; it is not summed to 3.
  EXPECT_EQ(h.partCount, 2);
  EXPECT_EQ(h.partDescription, "COVER" + std::string(20, ' '));
  EXPECT_EQ(h.jobTitle, "BOOKLET" + std::string(18, ' '));
  EXPECT_EQ(h.dueDate, "05-01-24");
  EXPECT_EQ(h.completionDate, "04-30-24");
  EXPECT_EQ(h.estimatedPrice, 150.25);
  EXPECT_EQ(h.billedAmount, 180.75);
  // The routing and repeat factor are the part's read last.
  EXPECT_EQ(h.quantityMultiplier, 5);
  // After a part is added the routing no longer describes the first part, so the centre figures
  // cannot be worked out again from it.
  EXPECT_EQ(job.routing.pressNumber[1], 4);
}

TEST(DevrptLoadJobPart, LoadingAPartReplacesWhatTheJobHeld) {
  TempDir dir;
  JobPartRow a;
  a.hours[1] = {100, 0, 100, 0};
  a.binderyOperation = {{1, 2}};
  a.hours[14] = {300, 0, 300, 0};
  JobPartRow b;
  b.hours[2] = {200, 0, 0, 0};
  testing::devrpt::WriteJobFile(dir.path(), {a, b});
  // Declared after `dir`, so it is destroyed before the directory is removed.
  const RecordFile file =
      RecordFile::Open(dir.path() / "JBFILE.EST", 220, ShareMode::kReadDenyWrite, IfMissing::kFail);
  JobFigures job;
  LoadJobPart(file, 2, job);
  // Record 15 is the second part, b. Loading it must clear all that a left behind, including
  // centre 23, which a reached through operation 2 in bindery slot 1.
  LoadJobPart(file, 15, job);
  EXPECT_EQ(job.centres.estStraightHours[1].value(), 0.0f);
  EXPECT_EQ(job.centres.estStraightHours[23].value(), 0.0f);
  EXPECT_EQ(job.centres.estStraightHours[2].value(), 2.0f);
  EXPECT_EQ(job.routing.binderyOperation[1], 0);
}

}  // namespace
}  // namespace torvane::costing::devrpt
