/*
 * Lets the user find a record of a master file by browsing one of its indexes. Each lookup is a
 * constant table giving the master file, the three shown fields and up to three indexes. RunLookup
 * clears the results, has AskIndex turn the choice box into an index number and passes that index
 * to Browse, which opens the master file and hands both to BrowseKeyFile. The results travel back
 * through the references recordNumber and found. LookupVendor runs these steps itself, because its
 * found also carries a request in.
 */
#include "shared/lookups.h"

#include <array>
#include <cstddef>
#include <string>

#include "kit/palette.h"
#include "shared/customer_files.h"
#include "shared/key_browser.h"

namespace torvane::shared {

namespace {

// One index a lookup can browse.
struct IndexChoice {
  std::string_view button;  // the choice box's button
  std::string_view file;
  int recordLength;
  int keyLength;
  std::string_view keyName;  // empty: the button's text is the key name
};

// One lookup: its master file, the fields each line shows and its indexes.
struct LookupSpec {
  std::string_view message;  // the choice box's message; empty: no box
  // Read only when a box is shown; the lookups without a message leave it 0.
  int boxWidth;
  bool titleInMessage;  // the caller's title follows the message and each key name
  std::string_view masterFile;
  std::size_t masterLength;
  ShownField fields[3];
  // Button n stands for element n - 1, so the order here is the order on the box. Elements a table
  // leaves out are empty.
  std::array<IndexChoice, 3> indexes;
  // The button count RunLookup asks with. A count of 1 needs an empty message, since AskIndex
  // shows two buttons for anything but 3.
  int indexCount;
};

constexpr int kButtonGap = 2;
constexpr int kBoxRows = 1;

// The second numbers of the three fields, 9, 25 and 9, equal the key lengths of the code, name and
// zip code indexes. A change to one of these widths has to be made in both places.
constexpr LookupSpec kCustomerLookup{"Search By Customer",
                                     30,
                                     false,
                                     "customer.rec",
                                     356,
                                     {{0, 9}, {9, 25}, {84, 9}},
                                     {{{"Name", "CustAKey.REC", 29, 25, "Customer Name"},
                                       {"Code", "CustKey.REC", 13, 9, "Customer Code"},
                                       {"Zip Code", "CustZip.REC", 13, 9, "Customer Zip Code"}}},
                                     3};

// The key names are empty, so Browse uses the button texts for them.
constexpr LookupSpec kPayableBillLookup{"Search By Invoice",
                                        60,
                                        true,
                                        "bills.pay",
                                        535,
                                        {{0, 4}, {4, 8}, {80, 6}},
                                        {{{"Due Date/Vendor", "PblList.Pbl", 15, 11, ""},
                                          {"Invoice/Vendor", "InvList.Pbl", 16, 12, ""},
                                          {"Vendor/Invoice", "VndList.Pbl", 17, 13, ""}}},
                                        3};

constexpr LookupSpec kReceivableJobLookup{"",
                                          0,
                                          true,
                                          "arjob.rec",
                                          140,
                                          {{23, 2}, {15, 8}, {26, 50}},
                                          {{{"", "JobKey.Rec", 12, 8, "Job Number"}}},
                                          1};

constexpr LookupSpec kStandardBillLookup{"",
                                         0,
                                         true,
                                         "stdbills.pay",
                                         256,
                                         {{0, 4}, {36, 8}, {44, 30}},
                                         {{{"", "StdList.Pbl", 16, 12, "Voucher/Vendor"}}},
                                         1};

// The third entry exists for its button text alone: it has no file and no lengths and must not
// reach Browse. The count therefore stays 2, and LookupVendor asks for three buttons itself.
constexpr LookupSpec kVendorLookup{"Search By Vendor",
                                   30,
                                   false,
                                   "vendor.inv",
                                   190,
                                   {{0, 4}, {4, 24}, {76, 9}},
                                   {{{"Name", "Vendkey.INV", 17, 15, "Vendor Name"},
                                     {"Code", "VnumKey.INV", 6, 4, "Vendor Code"},
                                     {"Invoice", "", 0, 0, ""}}},
                                   2};

// With the title "Open", "Search By Invoice" becomes "Search By Invoice Open" when the table has
// titleInMessage set; otherwise the text comes back unchanged.
std::string WithTitle(std::string_view text, const LookupSpec& spec, std::string_view title) {
  std::string out(text);
  if (spec.titleInMessage) {
    out += ' ';
    out += title;
  }
  return out;
}

// The button chosen (1 to `buttons`), or 0 when the box was left.
int AskIndex(kit::WindowKit& kit, const LookupSpec& spec, int buttons, std::string_view title) {
  // A lookup without a message has a single index, so it is taken as choice 1 without asking.
  if (spec.message.empty()) return 1;
  const std::string message = WithTitle(spec.message, spec, title);
  int choice = 0;
  if (buttons == 3) {
    kit.ShowThreeButtonBox(spec.indexes[0].button, spec.indexes[1].button, spec.indexes[2].button,
                           kButtonGap, kit::palette::kButton, message, kBoxRows, spec.boxWidth,
                           kit::palette::kButtonBox, choice);
  } else {
    kit.ShowTwoButtonBox(spec.indexes[0].button, spec.indexes[1].button, kButtonGap,
                         kit::palette::kButton, message, kBoxRows, spec.boxWidth,
                         kit::palette::kButtonBox, choice);
  }
  // Callers use the result minus 1 as an array position, so any value outside 1 to `buttons`
  // becomes 0 here.
  return choice >= 1 && choice <= buttons ? choice : 0;
}

// Joins directory and file name with no separator, so directory has to end with its own. The
// master file is a local and stays open for the whole browse, then closes on return.
void Browse(kit::WindowKit& kit, const PathResolver& files, std::string_view directory,
            const LookupSpec& spec, const IndexChoice& index, float& recordNumber, int& found,
            std::string_view filter, std::string_view title, Location where) {
  const std::string keyName =
      WithTitle(index.keyName.empty() ? index.button : index.keyName, spec, title);
  const RecordFile master = OpenFamilyFile(files, directory, spec.masterFile, spec.masterLength,
                                           ShareMode::kReadShared, where);
  BrowseKeyFile(kit, files, std::string(directory) + std::string(index.file), index.recordLength,
                recordNumber, found, spec.fields[0], spec.fields[1], spec.fields[2], master,
                keyName, index.keyLength, filter, nullptr, where);
}

// Choice 1 browses indexes[0]. Both results are cleared before the question, so leaving the box
// returns 0 and 0.
void RunLookup(kit::WindowKit& kit, const PathResolver& files, std::string_view directory,
               const LookupSpec& spec, float& recordNumber, int& found, std::string_view filter,
               std::string_view title, Location where) {
  recordNumber = 0;
  found = 0;
  const int choice = AskIndex(kit, spec, spec.indexCount, title);
  if (choice == 0) return;
  Browse(kit, files, directory, spec, spec.indexes[static_cast<std::size_t>(choice - 1)],
         recordNumber, found, filter, title, where);
}

}  // namespace

// Passes no filter and no title; the customer table does not show a title anyway.
void LookupCustomer(kit::WindowKit& kit, const PathResolver& files, std::string_view directory,
                    float& recordNumber, int& found, Location where) {
  RunLookup(kit, files, directory, kCustomerLookup, recordNumber, found, "", "", where);
}

// The title appears twice, after the box message and after the button text that serves as key
// name.
void LookupPayableBill(kit::WindowKit& kit, const PathResolver& files, std::string_view directory,
                       float& recordNumber, int& found, std::string_view filter,
                       std::string_view title, Location where) {
  RunLookup(kit, files, directory, kPayableBillLookup, recordNumber, found, filter, title, where);
}

// Shows no choice box and goes straight to the browse, with the title after "Job Number".
void LookupReceivableJob(kit::WindowKit& kit, const PathResolver& files, std::string_view directory,
                         float& recordNumber, int& found, std::string_view filter,
                         std::string_view title, Location where) {
  RunLookup(kit, files, directory, kReceivableJobLookup, recordNumber, found, filter, title, where);
}

// Also skips the choice box; its one index has 12-byte keys in 16-byte records.
void LookupStandardBill(kit::WindowKit& kit, const PathResolver& files, std::string_view directory,
                        float& recordNumber, int& found, std::string_view filter,
                        std::string_view title, Location where) {
  RunLookup(kit, files, directory, kStandardBillLookup, recordNumber, found, filter, title, where);
}

// Called with found -1, the box has three buttons: "Invoice" returns record 0 and found -1, while
// leaving the box returns 0 and 0. Called with found 0 or more, it has two.
void LookupVendor(kit::WindowKit& kit, const PathResolver& files, std::string_view directory,
                  float& recordNumber, int& found, Location where) {
  // The incoming flag asks for the "Invoice" choice; read it before it is
  // cleared.
  const bool offerInvoice = found < 0;
  recordNumber = 0;
  found = 0;
  const int choice = AskIndex(kit, kVendorLookup, offerInvoice ? 3 : 2, "");
  if (choice == 0) return;
  // AskIndex lets 3 through only when three buttons were offered. Returning here keeps the
  // nameless third index away from Browse.
  if (choice == 3) {
    found = -1;
    return;
  }
  Browse(kit, files, directory, kVendorLookup,
         kVendorLookup.indexes[static_cast<std::size_t>(choice - 1)], recordNumber, found, "", "",
         where);
}

}  // namespace torvane::shared
