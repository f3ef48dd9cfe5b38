// CustomerEntry: the code prompt, the customer screen, its walk through the
// fields and the change prompt.

#include <string>
#include <utility>

#include "estimating/programs/customer_entry.h"
#include "kit/palette.h"
#include "platform/clock.h"
#include "platform/path_resolver.h"
#include "platform/record_file.h"
#include "runtime/number_from_text.h"
#include "runtime/number_picture.h"
#include "shared/chain.h"
#include "shared/customer_files.h"
#include "shared/field_editor.h"
#include "shared/program_frame.h"

namespace torvane::estimating {

namespace {

constexpr std::string_view kProgramName = "KAVSTART";
constexpr int kValueColumn = 40;
constexpr int kLabelColumn = 4;  // every label is 36 characters, ending at column 39
constexpr int kSalesmanField = 7;
constexpr int kShipToCodeField = 8;
constexpr int kShipViaField = 15;
constexpr int kShipToCodeRow = 14;
constexpr int kSalesmanRow = 12;
constexpr std::size_t kCodeLength = 9;
// A "0" padded to the nine characters of a stored code; ChangePrompt compares the whole text with
// it.
const std::string kShipToTypedIn = "0        ";

// The screen's rows.  Fields 7 (the salesman) and 8 (the ship-to code) have
// their own editing and no text member.
struct FieldRow {
  int number;
  int row;
  std::string_view label;
  // The member this row draws and edits, so one table serves both DrawScreen and ChangeField. A
  // null marks the salesman number, which is a number and is formatted separately.
  std::string EstimateCustomer::*value;
  int length;
  bool lockedForCustomers;  // only the customer file may change it, unless a walk-in
};

constexpr FieldRow kFields[] = {
    {1, 6, "1. COMPANY NAME-------------------->", &EstimateCustomer::billToName, 25, true},
    {2, 7, "2. COMPANY STREET ADDRESS---------->", &EstimateCustomer::billToStreet, 25, true},
    {3, 8, "3. COMPANY CITY, STATE & ZIP------->", &EstimateCustomer::billToCityStateZip, 34, true},
    {4, 9, "4. QUOTE ATTENTION TO-------------->", &EstimateCustomer::billToAttention, 20, false},
    {5, 10, "5. PHONE NUMBER-------------------->", &EstimateCustomer::billToPhone, 15, false},
    {6, 11, "6. FAX NUMBER --------------------->", &EstimateCustomer::customerFax, 15, false},
    {7, 12, "7. SALESMAN NUMBER----------------->", nullptr, 2, true},
    {8, 14, "8. Ship-To CUSTOMER CODE----------->", &EstimateCustomer::shipToCode, 9, false},
    {9, 15, "9. Ship-To COMPANY NAME------------>", &EstimateCustomer::shipToName, 25, false},
    {10, 16, "10. Ship-To COMPANY STREET ADDRESS->", &EstimateCustomer::shipToStreet, 25, false},
    {11, 17, "11. Ship-To CITY, STATE & ZIP------>", &EstimateCustomer::shipToCityStateZip, 34,
     false},
    {12, 18, "12. Ship-To ATTENTION-------------->", &EstimateCustomer::shipToAttention, 20, false},
    {13, 19, "13. Ship-To PHONE NUMBER----------->", &EstimateCustomer::shipToPhone, 15, false},
    {14, 20, "14. Ship-To FAX NUMBER------------->", &EstimateCustomer::shipToFax, 15, false},
    {15, 21, "15. Ship VIA----------------------->", &EstimateCustomer::shipVia, 15, false},
};

// The rows must stay in number order without gaps, because field n is found at index n - 1.
const FieldRow& Field(int number) { return kFields[number - 1]; }

// BASIC's UCASE$: only a to z change.
std::string UpperCode(std::string_view typed) {
  std::string out(typed);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  // Codes are compared over their full width, so "ab12" has to become "AB12" and five blanks
  // before it can match a record.
  return PaddedText(out, kCodeLength);
}

enum class Ended { kEscape, kDone };

// Runs the entry in three stages: the customer code, a walk through the fields still empty, and
// the change prompt. Its methods share the customer file and its count, which OpenCustomers renews
// each time a stage needs them.
class Entry {
 public:
  Entry(Session& session, EstimateCustomer& values, float halfTitle)
      : session_(session),
        values_(values),
        halfTitle_(halfTitle),
        frame_(FrameVariantOf(kProgramName)),
        editor_(FieldEditorVariantOf(kProgramName)),
        resolver_(session.platform()) {}

