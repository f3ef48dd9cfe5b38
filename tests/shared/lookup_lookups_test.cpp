/*
 * Runs the customer, vendor, receivable job, payable bill and standard bill lookups against small
 * master and key files written into a temporary drive C. A test puts the files it needs in place,
 * queues the keys and then calls the lookup, which works through those keys before it returns. The
 * snapshots in console_.texts show the screen at the key waits: front() is the first one, back()
 * the last before the return. recordNumber_ and found_ are passed by reference and keep their
 * values from one call to the next within a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lookup_screens.h"
#include "platform/record_file.h"
#include "shared/lookups.h"
#include "support/customer_fixtures.h"

namespace torvane::shared {
namespace {

using testing::ByteFile;
using testing::KeyRow;
using testing::kRight;
using testing::ListLines;

// A master file of `length`-byte records: record 1 blank, then one record
// per row, each a list of (offset, text) fields.
using MasterRow = std::vector<std::pair<std::size_t, std::string>>;
// Appends whole records, so rows[0] becomes record 2 and rows[1] record 3; the key files written
// by the tests have to name these numbers. Offsets count from 0, and offset plus text length must
// stay within the record, since the copy checks no bounds.
ByteFile MasterBytes(std::size_t length, const std::vector<MasterRow>& rows) {
  ByteFile out(length, ' ');
  for (const MasterRow& row : rows) {
    ByteFile rec(length, ' ');
    for (const auto& [offset, text] : row)
      std::copy(text.begin(), text.end(), rec.begin() + offset);
    out.insert(out.end(), rec.begin(), rec.end());
  }
  return out;
}

// The window title stands in the frame's top line, the first line of the dump. at() throws on an
// empty dump instead of reading past its end.
std::string Title(const std::string& textDump) { return testing::DumpLines(textDump).at(0); }

class Lookups : public testing::ListFixture {
 protected:
  // Both start at -1, which differs from the 0 and 1 the customer tests expect, so a result that
  // was not written shows up.
  float recordNumber_ = -1;
  int found_ = -1;
};

TEST_F(Lookups, CustomerByNameCodeAndZip) {
  testing::WriteCustomerFamily(dir_, testing::SampleCustomerFamily());
  struct Case {
    std::vector<kit::Key> keys;
    std::string title;
    std::vector<std::string> lines;
    float record;
  };
  // The first Enter in a row of keys confirms the choice box, which starts on Name; kRight moves
  // on to Code and then to Zip Code. The keys after it work in the list: kEnd reaches ZENITH in
  // record 6, while one kDown from the top reaches BAKER in record 3 by code but SMITH in record 5
  // by zip code.
  const std::vector<Case> cases = {
      {{kit::kEnterKey, testing::kEnd, kit::kEnterKey},
       "View by Customer Name",
       {"ACME      ACME PRINTING CO           62701", "BAKER     BAKER & SONS               62704",
        "SMITH     SMITH OFFICE SUPPLY        62702", "ZENITH    ZENITH TOOL                62703"},
       6},
      {{kRight, kit::kEnterKey, testing::kDown, kit::kEnterKey},
       "View by Customer Code",
       {"ACME      ACME PRINTING CO           62701", "BAKER     BAKER & SONS               62704",
        "SMITH     SMITH OFFICE SUPPLY        62702", "ZENITH    ZENITH TOOL                62703"},
       3},
      {{kRight, kRight, kit::kEnterKey, testing::kDown, kit::kEnterKey},
       "View by Customer Zip Code",
       {"ACME      ACME PRINTING CO           62701", "SMITH     SMITH OFFICE SUPPLY        62702",
        "ZENITH    ZENITH TOOL                62703", "BAKER     BAKER & SONS               62704"},
       5},
  };
  for (const Case& c : cases) {
    // Cleared so that back() belongs to this case. After the loop front() is therefore the box of
    // the zip code case, before its first kRight.
    console_.texts.clear();
    for (const kit::Key& k : c.keys) console_.AddKey(k);
    LookupCustomer(kit_, files_, "C:\\", recordNumber_, found_);
    EXPECT_EQ(recordNumber_, c.record) << c.title;
    EXPECT_EQ(found_, 1) << c.title;
    const std::string& list = console_.texts.back();
    EXPECT_NE(Title(list).find(" " + c.title + " "), std::string::npos) << Title(list);
    EXPECT_EQ(ListLines(list), c.lines) << c.title;
  }
  // The choice box, as the first key found it.
  const std::vector<std::string> box = testing::DumpLines(console_.texts.front());
  // Indexes count from 0: box[11] is screen row 12, and the buttons in box[13] stand on row 14.
  EXPECT_NE(box[11].find("Search By Customer"), std::string::npos) << console_.texts.front();
  EXPECT_NE(box[13].find("Name"), std::string::npos);
  EXPECT_NE(box[13].find("Zip Code"), std::string::npos);
  EXPECT_EQ(OpenFileCount(), 0u);
}

TEST_F(Lookups, CustomerSearchPastTheLastNameShowsTheLastOne) {
  testing::WriteCustomerFamily(dir_, testing::SampleCustomerFamily());
  // The first Enter chooses Name and F3 starts the search. ZZ sorts after ZENITH, so no name is
  // left at or beyond it and the list falls back to its last entry. Of the two Enters that follow,
  // one ends the search text and the other takes the row.
  console_.AddKeys({kit::kEnterKey, testing::kF3});
  console_.Type("ZZ");
  console_.AddKeys({kit::kEnterKey, kit::kEnterKey});
  LookupCustomer(kit_, files_, "C:\\", recordNumber_, found_);
  EXPECT_EQ(ListLines(console_.texts.back()),
            (std::vector<std::string>{"ZENITH    ZENITH TOOL                62703"}));
  EXPECT_EQ(recordNumber_, 6);
  EXPECT_EQ(found_, 1);
}

TEST_F(Lookups, LeftChoiceBoxOrMissingIndexChoosesNothing) {
  console_.AddKey(kit::kEscKey);  // leaves the box
  LookupCustomer(kit_, files_, "C:\\", recordNumber_, found_);
  // Esc at the box still writes both results: 0 replaces the -1 they started with.
  EXPECT_EQ(recordNumber_, 0);
  EXPECT_EQ(found_, 0);
  console_.AddKey(kit::kEnterKey);  // by name: no CUSTAKEY.REC, no CUSTOMER.REC
  LookupCustomer(kit_, files_, "C:\\", recordNumber_, found_);
  EXPECT_EQ(found_, 0);
  // The one Enter went to the choice box; without its files the lookup returned with no list to
  // pick from.
  EXPECT_EQ(console_.KeysLeft(), 0u);
  EXPECT_TRUE(std::filesystem::is_empty(dir_));  // nothing was created
}

class VendorLookup : public Lookups {
 protected:
  // The base SetUp empties and creates dir_, so it has to run before the files are written. V010
  // becomes record 2 and V020 record 3, the numbers both key files carry.
  void SetUp() override {
    Lookups::SetUp();
    testing::WriteByteFile(dir_ / "VENDOR.INV",
                           MasterBytes(190, {{{0, "V010"}, {4, "PAPER MILL SUPPLY"}, {76, "62701"}},
                                             {{0, "V020"}, {4, "INK WORKS"}, {76, "62702"}}}));
    // Both vendor indexes carry 2-byte record numbers.
    testing::WriteByteFile(dir_ / "VNUMKEY.INV",
                           testing::KeyFileBytes(6, 4, {{"V010", 2}, {"V020", 3}}));
    // An entry of 17 bytes is a 15-byte name and a 2-byte number, so PAPER MILL SUPPLY is cut to
    // PAPER MILL SUPP. Entries are given in key order, which puts record 3 before record 2.
    testing::WriteByteFile(
        dir_ / "VENDKEY.INV",
        testing::KeyFileBytes(17, 15, {{"INK WORKS", 3}, {"PAPER MILL SUPP", 2}}));
  }
};

TEST_F(VendorLookup, ByCodeAndByNameWithTwoByteRecordNumbers) {
  console_.AddKeys({kRight, kit::kEnterKey, testing::kDown, kit::kEnterKey});
  // found_ is an input too: 0 keeps the box to Name and Code, where -1 would add Invoice.
  found_ = 0;
  LookupVendor(kit_, files_, "C:\\", recordNumber_, found_);
  EXPECT_EQ(recordNumber_, 3);
  EXPECT_EQ(found_, 1);
  EXPECT_EQ(ListLines(console_.texts.back()),
            (std::vector<std::string>{"V010 PAPER MILL SUPPLY         62701",
                                      "V020 INK WORKS                 62702"}));
  EXPECT_NE(Title(console_.texts.back()).find("View by Vendor Code"), std::string::npos);
  // Two buttons only when found is not negative.
  EXPECT_EQ(console_.texts.front().find("Invoice"), std::string::npos);

  found_ = 0;
  // Enter takes Name, where the box starts, and the second Enter takes the list's first row.
  console_.AddKeys({kit::kEnterKey, kit::kEnterKey});
  LookupVendor(kit_, files_, "C:\\", recordNumber_, found_);
  EXPECT_EQ(recordNumber_, 3);  // INK WORKS comes first by name
}

TEST_F(VendorLookup, NegativeFoundOffersInvoiceWhichBrowsesNothing) {
  // Two steps right from Name lead past Code to Invoice.
  console_.AddKeys({kRight, kRight, kit::kEnterKey});
  recordNumber_ = 7;
  found_ = -1;
  LookupVendor(kit_, files_, "C:\\", recordNumber_, found_);
  // Choosing Invoice hands found_ back negative, while the 7 passed in recordNumber_ is replaced
  // by 0.
  EXPECT_EQ(found_, -1);
  EXPECT_EQ(recordNumber_, 0);
  ASSERT_EQ(console_.texts.size(), 3u);  // the box's keys only: no list
  EXPECT_NE(console_.texts.front().find("Invoice"), std::string::npos);
  EXPECT_EQ(OpenFileCount(), 0u);

  // Name chosen with the invoice button on offer: an ordinary browse.
  console_.AddKeys({kit::kEnterKey, kit::kEnterKey});
  found_ = -1;
  LookupVendor(kit_, files_, "C:\\", recordNumber_, found_);
  EXPECT_EQ(found_, 1);
  EXPECT_EQ(recordNumber_, 3);
}

TEST_F(Lookups, ReceivableJobFilterUsesTheHiddenCode) {
  // The two bytes at offset 23 are the code the filter compares: J0001 and J0003 carry AB, J0002
  // carries CD.
  testing::WriteByteFile(dir_ / "ARJOB.REC",
                         MasterBytes(140, {{{15, "J0001"}, {23, "AB"}, {26, "BOOKLETS FOR ACME"}},
                                           {{15, "J0002"}, {23, "CD"}, {26, "LETTERHEAD"}},
                                           {{15, "J0003"}, {23, "AB"}, {26, "ENVELOPES"}}}));
  testing::WriteByteFile(dir_ / "JOBKEY.REC",
                         testing::KeyFileBytes(12, 8, {{"J0001", 2}, {"J0002", 3}, {"J0003", 4}}));
  // One kDown goes from J0001 straight to J0003, because J0002 is filtered out. J0003 is the third
  // row written and so record 4.
  console_.AddKeys({testing::kDown, kit::kEnterKey});
  LookupReceivableJob(kit_, files_, "C:\\", recordNumber_, found_, "AB", "OPEN JOBS");
  EXPECT_EQ(recordNumber_, 4);
  EXPECT_EQ(found_, 1);
  // No choice box; the code is not shown.
  ASSERT_EQ(console_.texts.size(), 2u);
  EXPECT_EQ(ListLines(console_.texts[0]),
            (std::vector<std::string>{"J0001     BOOKLETS FOR ACME", "J0003     ENVELOPES"}));
  EXPECT_NE(Title(console_.texts[0]).find(" View by Job Number OPEN JOBS "), std::string::npos);
}

TEST_F(Lookups, PayableBillTitleFollowsMessageAndKeyName) {
  testing::WriteByteFile(dir_ / "BILLS.PAY",
                         MasterBytes(535, {{{0, "V010"}, {4, "INV-0042"}, {80, "031524"}}}));
  // The key is the 8-byte invoice number followed by the 4-byte vendor code, which the bill itself
  // holds at offsets 4 and 0. Twelve key bytes in a 16-byte entry leave 4 for the record number.
  testing::WriteByteFile(dir_ / "INVLIST.PBL",
                         testing::KeyFileBytes(16, 12, {{"INV-0042V010", 2}}));
  // kRight moves the box from its first button to Invoice; the last Enter takes the single bill.
  console_.AddKeys({kRight, kit::kEnterKey, kit::kEnterKey});
  LookupPayableBill(kit_, files_, "C:\\", recordNumber_, found_, "", "UNPAID");
  EXPECT_EQ(recordNumber_, 2);
  EXPECT_EQ(found_, 1);
  EXPECT_NE(console_.texts.front().find("Search By Invoice UNPAID"), std::string::npos);
  EXPECT_EQ(ListLines(console_.texts.back()), (std::vector<std::string>{"V010 INV-0042  031524"}));
  EXPECT_NE(Title(console_.texts.back()).find(" View by Invoice/Vendor UNPAID "),
            std::string::npos);
}

TEST_F(Lookups, StandardBillByVoucher) {
  testing::WriteByteFile(
      dir_ / "STDBILLS.PAY",
      MasterBytes(256, {{{0, "V020"}, {36, "RENT"}, {44, "MONTHLY RENT OF THE SHOP"}}}));
  // The voucher is filled to 8 bytes before the vendor code follows, as wide as its field at
  // offsets 36 to 43, so RENT is given four blanks.
  testing::WriteByteFile(dir_ / "STDLIST.PBL",
                         testing::KeyFileBytes(16, 12, {{"RENT    V020", 2}}));
  // One Enter is enough, because this lookup opens straight on its list.
  console_.AddKey(kit::kEnterKey);
  LookupStandardBill(kit_, files_, "C:\\", recordNumber_, found_, "", "RECURRING");
  EXPECT_EQ(recordNumber_, 2);
  EXPECT_NE(Title(console_.texts.back()).find(" View by Voucher/Vendor RECURRING "),
            std::string::npos);
}

}  // namespace
}  // namespace torvane::shared
