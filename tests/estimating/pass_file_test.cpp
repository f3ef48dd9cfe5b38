/*
 * Checks the numbering, creation, updating and reading of the pass file, in which three part slots
 * of thirteen records each lie one after another. The creation and update tests compare the whole
 * file on disk with expected bytes, so a change to an untouched record or byte fails too. The
 * tests that need a file work in a scratch folder of their own.
 */
#include "estimating/pass_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "estimate_test_util.h"
#include "support/estimate_fixtures.h"
#include "support/file_bytes.h"

namespace torvane::estimating {
namespace {

using testing::ByteFile;

TEST(PassFile, RecordNumbersOfTheThreePartSlots) {
  EXPECT_EQ(PassRecordNumber(1, 1), 1);
  EXPECT_EQ(PassRecordNumber(2, 1), 14);
  EXPECT_EQ(PassRecordNumber(3, 9), 35);
  EXPECT_EQ(PassRecordNumber(3, 13), 39);
  EXPECT_RUN_ERROR(PassRecordNumber(0, 1), err::kSubscriptOutOfRange);
  EXPECT_RUN_ERROR(PassRecordNumber(4, 1), err::kSubscriptOutOfRange);
  // By arithmetic alone, record 14 of part 1 would land on 14, the first record of part 2, so the
  // record number needs its own bound.
  EXPECT_RUN_ERROR(PassRecordNumber(1, 14), err::kSubscriptOutOfRange);
}

TEST(PassFile, NewEstimateWritesThirtyNineRecordsOfCreationValues) {
  ScratchDataDir data;
  const PathResolver resolver = data.resolver();
  {
    RecordFile pass = OpenPassFile(resolver, "C:\\", "passb.est");
    for (int p = 1; p <= 3; ++p) InitEstimatePart(pass, p, 1, PartBlockDate({1996, 5, 7}));
  }
  // Created under its upper-case name, one golden block per part slot.
  const ByteFile block = testing::NewPartBlockBytes("05-07-96", 1);
  EXPECT_EQ(testing::ReadFileBytes(data.dir() / "PASSB.EST"),
            testing::Concat({block, block, block}));
}

TEST(PassFile, UpdatingOneFieldKeepsEveryOtherByteOfTheRecord) {
  ScratchDataDir data;
  ByteFile file = testing::NewPartBlockBytes("01-02-03", 2);
  // Since 7 is odd, these 220 bytes all differ, so a moved field shows up. Bytes 218 and 219 start
  // as 247 and 254, which makes the zeroed partNumber visible.
  for (std::size_t i = 0; i < 220; ++i) file[i] = static_cast<std::uint8_t>(i * 7 + 1);
  data.Write("PASSB.EST", file);

  const PathResolver resolver = data.resolver();
  RecordFile pass = OpenPassFile(resolver, "C:\\", kPassFileName);
  UpdatePassRecord<PartHeaderRecord>(pass, 1, [](PartHeaderRecord& h) { h.partNumber = 0; });
  pass.Close();

  ByteFile expected = file;
  expected[218] = 0;
  expected[219] = 0;
  EXPECT_EQ(testing::ReadFileBytes(data.dir() / "PASSB.EST"), expected);
}

TEST(PassFile, PartsReadBackWholeAndRecordKindsByPart) {
  ScratchDataDir data;
  const PathResolver resolver = data.resolver();
  RecordFile pass = OpenPassFile(resolver, "C:\\", kPassFileName);
  EstimatePartBlock block = CreateEstimatePartBlock("12-31-99", 3);
  auto d = block.Get<DescriptionRecord>();
  d.priceType = "F";
  // d is a copy, so the new price type reaches block only through Set.
  block.Set(d);
  WriteEstimatePart(pass, 3, block);
  EXPECT_EQ(pass.RecordCount(), 39);  // parts 1 and 2 read as zeros
  EXPECT_EQ(ReadEstimatePart(pass, 3).records(), block.records());
  EXPECT_EQ(ReadPassRecord<DescriptionRecord>(pass, 3).priceType, "F");
  EXPECT_EQ(ReadPassRecord<PartHeaderRecord>(pass, 1).status, std::string(1, '\0'));
}

}  // namespace
}  // namespace torvane::estimating