  EntryEnd Run() {
    // ESC here ends the entry. ESC in WalkThrough merely ends the walk, and the change prompt
    // follows.
    if (AskCustomerCode() == Ended::kEscape) return EntryEnd::kEscape;
    DrawScreen();
    WalkThrough();
    return ChangePrompt();
  }

 private:
  kit::Screen& screen() { return session_.screen(); }

  bool IsWalkIn() const { return PaddedText(values_.customerCode, kCodeLength) == kWalkInCode; }

  InputField Edit(int length) {
    // A new field is built for each question, so the old value is not handed to the editor;
    // callers take an empty answer as leaving the value unchanged.
    InputField field;
    field.fieldLength = static_cast<float>(length);
    EditInputField(session_.console(), editor_, field);
    return field;
  }

  static bool EnteredEmpty(const InputField& f) {
    // The key is tested as well as the text, so an empty field left with another key is not taken
    // for ENTER.
    return f.lastKey == kit::kEnterKey && f.fieldText.empty();
  }

  void ClearRow(int row) { screen().Write(row, 1, std::string(80, ' '), screen().Attribute()); }

  // ---- the customer file ----

  // The entry's own open of CUSTOMER.REC: shared reading; an empty file
  // ends the entry.
  void OpenCustomers() {
    // The file may still be open from an earlier question, since several paths leave it open. It
    // is closed first, then opened again and its count read afresh.
    customers_.Close();
    customers_ = shared::OpenCustomerFile(resolver_, session_.block().Text(slot::kJobPath),
                                          ShareMode::kReadShared);
    count_ = shared::ReadCustomerCount(customers_);
    if (count_ == 0) NoCustomers();
  }

  [[noreturn]] void NoCustomers() {
    session_.CloseEverything();
    screen().Clear();
    screen().Print("NO CUSTOMERS ENTERED INTO FILE");
    PauseForCount(3000, session_.platform());
    DrawScreen();
    ShowChangePrompt();
    // The answer is not used; the prompt just holds the screen until the user responds, then the
    // program goes to BIDMENU.
    Edit(2);
    ChainToProgram(session_, "BIDMENU");
  }

  // The first of records 2 to count + 1 whose code is `code`, or 0.
  std::int64_t SearchCode(const std::string& code) {
    // Customers start at record 2, so the last one is count + 1: a count of 3 means records 2, 3
    // and 4. The scan stops there even if the file goes on, and earlier if the records run out.
    auto scan = customers_.Scan(2);
    for (auto rec = scan.Next(); !rec.empty() && scan.RecordNumber() <= count_ + 1;
         rec = scan.Next()) {
      if (layout::GetText(rec, shared::customer_fields::kCustomerCode) == code) {
        return scan.RecordNumber();
      }
    }
    return 0;
  }

  void CopyIn(const shared::CustomerRecord& customer) {
    // The customer code and record number are not set by this copy, so each caller sets them
    // itself.
    CopyCustomer(customer, values_);
    customers_.Close();
  }

  // ---- the customer code ----

  void ShowCodeTitle() {
    ShowScreenTitle(session_, frame_, halfTitle_);
    if (!IsAboveBlanks(values_.customerCode)) return;
    screen().Locate(10, 10);
    screen().Print("PRESENT CUSTOMER CODE =" + values_.customerCode + "  <ENTER> = KEEP SAME");
  }

