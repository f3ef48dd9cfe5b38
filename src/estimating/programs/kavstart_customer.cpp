// Reading and saving the estimate's customer fields in the pass file.

#include <string>

#include "estimating/pass_file.h"
#include "estimating/programs/kavstart.h"

namespace torvane::estimating {

namespace {

// Clears the whole screen, so a caller that had a menu or form up has to draw it again afterwards.
void ShowWorking(Session& session, std::string_view text) {
  kit::Screen& screen = session.screen();
  screen.Clear();
  screen.Locate(10, 10);
  screen.Print(text);
}

}  // namespace

// Gathers the fields from four records of the part and overwrites what `values` held for them.
// `menuCustomerName` is left alone; the caller sets it. `where` is handed to each read, so an
// error is placed at the caller's line.
void ReadEstimateCustomer(Session& session, const RecordFile& pass, int part,
                          EstimateCustomer& values, Location where) {
  ShowWorking(session, "NOW READING DATA");

  const auto header = ReadPassRecord<PartHeaderRecord>(pass, part, where);
  values.partDescription = header.partDescription;
  values.customerCode = header.customerCode;
  values.customerRecordNumber = header.customerRecordNumber;
  values.jobTitle = header.jobTitle;

  values.salesmanNumber = ReadPassRecord<BinderyRecordB>(pass, part, where).salesmanNumber;

  const auto bill = ReadPassRecord<BillToRecord>(pass, part, where);
  values.billToName = bill.billToName;
  values.billToStreet = bill.billToStreet;
  values.billToCityStateZip = bill.billToCityStateZip;
  values.billToAttention = bill.billToAttention;
  values.creditAvailable = bill.creditAvailable;
  values.purchaseOrderNumber = bill.purchaseOrderNumber;
  values.taxDistricts = bill.taxDistricts;
  values.customerFlagB = bill.customerFlagB;
  values.billToPhone = bill.billToPhone;

  const auto ship = ReadPassRecord<ShipToRecord>(pass, part, where);
  values.shipToCode = ship.shipToCode;
  values.shipToName = ship.shipToName;
  values.shipToStreet = ship.shipToStreet;
  values.shipToCityStateZip = ship.shipToCityStateZip;
  values.shipToAttention = ship.shipToAttention;
  values.shipToPhone = ship.shipToPhone;
  values.shipToFax = ship.shipToFax;
  values.shipVia = ship.shipVia;
  // The customer's own fax is stored in the ship-to record, not with the other bill-to fields; the
  // save puts it back in the same place.
  values.customerFax = ship.billToFax;

  // Both are reset together: with `customerCopied` false, a save straight after this read leaves
  // the stored tax districts untouched, so the zero tax code value cannot clear them.
  values.taxCodeValue = 0;
  values.customerCopied = false;
}

// Works on one part, so the caller loops over the parts with the same `values` and commits
// afterwards. The job title and part description are loaded by the read but not written here, so
// each part keeps its own.
void SaveEstimateCustomer(Session& session, PassChange& pass, int part,
                          const EstimateCustomer& values, Location where) {
  // The caller's loop begins at part 1, so the screen is cleared once for the whole save and not
  // for every part.
  if (part == 1) ShowWorking(session, "NOW SAVING DATA");

  // Both 2-byte numbers are checked before the first record is written, so
  // an overflow leaves the part as it was.
  const std::int16_t recordNumber = CheckedInt16(values.customerRecordNumber, where);
  // The limits are -32768 and 32767: a record number of 40000 ends the save on the line above,
  // before any record of this part is staged.
  const std::int16_t salesman = CheckedInt16(values.salesmanNumber, where);

  UpdatePassRecord<PartHeaderRecord>(
      pass, part,
      [&](PartHeaderRecord& h) {
        // The part goes back to in progress whatever its status was before.
        h.status = std::string(1, part_status::kInProgress);
        h.customerCode = values.customerCode;
        h.customerRecordNumber = recordNumber;
        // A name of 26 characters keeps its first 20 here, while the bill-to record below receives
        // all of it. A shorter or empty name passes unchanged.
        h.customerName = values.billToName.substr(0, 20);
        h.partNumber = 0;
      },
      where);

  UpdatePassRecord<BinderyRecordB>(
      pass, part, [&](BinderyRecordB& b) { b.salesmanNumber = salesman; }, where);

  UpdatePassRecord<BillToRecord>(
      pass, part,
      [&](BillToRecord& b) {
        b.billToName = values.billToName;
        b.billToStreet = values.billToStreet;
        b.billToCityStateZip = values.billToCityStateZip;
        b.billToAttention = values.billToAttention;
        b.creditAvailable = values.creditAvailable;
        b.purchaseOrderNumber = values.purchaseOrderNumber;
        // The tax code value lives only as long as the entry that copied a
        // customer in; without one (a walk-in, ENTER on the present code)
        // the districts already stored stay.
        if (values.customerCopied) {
          // With a copied customer and districts 3, 7 and 0, a tax code value of 1 stores 3, 7, 0;
          // any other value stores 0, 0, 0, so the previous customer's districts do not stay
          // behind.
          b.taxDistricts =
              values.taxCodeValue == 1 ? values.taxDistricts : std::array<std::int16_t, 3>{};
        }
        b.customerFlagB = values.customerFlagB;
        b.billToPhone = values.billToPhone;
      },
      where);

  UpdatePassRecord<ShipToRecord>(
      pass, part,
      [&](ShipToRecord& s) {
        s.shipToCode = values.shipToCode;
        s.shipToName = values.shipToName;
        s.shipToStreet = values.shipToStreet;
        s.shipToCityStateZip = values.shipToCityStateZip;
        s.shipToAttention = values.shipToAttention;
        s.shipToPhone = values.shipToPhone;
        s.shipToFax = values.shipToFax;
        s.billToFax = values.customerFax;
        s.shipVia = values.shipVia;
      },
      where);

  // Takes nothing from `values`: it only settles the price terms, separately for each part, since
  // one part may have a fixed price and another not.
  UpdatePassRecord<DescriptionRecord>(
      pass, part,
      [](DescriptionRecord& d) {
        // Only an exact "F" keeps its amount, code and quantity. For the rest, all four fields are
        // reset together, so no old fixed amount remains beside a "C".
        if (d.priceType == "F") return;
        d.priceType = "C";
        d.fixedPriceAmount = 0;
        d.priceCode = "   ";
        d.fixedPriceQuantity = 0;
      },
      where);
}

}  // namespace torvane::estimating
