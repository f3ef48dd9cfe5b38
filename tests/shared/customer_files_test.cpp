/*
 * Reads the customer family of record files back from disk and checks the counts, keys, names and
 * tax districts that come out. The fixture maps drive C to an empty temporary directory; a test
 * writes byte images there, opens them by DOS-style name through the resolver and compares the
 * decoded values. Absent files, names in another case, bad record numbers and counts that disagree
 * with the file size are covered. The last test needs no directory, since it checks the record
 * number of a key entry on its own.
 */
#include "shared/customer_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "support/customer_fixtures.h"
#include "support/run_error.h"

namespace torvane::shared {
namespace {

namespace fs = std::filesystem;
using testing::ByteFile;
using testing::WriteByteFile;

class CustomerFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep test processes that run side by side out of one
    // another's files.
    dir_ = fs::temp_directory_path() /
           ("cust-files-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A process id can come round again, so whatever an interrupted run left under the same name
    // is cleared before the directory is made.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    config_.drives['C'] = dir_;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The length is the record length in bytes and has to fit the file named: 13 for CUSTKEY.REC, 29
  // for CUSTAKEY.REC, 30 for the salesman and tax files, 356 for CUSTOMER.REC.
  RecordFile Open(std::string_view name, std::size_t length) {
    return OpenFamilyFile(resolver_, "C:\\", name, length, ShareMode::kReadShared);
  }

  fs::path dir_;
  PlatformConfig config_;
  // Has to stay below config_: members are initialised in order of declaration, and the resolver
  // is built from the config.
  PathResolver resolver_{config_};
};

TEST_F(CustomerFiles, MissingFilesReadAsEmptyAndAreNotCreated) {
  const RecordFile customers = OpenCustomerFile(resolver_, "C:\\", ShareMode::kReadShared);
  EXPECT_EQ(ReadCustomerCount(customers), 0);
  EXPECT_EQ(ReadKeyCount(Open("CUSTKEY.REC", 13), kCustKeyShape), 0);
  const SalesmanNames sales = ReadSalesmanNames(Open("SALES.REC", 30));
  EXPECT_TRUE(sales.fileEmpty);
  EXPECT_EQ(sales.names[0], "");
  const TaxDistricts tax = ReadTaxDistricts(Open("LCLTAX.REC", 30));
  EXPECT_TRUE(tax.fileEmpty);
  EXPECT_TRUE(tax.districts.empty());
  // Checked last, so that it covers all the opens above.
  EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(CustomerFiles, ReadsTheSampleFamilyInAnyCaseOfName) {
  const auto family = testing::SampleCustomerFamily();
  testing::WriteCustomerFamily(dir_, family);
  // The programs spell the names in mixed case; each names one file.
  const RecordFile customers = Open("customer.rec", 356);
  // The count is the number of the last record in use and includes the header record, so 6 means
  // customers in records 2 to 6.
  ASSERT_EQ(ReadCustomerCount(customers), 6);
  EXPECT_EQ(ReadCustomer(customers, 5).customerCode, "SMITH    ");
  // A deleted customer keeps its record and is still counted, so a reader has to test the code of
  // what it reads.
  EXPECT_TRUE(IsEmptyCustomerSlot(ReadCustomer(customers, 4).customerCode));

  const RecordFile byName = Open("CustAKey.REC", 29);
  ASSERT_EQ(ReadKeyCount(byName, kCustAKeyShape), 6);
  // The blank name of the deleted customer sorts first.
  EXPECT_EQ(ReadKeyEntry(byName, kCustAKeyShape, 2).key, std::string(25, ' '));
  // The entry leads back to the customer file: 5 is the record from which SMITH was read above.
  const KeyEntry smith = ReadKeyEntry(byName, kCustAKeyShape, 5);
  EXPECT_EQ(smith.key, "SMITH OFFICE SUPPLY      ");
  EXPECT_EQ(smith.recordNumber, 5.0);

  const SalesmanNames sales = ReadSalesmanNames(Open("sales.REC", 30));
  EXPECT_FALSE(sales.fileEmpty);
  EXPECT_EQ(sales.names[2], "SAM LEE" + std::string(23, ' '));
  // In a file that exists, an unused name is 30 blanks; in an absent file it is an empty string.
  EXPECT_EQ(sales.names[29], std::string(30, ' '));

  const TaxDistricts other = ReadTaxDistricts(Open("OTHTAX.REC", 30));
  ASSERT_EQ(other.districts.size(), 2u);
  EXPECT_EQ(other.districts[1].districtName, "PARK      ");
  EXPECT_EQ(other.districts[1].districtNumber, 2);
}

TEST_F(CustomerFiles, BadRecordNumberIsError63) {
  testing::WriteCustomerFamily(dir_, testing::SampleCustomerFamily());
  const RecordFile customers = Open("CUSTOMER.REC", 356);
  // A fractional record number is refused, not rounded, unlike a fractional stored count.
  for (double bad : {0.0, -1.0, 2.5}) {
    EXPECT_RUN_ERROR(ReadCustomer(customers, bad), err::kBadRecordNumber);
  }
}

// A count that is not a whole number of records the file holds is held to
// what the file holds.
TEST_F(CustomerFiles, CountsAreHeldToTheFile) {
  struct Case {
    float stored;
    std::int32_t want;
  };
  // Both files below hold a header and three entries, four records in all. Halves go to the even
  // neighbour, so 2.5 gives 2 and 3.5 gives 4. 100 and infinity are cut to 4, while -7 and NaN
  // give 0.
  const Case cases[] = {
      {3.0f, 3},
      {2.5f, 2},
      {3.5f, 4},
      {100.0f, 4},
      {-7.0f, 0},
      {std::numeric_limits<float>::quiet_NaN(), 0},
      {std::numeric_limits<float>::infinity(), 4},
  };
  for (const Case& c : cases) {
    ByteFile index = testing::KeyFileBytes(13, 9, {{"A", 2}, {"B", 3}, {"C", 4}});
    // Overwrites just the four count bytes at the start of the header, so the count alone
    // disagrees with the file.
    std::memcpy(index.data(), &c.stored, 4);
    WriteByteFile(dir_ / "CUSTKEY.REC", index);
    EXPECT_EQ(ReadKeyCount(Open("CUSTKEY.REC", 13), kCustKeyShape), c.want) << c.stored;

    ByteFile customers = testing::CustomerFileBytes({{}, {}, {}});
    std::memcpy(customers.data(), &c.stored, 4);
    WriteByteFile(dir_ / "CUSTOMER.REC", customers);
    EXPECT_EQ(ReadCustomerCount(Open("CUSTOMER.REC", 356)), c.want) << c.stored;
  }
  ByteFile tax = testing::TaxFileBytes({{"ONE", 1}, {"TWO", 2}});
  tax[10] = 0x30;  // 48 districts claimed, 2 present
  WriteByteFile(dir_ / "STATAX.REC", tax);
  EXPECT_EQ(ReadTaxDistricts(Open("STATAX.REC", 30)).districts.size(), 2u);
  // Both bytes of the 16-bit count are set, which reads as -1 when signed. It has to give no
  // districts, where an unsigned reading would claim 65535.
  tax[10] = 0xFF;
  tax[11] = 0xFF;  // -1
  WriteByteFile(dir_ / "STATAX.REC", tax);
  EXPECT_TRUE(ReadTaxDistricts(Open("STATAX.REC", 30)).districts.empty());
}

// 1e12 is whole and positive and is still refused, so the rule has an upper bound too. A refusal
// is an empty optional, not an error.
TEST(KeyEntries, RecordNumbersThatAreNotWholeAndPositiveAreRefused) {
  EXPECT_EQ(EntryRecordNumber(2), 2);
  EXPECT_EQ(EntryRecordNumber(1), 1);
  for (double bad :
       {0.0, -3.0, 2.5, std::nan(""), 1e12, -std::numeric_limits<double>::infinity()}) {
    EXPECT_FALSE(EntryRecordNumber(bad).has_value()) << bad;
  }
}

}  // namespace
}  // namespace torvane::shared