  Ended AskCustomerCode() {
    // False for one round after a failed search: FindTypedCode has cleared the screen, and the
    // prompt then appears without the title. Other repeats draw the title again.
    bool withTitle = true;
    for (;;) {
      if (withTitle) ShowCodeTitle();
      withTitle = true;
      screen().Locate(12, 1);
      screen().Print("CUSTOMER CODE, <W>=WALK-IN, <F2>=Lookup, <ESC>=Exit->");
      const InputField f = Edit(kCodeLength);
      if (f.lastKey == kit::kEscKey) return Ended::kEscape;
      if (f.lastKey == kit::ExtendedKey(kit::scan::kF2)) {
        const double chosen = LookupEntryCustomer(session_);
        if (chosen <= 0) continue;
        OpenCustomers();
        const shared::CustomerRecord customer = shared::ReadCustomer(customers_, chosen);
        values_.customerCode = customer.customerCode;
        values_.customerRecordNumber = chosen;
        CopyIn(customer);
        return Ended::kDone;
      }
      if (kit::IsExtended(f.lastKey)) continue;
      if (EnteredEmpty(f)) {
        // Without a present code there is nothing for ENTER to keep, so the question is repeated.
        if (!IsAboveBlanks(values_.customerCode)) continue;
        if (IsWalkIn()) return Ended::kDone;
        // The record is read to prove that it can be, but it is not copied: the bill-to values
        // stay as the estimate has them, and customerCopied is left as it was.
        OpenCustomers();
        // A customer record number below 1 (a damaged estimate) is error 63.
        shared::ReadCustomer(customers_, values_.customerRecordNumber);
        return Ended::kDone;
      }
      if (f.fieldText == "W") {
        values_.customerCode = std::string(kWalkInCode);
        values_.customerRecordNumber = 0;
        return Ended::kDone;
      }
      if (FindTypedCode(UpperCode(f.fieldText))) return Ended::kDone;
      withTitle = false;
    }
  }

  bool FindTypedCode(const std::string& code) {
    const std::string present = values_.customerCode;
    // Set before the file is opened because an empty file leads through NoCustomers to DrawScreen,
    // which shows this code.
    values_.customerCode = code;
    OpenCustomers();
    screen().Locate(20, 20);
    screen().PrintLine("SEARCHING FILES, PLEASE BE PATIENT");
    if (const std::int64_t found = SearchCode(code); found != 0) {
      values_.customerRecordNumber = static_cast<double>(found);
      CopyIn(shared::ReadCustomer(customers_, static_cast<double>(found)));
      return true;
    }
    // Only the typed code is dropped: the estimate keeps the customer code
    // it had, so ENTER still keeps the present customer.
    values_.customerCode = present;
    screen().Print("CUSTOMER NOT IN FILE");
    PauseForCount(1500, session_.platform());
    screen().Clear();
    return false;
  }

  // ---- the screen ----

  void DrawScreen() {
    ShowScreenTitle(session_, frame_, halfTitle_);
    kit::Screen& s = screen();
    s.Locate(4, 10);
    // The normal attribute is kept and put back after the reversed code line; otherwise the fields
    // below would be reversed too.
    const std::uint8_t normal = s.Attribute();
    s.SetAttribute(kit::Reversed(normal));
    s.Print(" CUSTOMER CODE: " + values_.customerCode + " ");
    s.SetAttribute(normal);
    for (const FieldRow& f : kFields) {
      s.Locate(f.row, kLabelColumn);
      s.Print(f.label);
      s.Locate(f.row, kValueColumn);
      s.Print(f.value ? values_.*f.value : FormatPicture(values_.salesmanNumber, "##"));
    }
  }

  void WalkThrough() {
    // A ship-to name means that the estimate has been filled in before, so the walk is skipped and
    // the change prompt comes at once.
    if (IsAboveBlanks(values_.shipToName)) return;
    // With no bill-to name the bill-to fields and the salesman are asked first. A customer copied
    // with a name goes straight to the ship-to code.
    if (!IsAboveBlanks(values_.billToName)) {
      for (int n = 1; n <= 6; ++n) {
        if (ChangeField(n) == Ended::kEscape) return;
      }
      if (ChangeSalesman() == Ended::kEscape) return;
    }
    const std::string before = values_.shipToCode;
    // The ship-to fields are asked just when the code changed without its lines being filled in,
    // as after "0". Lines taken from a customer come back as kEscape and end the walk here.
    if (ChangeShipToCode() == Ended::kEscape || values_.shipToCode == before) return;
    ShipToFields();
  }

  void ShipToFields() {
    for (int n = 9; n <= kShipViaField; ++n) {
      if (ChangeField(n) == Ended::kEscape) return;
    }
  }

  void ShowChangePrompt() {
    screen().Locate(23, 10);
    screen().Print(" NUMBER = CHANGE, <ENTER>=NEXT-->");
  }

