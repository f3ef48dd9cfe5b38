/*
 * Shows small files as lists of names and returns the number behind the chosen line. Each picker
 * reads its file inside an inner block, so the file is closed before the user starts choosing,
 * then works out the line to preselect from the incoming number, clears that number and calls
 * RunNameList. RunNameList owns the window and the dialog loop and gives back a line number from
 * 1, or 0 for ESC. The names stay in the order read, because that line number is used as the
 * position of the entry.
 */
#include "shared/pick_lists.h"

#include <cmath>
#include <optional>
#include <utility>

#include "kit/palette.h"
#include "platform/record_file.h"
#include "platform/record_layout.h"
#include "runtime/text.h"
#include "shared/customer_files.h"
#include "shared/key_browser.h"
#include "shared/lookup_files.h"
#include "shared/salesman_file.h"
#include "shared/tax_district_file.h"

namespace torvane::shared {

namespace {

constexpr int kListWindow = 1;
constexpr int kPickDialog = 1;
// The result RunNameList takes as ESC, but only while the dialog state is still 0.
constexpr int kEscCode = 27;
constexpr std::string_view kSelectHelpLine = " ENTER=Select,  <ESC>=Exit ";

// A list of names in columns.
struct NameList {
  std::string title;
  int itemWidth = 15;
  int rows = 15;
  int columns = 4;
  bool scrollHelp = false;  // the second help line
};

// Shows the names and runs the dialog until a name is chosen (its number,
// from 1) or ESC (0).
int RunNameList(kit::WindowKit& kit, const NameList& list, const std::vector<std::string>& names,
                int preselected) {
  kit.ResetWindowMap();
  kit.OpenWindow(1, 2, 79, 25, kit::kSingleFrame, kit::palette::kWindow, list.title, 0,
                 kListWindow);
  kit.PrintInWindow(kListWindow, 23, 18, kit::palette::kHelpLine, kSelectHelpLine);
  if (list.scrollHelp)
    kit.PrintCentredInWindow(kListWindow, 21, kit::palette::kHelpLine, kScrollHelpLine);
  kit.BeginPickDialog(kPickDialog, 1, 1);
  kit.DefinePickList(kListWindow, 4, 1, list.itemWidth, list.rows, list.columns, preselected,
                     static_cast<int>(names.size()), names, kit::palette::kPickSelected,
                     kit::palette::kPickItem, kit::palette::kPickEmpty, 2);
  int state = 0;
  int result = 0;
  do {
    kit.RunPickDialog(kPickDialog, state, result);
  } while (state == 0 && result != kEscCode);
  kit.CloseTopWindow();
  return state == 0 ? 0 : result;
}

// A real used as a line number: rounded to nearest, halves to even; 0 when
// it is no number at all.
int AsLine(double value) {
  // Written as a negated comparison because a comparison with NaN is false, which sends NaN to 0
  // along with infinities and values of 1e9 or more. The cast below then stays within int. In the
  // default rounding mode 2.5 gives 2 and 3.5 gives 4.
  if (!(std::fabs(value) < 1e9)) return 0;
  return static_cast<int>(std::nearbyint(value));
}

}  // namespace

void PickSalesman(kit::WindowKit& kit, const PathResolver& files, std::string_view directory,
                  float& number, int& found, std::string& name, Location where) {
  SalesmanNames salesmen;
  {
    const RecordFile sales = OpenFamilyFile(files, directory, "sales.REC", kSalesmanRecordLength,
                                            ShareMode::kReadShared, where);
    salesmen = ReadSalesmanNames(sales, where);
  }
  // Returns before number and found are touched, which keeps the values passed in. Clearing them
  // earlier would lose that.
  if (salesmen.fileEmpty) return;
  found = 0;
  const std::string blanks(kSalesmanRecordLength, ' ');
  bool anyName = false;
  for (const std::string& n : salesmen.names) anyName = anyName || CompareText(n, blanks) > 0;
  // Has to be taken before number is cleared on the next line.
  const int preselected = AsLine(number);
  number = 0;
  if (!anyName) return;
  const std::vector<std::string> names(salesmen.names.begin(), salesmen.names.end());
  const int chosen =
      RunNameList(kit, NameList{"View Salesmen", 15, 15, 4, false}, names,
                  preselected >= 1 && preselected <= kSalesmanCount ? preselected : 1);
  if (chosen == 0) return;
  number = static_cast<float>(chosen);
  // The caller's name is written only here; ESC and the earlier returns leave it alone.
  name = names[static_cast<std::size_t>(chosen - 1)];
  found = 1;
}

void PickTaxDistrict(kit::WindowKit& kit, const PathResolver& files, std::string_view directory,
                     float& number, int& found, double kind, Location where) {
  TaxDistricts districts;
  {
    const RecordFile taxFile =
        OpenFamilyFile(files, directory, TaxDistrictFileName(kind), kTaxDistrictRecordLength,
                       ShareMode::kReadShared, where);
    districts = ReadTaxDistricts(taxFile, where);
  }
  if (districts.fileEmpty) return;
  found = 0;
  std::vector<std::string> names;
  int preselected = 1;
  for (const TaxDistrict& d : districts.districts) {
    names.push_back(d.districtName);
    if (number > 0 && d.districtNumber == number && preselected == 1) {
      preselected = static_cast<int>(names.size());
    }
  }
  number = 0;
  const std::string_view kindName = kind == 1   ? "LOCAL TAX DISTRICTS"
                                    : kind == 2 ? "OTHER TAX DISTRICTS"
                                                : "STATE TAX DISTRICTS";
  const int chosen = RunNameList(kit, NameList{"View " + std::string(kindName), 15, 15, 4, true},
                                 names, preselected);
  if (chosen == 0) return;
  number = districts.districts[static_cast<std::size_t>(chosen - 1)].districtNumber;
  found = 1;
}

void PickTableEntry(kit::WindowKit& kit, const PathResolver& files, std::string_view fileName,
                    float& number, int& found, int recordLength, std::string_view title,
                    Location where) {
  found = 0;
  // Checked before the length is cast to an unsigned size and before the entry's fields are read
  // from the buffer.
  if (recordLength < static_cast<int>(kTableEntryMinLength)) {
    Raise(err::kIllegalFunctionCall, where, "table record shorter than its entry");
  }
  std::vector<std::string> names;
  std::vector<std::int16_t> numbers;
  {
    const RecordFile table = OpenFamilyFile(
        files, "", fileName, static_cast<std::size_t>(recordLength), ShareMode::kReadShared, where);
    // Found is already 0 here, but number still holds the incoming value.
    if (table.RecordCount(where) == 0) return;
    std::vector<std::uint8_t> rec(static_cast<std::size_t>(recordLength));
    for (int entry = 1; entry <= kTableEntryCount; ++entry) {
      // Entry n is stored in record n + 1: record 1 is skipped and entry 1 comes from record 2.
      table.Read(entry + 1, rec, where);
      numbers.push_back(layout::GetInt16(rec, table_entry_fields::kEntryNumber));
      names.push_back(layout::GetText(rec, table_entry_fields::kEntryName));
    }
  }
  int preselected = 1;
  if (number > 0) {
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      if (numbers[i] == number) {
        preselected = static_cast<int>(i) + 1;
        break;
      }
    }
  }
  number = 0;
  const int chosen = RunNameList(kit, NameList{"View " + std::string(title), 32, 15, 2, false},
                                 names, preselected);
  if (chosen == 0) return;
  // Entries numbered 0 or below can still be chosen; their number is returned, but found stays 0.
  number = numbers[static_cast<std::size_t>(chosen - 1)];
  found = number > 0 ? 1 : 0;
}

}  // namespace torvane::shared
