#include "actbil_entry_fixture.h"

#include <cstring>

namespace torvane::costing::actbil::test {

namespace {

// Element positions of the extension's tables (first index fastest).
std::size_t At4(std::size_t base, std::size_t element) { return base + 4 * element; }
std::size_t At2(std::size_t base, std::size_t element) { return base + 2 * element; }

std::string Flags(std::initializer_list<int> set) {
  std::string flags(51, ' ');
  for (int n : set) flags[static_cast<std::size_t>(n - 1)] = '1';
  return flags;
}

}  // namespace

ExtensionWriter& ExtensionWriter::Single(std::size_t position, float value) {
  std::uint8_t bytes[4];
  std::memcpy(bytes, &value, 4);  // little-endian host
  b_.SetBytes(position, bytes);
  return *this;
}

ExtensionWriter& ExtensionWriter::Int16(std::size_t position, std::int16_t value) {
  const auto u = static_cast<std::uint16_t>(value);
  const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(u & 0xFF),
                                 static_cast<std::uint8_t>(u >> 8)};
  b_.SetBytes(position, bytes);
  return *this;
}

ExtensionWriter& ExtensionWriter::Text(std::size_t position, std::string_view text) {
  b_.SetText(TextSlot("fixtureText", position), text);
  return *this;
}

void WriteEntryFixtureRates(SharedBlock& block) {
  ExtensionWriter w(block);
  // Camera: operation 1 with sizes 1 and 2 (size 3 unnamed), operation 2
  // named but with no size named.  Sizes (op + 7(size + 4n)), costs
  // (op + 7(size + 4 item)).
  w.Text(At4(956, 1), "LINE NEGATIVES ").Text(At4(956, 2), "HALFTONES      ");
  w.Text(At4(984, 1 + 7 * 1), "8 X 10").Text(At4(984, 1 + 7 * 2), "11 X 14");
  w.Text(At4(984, 1 + 7 * 3), std::string(15, ' '));
  auto cameraItem = [&](int op, int size, int item, float width, float length, float cost) {
    const auto o = static_cast<std::size_t>(op), s = static_cast<std::size_t>(size),
               i = static_cast<std::size_t>(item);
    w.Single(At4(1096, o + 7 * (s + 4 * i)), width)
        .Single(At4(1096, o + 7 * (s + 4 * (i + 6))), length)
        .Single(At4(2552, o + 7 * (s + 4 * i)), cost);
  };
  cameraItem(1, 1, 1, 8, 10, 1.25f);
  cameraItem(1, 1, 2, 4, 5, 0.8f);
  cameraItem(1, 1, 4, 10, 12.5f, 2);
  cameraItem(1, 2, 1, 11, 14, 1.75f);
  cameraItem(2, 1, 1, 8, 10, 3);
  // Stripping items 1, 2, 4 (3 is one blank) and their prices.
  w.Text(At4(3336, 1), "FLATS").Text(At4(3336, 2), "MASKS").Text(At4(3336, 3), " ");
  w.Text(At4(3336, 4), "GOLDENROD");
  w.Single(At4(4312, 1), 12.5f).Single(At4(4312, 2), 4).Single(At4(4312, 4), 7);
  // Plates: kinds 1 and 2; cost (press + 11 kind) for presses 3 and 7.
  w.Text(At4(3356, 1), "PAPER PLATES").Text(At4(3356, 2), "METAL PLATES");
  w.Single(At4(3416, 3 + 11 * 1), 6).Single(At4(3416, 3 + 11 * 2), 14);
  w.Single(At4(3416, 7 + 11 * 1), 8).Single(At4(3416, 7 + 11 * 2), 18);
  // Stripping press factors and colour make-ready of presses 3 and 7.
  w.Single(At4(3592, 3), 1).Single(At4(3592, 7), 1.5f);
  w.Int16(At2(3636, 3), 50).Int16(At2(3636, 7), 75);
  // Ink prices, the surcharge (10 %), yields.
  w.Int16(At2(3658, 1), 6).Int16(At2(3658, 2), 8);
  for (int n = 1; n <= 4; ++n) w.Int16(At2(3668, static_cast<std::size_t>(n)), 10 + 3 * n);
  w.Int16(3686, 100);
  w.Single(At4(3688, 1), 1.5e6f).Single(At4(3688, 2), 1.2e6f);
  const float colourYield[] = {2.5e6f, 2.0e6f, 2.4e6f, 1.9e6f};
  for (std::size_t n = 1; n <= 4; ++n) w.Single(At4(3708, n), colourYield[n - 1]);
  w.Single(3748, 5.5f).Single(3752, 1e6f);
  // Bindery operations 5, 9 and 12.
  w.Text(At4(3756, 5), "FOLDING").Text(At4(3756, 9), "SADDLE STITCH AND TRIM");
  w.Text(At4(3756, 12), "DRILLING 3 HOLES");
  // Stripping materials 1 and 3; items (m + 5n): width n, length n + 6,
  // cost n + 12.
  w.Text(At4(3856, 1), "FILM").Text(At4(3856, 3), "RUBYLITH");
  auto materialItem = [&](int m, int item, float width, float length, float cost) {
    const auto mm = static_cast<std::size_t>(m), i = static_cast<std::size_t>(item);
    w.Single(At4(3876, mm + 5 * i), width)
        .Single(At4(3876, mm + 5 * (i + 6)), length)
        .Single(At4(3876, mm + 5 * (i + 12)), cost);
  };
  materialItem(1, 1, 8.5f, 11, 0.6f);
  materialItem(1, 2, 11, 17, 0.9f);
  materialItem(3, 1, 20, 24, 2.5f);
  // Coverage "A" 10 % to "J" 100 %.
  for (std::size_t letter = 1; letter <= 10; ++letter) {
    w.Single(At4(4256, letter), 10.0f * static_cast<float>(letter));
  }
}