  EntryEnd ChangePrompt() {
    for (;;) {
      ShowChangePrompt();
      const InputField f = Edit(2);
      if (f.lastKey == kit::kEscKey) ChainToProgram(session_, "BIDMENU");
      if (EnteredEmpty(f)) return EntryEnd::kNormal;
      const double n = NumberFromText(f.fieldText);
      screen().Locate(23, 20);
      screen().Print("<ENTER>=NO CHANGE");
      if (n == kSalesmanField) {
        ChangeSalesman();
      } else if (n == kShipToCodeField) {
        const std::string before = values_.shipToCode;
        // Unlike in WalkThrough, an unchanged code of "0" still leads to the ship-to fields, so
        // that typed-in lines can be gone through again.
        if (ChangeShipToCode() == Ended::kDone &&
            (values_.shipToCode != before || values_.shipToCode == kShipToTypedIn)) {
          ShipToFields();
        }
      } else if (n >= 1 && n <= kShipViaField && n == static_cast<int>(n)) {
        ChangeField(static_cast<int>(n));
      }
      // Redraws after each answer, which also removes messages, lookup windows and the locked box.
      DrawScreen();
    }
  }

  // ---- changing a field ----

  // The box a locked field shows instead of being edited.
  void ShowLockedBox() {
    session_.kit().ShowOneButtonBox(
        "Ok", 2, kit::palette::kButton,
        "This Field May Only Be Changed in Customer File, or if WALK-IN", 1, 70,
        kit::palette::kButtonBox);
  }

  // Must not be called for field 7, whose member pointer is null. A locked field returns kDone, so
  // a walk goes on to the next field, whereas ESC stops it.
  Ended ChangeField(int number) {
    const FieldRow& row = Field(number);
    if (row.lockedForCustomers && !IsWalkIn()) {
      ShowLockedBox();
      return Ended::kDone;
    }
    screen().Locate(row.row, kValueColumn);
    const InputField f = Edit(row.length);
    if (f.lastKey == kit::kEscKey) return Ended::kEscape;
    if (f.fieldText.empty()) return Ended::kDone;
    // Field 5 is reduced to its digits: "(555) 123-4567" is stored as "5551234567".
    values_.*row.value = number == 5 ? PhoneDigits(f.fieldText) : f.fieldText;
    return Ended::kDone;
  }

  Ended ChangeSalesman() {
    if (!IsWalkIn()) {
      ShowLockedBox();
      return Ended::kDone;
    }
    for (;;) {
      screen().Locate(23, 30);
      screen().Print("<F2>=Lookup Salespersons");
      screen().Locate(kSalesmanRow, kValueColumn);
      const InputField f = Edit(2);
      // The hint shares row 23 with the change prompt, so the row is blanked as soon as the answer
      // is in, whatever key ended it.
      ClearRow(23);
      if (f.lastKey == kit::kEscKey) return Ended::kEscape;
      if (f.lastKey == kit::ExtendedKey(kit::scan::kF2)) {
        const SalesmanChoice pick = PickEntrySalesman(session_, values_.salesmanNumber);
        // The screen is drawn again before the result is looked at, so that an abandoned lookup
        // also comes back to a complete screen before the question is repeated.
        DrawScreen();
        if (!pick.found || pick.number <= 0) continue;
        values_.salesmanNumber = pick.number;
        screen().Locate(kSalesmanRow, kValueColumn);
        screen().Print(FormatPicture(values_.salesmanNumber, "##"));
        return Ended::kDone;
      }
      if (kit::IsExtended(f.lastKey)) continue;
      // An empty answer keeps the present number instead of setting it to 0.
      if (!f.fieldText.empty()) values_.salesmanNumber = NumberFromText(f.fieldText);
      return Ended::kDone;
    }
  }

  struct ShipToLines {
    // Filled by position from brace lists. All members are strings, so a changed order here or in
    // a caller would still compile and put lines in the wrong fields.
    std::string code, name, street, cityStateZip, attention, phone, fax;
  };
  void SetShipTo(ShipToLines lines) {
    // Replaces all seven lines at once; shipVia is not among them and keeps its value.
    values_.shipToCode = std::move(lines.code);
    values_.shipToName = std::move(lines.name);
    values_.shipToStreet = std::move(lines.street);
    values_.shipToCityStateZip = std::move(lines.cityStateZip);
    values_.shipToAttention = std::move(lines.attention);
    values_.shipToPhone = std::move(lines.phone);
    values_.shipToFax = std::move(lines.fax);
  }

