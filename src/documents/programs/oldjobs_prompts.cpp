// OLDJOBS' questions before a sort: where the archive is, which customer,
// and the archive's open.
#include <algorithm>

#include "documents/programs/oldjobs.h"
#include "kit/test_path.h"
#include "shared/customer_files.h"
#include "shared/lookups.h"

namespace torvane::documents {

namespace {

constexpr int kPathRow = 12;
constexpr int kPathColumn = 45;
constexpr int kPathLength = 35;
constexpr int kCodeLength = 9;
constexpr std::string_view kCodePrompt = "ENTER CUSTOMER CODE, <F2>=Lookup--->";

std::string UpperCaseAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

}  // namespace

void Oldjobs::PromptHistoryDisk(const ArchiveKind& archive) {
  kit::Screen& s = screen();
  for (;;) {
    SetScreenColours(session_);
    s.Clear();
    const std::string title = session_.block().Text(slot::kScreenTitle);
    s.Locate(1, std::max(1, CentredColumn(halfTitle_)));
    s.Print(
        title.substr(0, std::min<std::size_t>(title.size(), kit::kColumns + 1 - s.CursorColumn())));
    if (historyPath_.empty()) historyPath_ = session_.block().Text(slot::kJobPath);
    s.Locate(10, 1);
    s.PrintLine("INSERT " + historyHeading_ + " FILE DISK IN DRIVE OF CHOICE");
    s.PrintLine();
    s.Print("Drive:\\Subdirectory\\ TO BE SEARCHED--->");
    s.Locate(kPathRow, kPathColumn);
    s.Print(historyPath_);
    s.Locate(14, 25);
    s.Print("<ENTER> = " + historyPath_);
    s.Locate(kPathRow, kPathColumn);
    const InputField entry = Ask(kPathLength);
    if (entry.lastKey == kit::kEscKey) LeaveToBidmenu();

    const std::string prefix = HistoryDiskPrefix(entry.fieldText, historyPath_);
    s.Locate(kPathRow, kPathColumn);
    s.Print(prefix);
    historyPath_ = prefix;
    const int found = kit::TestPath(resolver_, historyPath_ + std::string(archive.fileName));
    if (found == kit::kPathFile || found == kit::kPathDirectory) return;
    ShowPathBox(found == kit::kPathNothing ? " No File Found on " + historyPath_
                                           : historyPath_ + " Is Not a Valid Drive or Path Name");
    historyPath_ = session_.block().Text(slot::kJobPath);
  }
}

void Oldjobs::ShowPathBox(std::string_view message) {
  session_.kit().ShowOneButtonBox("Ok", 2, 116, message, 1, 60, 113);
}

void Oldjobs::PromptCustomerCode() {
  kit::Screen& s = screen();
  for (;;) {
    ShowTitle();
    s.Locate(10, 10);
    s.Print(kCodePrompt);
    const InputField entry = Ask(kCodeLength);
    if (entry.lastKey != kit::ExtendedKey(kit::scan::kF2)) {
      customerFilter_ = UpperCaseAscii(entry.fieldText);
      customerFilter_.resize(kCodeLength, ' ');
      return;
    }
    const std::string dataPath = session_.block().Text(slot::kDataPath);
    float recordNumber = 0;
    int found = 0;
    shared::LookupCustomer(session_.kit(), resolver_, dataPath, recordNumber, found);
    if (found == 0) continue;
    ShowTitle();
    s.Locate(10, 10);
    s.Print(kCodePrompt);
    RecordFile customers = shared::OpenCustomerFile(resolver_, dataPath, ShareMode::kReadShared);
    customerFilter_ = shared::ReadCustomer(customers, recordNumber).customerCode;
    s.Print(customerFilter_);
    customers.Close();
    return;
  }
}

bool Oldjobs::OpenHistoryFile(const ArchiveKind& archive) {
  for (;;) {
    session_.CloseEverything();
    // Read only, writers denied: the archive is never changed here, and
    // two workstations listing one archive do not refuse each other.
    history_ =
        RecordFile::Open(resolver_, historyPath_ + std::string(archive.fileName),
                         kArchiveRecordLength, ShareMode::kReadDenyWrite, IfMissing::kReadAsEmpty);
    if (history_.ByteLength() != 0) {
      // Record 1 as every archive open reads it; the listing itself
      // follows the sort's own result.
      ReadArchiveHeader(history_);
      return true;
    }
    screen().PrintLine();
    screen().Print("NO RECORDS FOUND, INSERT PROPER DISK, <ENTER>=CONTINUE, <ESC>=Exit");
    if (Ask(1).lastKey == kit::kEscKey) {
      // Back at the menu the archive is not held, so that a workstation
      // writing it is not refused while this one waits there.
      session_.CloseEverything();
      return false;
    }
  }
}

}  // namespace torvane::documents
