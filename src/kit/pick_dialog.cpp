// Pick dialogs: a list of items in rows and columns, one of them chosen,
// run from the keyboard until the user takes an item or a key the caller
// handles.
#include <algorithm>

#include "kit/window_kit.h"

namespace torvane::kit {

namespace {

// The keys that end a dialog for the caller to act on: ESC and the
// lookups' paging and search keys.
bool IsCallersKey(const Key& key) {
  if (key == kEscKey) return true;
  if (!IsExtended(key)) return false;
  const auto scanCode = static_cast<std::uint8_t>(key[1]);
  return scanCode == scan::kF1 || scanCode == scan::kF2 || scanCode == scan::kF3;
}

}  // namespace

WindowKit::PickList* WindowKit::FindDialog(int dialog) {
  for (PickList& list : dialogs_) {
    if (list.dialog == dialog) return &list;
  }
  return nullptr;
}

void WindowKit::BeginPickDialog(int dialog, int /*unused1*/, int /*unused2*/) {
  PickList* list = FindDialog(dialog);
  if (list == nullptr) {
    dialogs_.push_back(PickList{});
    list = &dialogs_.back();
  }
  *list = PickList{};
  list->dialog = dialog;
  currentDialog_ = dialog;
}

int WindowKit::DefinePickList(int window, int row, int column, int itemWidth, int rows, int columns,
                              int firstItem, int itemCount, const std::vector<std::string>& items,
                              int selectedColour, int itemColour, int emptyColour, int columnGap) {
  PickList* list = FindDialog(currentDialog_);
  if (list == nullptr) return Fail(kiterr::kNoPickList);
  if (FindWindow(window) == nullptr) return Fail(kiterr::kWindowNotOpen);
  if (itemWidth < 1 || rows < 1 || columns < 1 || columnGap < 0 || itemCount < 0 ||
      itemCount > static_cast<int>(items.size())) {
    return Fail(kiterr::kBadPickList);
  }
  list->defined = true;
  list->window = window;
  list->row = row;
  list->column = column;
  list->itemWidth = itemWidth;
  list->rows = rows;
  list->columns = columns;
  list->gap = columnGap;
  list->items.assign(items.begin(), items.begin() + itemCount);
  list->chosen = itemCount == 0 ? 0 : std::clamp(firstItem, 1, itemCount);
  list->topLine = 0;
  list->selectedColour = static_cast<std::uint8_t>(selectedColour & 0xFF);
  list->itemColour = static_cast<std::uint8_t>(itemColour & 0xFF);
  list->emptyColour = static_cast<std::uint8_t>(emptyColour & 0xFF);
  return kiterr::kOk;
}

void WindowKit::DrawPickList(PickList& list, const Window& w) {
  // The list's first line sits one row above text row `row` (the border
  // counts as row 1); lines below the interior are not shown.
  const int firstScreenRow = w.top + list.row - 1;
  const int shownRows = std::min(list.rows, w.bottom - firstScreenRow);
  if (shownRows <= 0) return;
  const int count = static_cast<int>(list.items.size());
  if (list.chosen > 0) {
    const int chosenLine = (list.chosen - 1) / list.columns;
    if (chosenLine < list.topLine) list.topLine = chosenLine;
    if (chosenLine >= list.topLine + shownRows) list.topLine = chosenLine - shownRows + 1;
  }
  Screen::Batch batch(screen_);
  for (int k = 0; k < shownRows; ++k) {
    const int line = list.topLine + k;
    if (firstScreenRow + k <= w.top) continue;  // a list placed on the border
    for (int j = 0; j < list.columns; ++j) {
      const int index = line * list.columns + j;  // 0-based
      std::string shown(static_cast<std::size_t>(list.itemWidth), ' ');
      std::uint8_t attribute = Shown(list.emptyColour);
      if (index < count) {
        const std::string& item = list.items[static_cast<std::size_t>(index)];
        std::copy_n(item.begin(), std::min(item.size(), shown.size()), shown.begin());
        attribute = index + 1 == list.chosen ? ShownSelection(list.selectedColour, list.itemColour)
                                             : Shown(list.itemColour);
      }
      const int screenColumn = w.left + list.column + j * (list.itemWidth + list.gap);
      WriteClipped(w, firstScreenRow + k, screenColumn, shown, attribute);
    }
  }
}

void WindowKit::RunPickDialog(int dialog, int& state, int& result) {
  PickList* list = FindDialog(dialog);
  if (list == nullptr || !list->defined) {
    state = 0;
    result = 0;
    Fail(kiterr::kNoPickList);
    return;
  }
  Window* w = FindWindow(list->window);
  if (w == nullptr) {
    state = 0;
    result = 0;
    Fail(kiterr::kWindowNotOpen);
    return;
  }
  const bool cursorWasShown = screen_.CursorShown();
  screen_.ShowCursor(false);
  const int count = static_cast<int>(list->items.size());
  const int columns = list->columns;
  for (;;) {
    DrawPickList(*list, *w);
    const Key key = console_.WaitKey();
    if (key == kEnterKey) {
      if (count == 0) continue;  // nothing to take
      state = kPickChosen;
      result = list->chosen;
      break;
    }
    if (IsCallersKey(key)) {
      state = 0;
      result = KeyCode(key);
      break;
    }
    if (!IsExtended(key) || count == 0) continue;
    int& chosen = list->chosen;
    switch (static_cast<std::uint8_t>(key[1])) {
      case scan::kUp:
        if (chosen - columns >= 1) chosen -= columns;
        break;
      case scan::kDown:
        // Down from a row above a shorter last row lands on the last item.
        if (chosen + columns <= count) {
          chosen += columns;
        } else if ((chosen - 1) / columns < (count - 1) / columns) {
          chosen = count;
        }
        break;
      case scan::kLeft:
        chosen = std::max(1, chosen - 1);
        break;
      case scan::kRight:
        chosen = std::min(count, chosen + 1);
        break;
      case scan::kHome:
        chosen = 1;
        break;
      case scan::kEnd:
        chosen = count;
        break;
      default:
        break;
    }
  }
  screen_.ShowCursor(cursorWasShown);
}

}  // namespace torvane::kit