  // The ship-to lines from another customer's bill-to fields.
  void ShipToFromCustomer(const shared::CustomerRecord& c) {
    SetShipTo(
        {c.customerCode, c.customerName, c.street, c.cityStateZip, c.attention, c.phone, c.fax});
  }

  // Ended::kEscape also for every answer that fills the ship-to lines
  // itself, so that the ship-to fields are not asked after it.
  Ended ChangeShipToCode() {
    for (;;) {
      screen().Locate(23, 10);
      screen().Print("<=>=Same as Bill Info, 0=Enter All, -1=Ship-To from Customer File,");
      screen().Locate(24, 12);
      screen().Print("Enter Customer Code, <F2>=Lookup Customers, <ENTER>=No Change");
      screen().Locate(kShipToCodeRow, kValueColumn);
      const InputField f = Edit(kCodeLength);
      ClearRow(23);
      ClearRow(24);
      if (f.lastKey == kit::kEscKey) return Ended::kEscape;
      if (f.lastKey == kit::ExtendedKey(kit::scan::kF2)) {
        const double chosen = LookupEntryCustomer(session_);
        DrawScreen();
        // Nothing has been changed yet when the lookup ends without a choice, so the question is
        // repeated with the old code in place.
        if (chosen <= 0) continue;
        OpenCustomers();
        ShipToFromCustomer(shared::ReadCustomer(customers_, chosen));
        DrawScreen();
        return Ended::kEscape;
      }
      if (kit::IsExtended(f.lastKey)) continue;
      // Returns kDone with whatever code is set now, and the callers compare that code with the
      // earlier one to see whether the ship-to fields have to be asked.
      if (EnteredEmpty(f)) return Ended::kDone;
      if (f.fieldText == "=") {
        // Copies the values as they stand on the screen, including edits made to them, without
        // reading the file. It therefore works for a walk-in too.
        SetShipTo({values_.customerCode, values_.billToName, values_.billToStreet,
                   values_.billToCityStateZip, values_.billToAttention, values_.billToPhone,
                   values_.customerFax});
        DrawScreen();
        return Ended::kEscape;
      }
      if (f.fieldText == "0") {
        values_.shipToCode = kShipToTypedIn;
        return Ended::kDone;
      }
      if (f.fieldText == "-1") {
        // A walk-in has record number 0 and so no customer record to take an address from; the
        // question is repeated.
        if (IsWalkIn()) continue;
        OpenCustomers();
        // A customer record number below 1 (a damaged estimate) is error 63.
        const shared::CustomerRecord c =
            shared::ReadCustomer(customers_, values_.customerRecordNumber);
        // Just the code, street and city line come from the record's ship-to data. The name,
        // attention, phone and fax are the present bill-to values, with any changes made here.
        SetShipTo({c.customerCode, values_.billToName, c.shipStreet, c.shipCityStateZip,
                   values_.billToAttention, values_.billToPhone, values_.customerFax});
        DrawScreen();
        return Ended::kEscape;
      }
      // The code is stored before the search and stays when no customer has it. The loop asks
      // again, and ENTER then returns kDone with this new code, which leads the callers on to the
      // ship-to fields.
      values_.shipToCode = UpperCode(f.fieldText);
      OpenCustomers();
      screen().Locate(23, 20);
      screen().Print("SEARCHING FILES, PLEASE BE PATIENT");
      if (const std::int64_t found = SearchCode(values_.shipToCode); found != 0) {
        ShipToFromCustomer(shared::ReadCustomer(customers_, static_cast<double>(found)));
        DrawScreen();
        return Ended::kEscape;
      }
    }
  }

  Session& session_;
  // The caller's own object: each accepted answer is written to it at once, and a later ESC does
  // not take back earlier answers.
  EstimateCustomer& values_;
  float halfTitle_;
  const FrameVariant& frame_;
  const FieldEditorVariant& editor_;
  PathResolver resolver_;
  RecordFile customers_;
  // The customer count from the last OpenCustomers, which must run before SearchCode uses it.
  std::int32_t count_ = 0;
};

}  // namespace

EntryEnd CustomerEntry(Session& session, EstimateCustomer& values, float halfTitleLength,
                       Location) {
  return Entry(session, values, halfTitleLength).Run();
}

}  // namespace torvane::estimating