testing::PartBlockBuilder EntryFixturePart() {
  testing::PartBlockBuilder p("03-01-24");
  // k=1: the header.
  p.Text(1, 0, "B", 1)
      .Text(1, 1, "HARBOR", 9)
      .Text(1, 10, "HARBOR MUSEUM", 20)
      .Single(1, 32, kEntryJob)
      .Text(1, 64, "ANNUAL REPORT COVER", 25)
      .Single(1, 89, 5000)
      .Int16(1, 101, 2)  // the part's repeat: F = 2 where the flag is 0
      .Single(1, 117, 40.0f)
      .Text(1, 125, "80# GLOSS COVER", 25)
      .Int16(1, 153, 4)
      .Int16(1, 155, 25000 - 32768)
      .Int16(1, 157, 38000 - 32768)
      .Int16(1, 161, 3)
      .Int16(1, 163, 7);
  // k=2: camera work (42 + 36(op - 1) + 12(size - 1) + 2(item - 1)) of
  // operation 1; plate sets (198 + 6(run - 1) + 2(kind - 1)); sides; ink
  // factor.
  p.Int16(2, 42, 4).Int16(2, 44, 2).Int16(2, 48, 1).Int16(2, 42 + 12, 3);
  p.Int16(2, 198, 4).Int16(2, 200, 1).Int16(2, 204, 2);
  p.Text(2, 214, "BB", 2).Int16(2, 218, 100);
  // k=3: stripping counts (72 + 8(run - 1) + 2(kind - 1)); run codes,
  // colour counts, ink codes and names of side 1.
  p.Int16(3, 72, 2).Int16(3, 74, 1).Int16(3, 80, 1).Int16(3, 86, 3);
  p.Text(3, 90, "1C", 2).Text(3, 92, "2B", 2).Int16(3, 94, 4).Int16(3, 96, 0);
  const char* codes[] = {"1B", "2C", "3D", "4A"};
  const char* names[] = {"YELLOW", "MAGENTA", "CYAN", "PMS 185"};
  for (std::size_t c = 0; c < 4; ++c) {
    p.Text(3, 98 + 2 * c, codes[c], 2).Text(3, 122 + 8 * c, names[c], 8);
  }
  // k=4 and k=5: bindery slots 1 and 2, slot 8; flag 20 (plates once).
  p.Int16(4, 28, 5).Int16(4, 58, 9).Int16(5, 28, 12);
  p.Text(5, 150, Flags({20}), 51);
  // k=6: stripping-material counts, mask 1 items 1 and 2, mask 3 item 1.
  p.Int16(6, 0, 6).Int16(6, 2, 2).Int16(6, 24, 1);
  // k=7: outside work, an extra charge and delivery.
  p.Text(7, 0, "O", 1).Single(7, 2, 150).Text(7, 30, "E", 1).Single(7, 32, 25);
  p.Text(7, 60, "D", 1).Single(7, 62, 40);
  // k=12: the estimated paper and bindery materials; amounts of an earlier
  // costing in slots 4, 13 and 14.
  p.Single(12, 8 * 11, 240).Single(12, 8 * 13, 35).Single(12, 8 * 14, 20);
  p.Single(12, 8 * 20, 12.5f);
  p.Single(12, 8 * 3 + 4, 9.99f).Single(12, 8 * 12 + 4, 55.55f).Single(12, 8 * 13 + 4, 30);
  return p;
}

std::vector<kit::Key> Script(std::string_view keys) {
  std::vector<kit::Key> out;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const char ch = keys[i];
    if (ch == '|') {
      out.push_back(kEnter);
    } else if (ch == '^') {
      out.push_back(kEsc);
    } else if (ch == '{') {
      const std::size_t end = keys.find('}', i);
      const std::string_view name = keys.substr(i + 1, end - i - 1);
      const std::uint8_t scan = name == "F1"   ? kit::scan::kF1
                                : name == "F2" ? kit::scan::kF2
                                : name == "F5" ? kit::scan::kF5
                                               : kit::scan::kF9;
      out.push_back(kit::ExtendedKey(scan));
      i = end;
    } else {
      out.push_back(kit::CharKey(static_cast<std::uint8_t>(ch)));
    }
  }
  return out;
}

EntryScreensTest::EntryScreensTest() {
  WriteEntryFixtureRates(t.block());
  WritePart(EntryFixturePart());
}

void EntryScreensTest::WritePart(const testing::PartBlockBuilder& part) {
  WriteJobFile(JobFileBytes({part.bytes()}));
}

void EntryScreensTest::RunScript(std::string_view keys) {
  trace.clear();
  priced.clear();
  for (const kit::Key& k : Script("n5120|1")) this->keys().AddKey(k);
  for (const kit::Key& k : Script(keys)) this->keys().AddKey(k);
  ActbilSteps steps = Steps();
  EntryTrace entryTrace;
  entryTrace.screenShown = [this](const EntryPlace& p) { trace.push_back(EntryPlaceName(p)); };
  entryTrace.ruleApplied = [this](int r) { trace.push_back("rule " + std::to_string(r)); };
  steps.enterActualMaterials = [entryTrace](ActbilRun& run) {
    EnterActualMaterials(run, entryTrace);
  };
  EXPECT_THROW(t.Run([&](Session& s) { RunActbil(s, steps); }), kit::ScriptExhausted);
}

}  // namespace torvane::costing::actbil::test
