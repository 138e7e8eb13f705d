/*
 * Stores and shows the items of list boxes and combo boxes, and fills file lists from a folder.
 * ListItems keeps item texts in blocks of at most kBlockMax items, in memory drawn from a pool
 * over an arena that is handed back whole when the list is emptied. Each item either holds its own
 * copy of its text or refers to text kept alive through owners_. A shown Source stands in for the
 * items until a change calls keep(), which turns it into referring items. ListPart adds the
 * selected index, sorted insertion and the listChanged, selectionChanged and cleared hooks that
 * ListBox and ComboBox override, and both map keys to moves through the key table.
 */
#include <algorithm>
#include <filesystem>
#include <memory_resource>
#include <system_error>

#include "forms/Controls.h"
#include "forms/Form.h"
#include "forms/KeyTable.h"
#include "forms/Text.h"
#include "platform/Cp1252.h"
#include "platform/Files.h"
#include "platform/Memory.h"

namespace forms {

namespace {

// appendInOrder fills blocks to half this (128), so an insert has room; a block of 257 splits into
// 128 and 129.
constexpr size_t kBlockMax = 256;  // a block is split in two when it grows beyond this

// Case folding of the letters of Windows-1252.
char32_t fold(char32_t c) { return platform::smallLetter(c); }

// Wildcard match (* and ?) with case folded; both already folded.
bool wildcard(std::u32string_view name, std::u32string_view pattern) {
  // Greedy match that backtracks to the last '*'. For "ab.txt" against "*.txt", the star first
  // takes nothing, and each mismatch lets it take one more character until '.' lines up at n = 2.
  size_t n = 0, p = 0, starP = std::u32string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n])) {
      ++n, ++p;
    } else if (p < pattern.size() && pattern[p] == U'*') {
      starP = p++;
      starN = n;
    } else if (starP != std::u32string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == U'*') ++p;
  // Stars left at the end of the pattern match nothing, so "a" matches "a*".
  return p == pattern.size();
}

// Name and pattern are folded the same way, so wildcard compares them without case.
std::u32string folded(std::string_view utf8) {
  std::u32string s = text::toU32(utf8);
  for (char32_t& c : s) c = fold(c);
  return s;
}

}  // namespace

// --- ListItems -----------------------------------------------------------------

// The list's own memory: the pool reuses what a removed item or a grown block
// gives back; the arena under it goes back to the system when the list is
// emptied.
struct ListItems::Memory {
  // Requests up to twice a full block of Items are pooled; larger ones go straight to the arena,
  // as pmr pools do.
  platform::Arena arena;
  std::pmr::unsynchronized_pool_resource pool{
      std::pmr::pool_options{.max_blocks_per_chunk = 0, .largest_required_pool_block = 2 * kBlockMax * sizeof(Item)},
      &arena};
};

// blocks_ takes the pool of memory_, so memory_ must be built first.
ListItems::ListItems() : memory_(std::make_unique<Memory>()), blocks_(&memory_->pool) {}

// The blocks go before the memory they live in (declared after it).
ListItems::~ListItems() = default;

// Starts from the cached block and its first index and walks block by block, so reading in order
// costs little. With blocks of 128, 128, 128 and the cache on block 0, i = 300 gives {2, 44}. A
// cache beyond the blocks restarts at 0; i must lie in 0..size-1.
std::pair<size_t, int> ListItems::locate(int i) const {
  size_t b = cachedBlock_;
  int start = cachedStart_;
  if (b >= blocks_.size()) b = 0, start = 0;
  while (i < start) start -= static_cast<int>(blocks_[--b].size());
  while (i >= start + static_cast<int>(blocks_[b].size())) start += static_cast<int>(blocks_[b++].size());
  cachedBlock_ = b;
  cachedStart_ = start;
  return {b, i - start};
}

// Goes through locate, so a read also moves the cache.
const ListItems::Item& ListItems::at(int i) const {
  auto [b, k] = locate(i);
  return blocks_[b][k];
}

ListItems::Item& ListItems::at(int i) {
  auto [b, k] = locate(i);
  return blocks_[b][k];
}

// The length must fit in 31 bits. An empty text takes no memory and gets a null pointer.
ListItems::Item ListItems::holding(std::string_view text) {
  if (text.size() >= (size_t{1} << 31)) throw FormsError("list item too long");
  // Alignment 1: let must free with the same size and alignment.
  char* copy = text.empty() ? nullptr : static_cast<char*>(memory_->pool.allocate(text.size(), 1));
  std::copy(text.begin(), text.end(), copy);
  return {copy, static_cast<uint32_t>(text.size()), 1, 0};
}

// Nothing is copied: the text must outlive the item, which owners_ or the source's owner ensures.
ListItems::Item ListItems::referring(std::string_view text) {
  if (text.size() >= (size_t{1} << 31)) throw FormsError("list item too long");
  return {text.data(), static_cast<uint32_t>(text.size()), 0, 0};
}

// Only held, non-empty texts go back to the pool; referring items own nothing.
void ListItems::let(const Item& item) {
  if (item.held && item.length > 0) memory_->pool.deallocate(const_cast<char*>(item.begin), item.length, 1);
}

// A negative count gives an empty list, and a count of 0 keeps no source.
void ListItems::show(Source source) {
  clear();
  size_ = std::max(0, source.count);
  if (size_ > 0) source_ = std::make_unique<Source>(std::move(source));
}

// Every change starts here, so edits always work on blocks. source_ is emptied first so that
// text() reads blocks afterwards, and size_ is zeroed because appendInOrder counts it up again.
void ListItems::keep() {
  if (!source_) return;
  const std::unique_ptr<Source> source = std::move(source_);
  if (source->owner) owners_.push_back(source->owner);
  const int count = size_;
  size_ = 0;
  appendInOrder(static_cast<size_t>(count), [&](size_t k) {
    Item item = referring(source->text(static_cast<int>(k)));
    if (source->data) item.data = source->data(static_cast<int>(k));
    return item;
  });
}

// While a source is shown, items are read from it and the blocks are empty.
std::string_view ListItems::text(int i) const { return source_ ? source_->text(i) : at(i).text(); }
// The copy is made before the old text is freed, so a text that views this item's own text is
// still readable, and a throwing copy leaves the item as it was.
void ListItems::setText(int i, std::string_view text) {
  keep();
  Item copy = holding(text);
  Item& item = at(i);
  let(item);
  copy.data = item.data;
  item = copy;
}
int ListItems::data(int i) const {
  if (source_) return source_->data ? source_->data(i) : 0;
  return at(i).data;
}
void ListItems::setData(int i, int value) {
  keep();
  at(i).data = value;
}

// The caller has checked 0 <= i <= size. Appending at i == size skips locate and points the cache
// at the last block.
void ListItems::insert(int i, std::string_view text) {
  keep();
  size_t b;
  int k;
  if (blocks_.empty()) blocks_.emplace_back();
  if (i == size_) {
    b = blocks_.size() - 1;
    k = static_cast<int>(blocks_[b].size());
    cachedBlock_ = b, cachedStart_ = size_ - k;
  } else {
    std::tie(b, k) = locate(i);
  }
  const Item item = holding(text);
  auto& block = blocks_[b];
  try {
    // If the block cannot grow, the held copy is returned to the pool before the error goes on.
    block.insert(block.begin() + k, item);
  } catch (...) {
    let(item);
    throw;
  }
  ++size_;
  // The second half moves to a new block after b. The cache still names b, whose first index did
  // not change.
  if (block.size() > kBlockMax) {
    Block tail(block.begin() + kBlockMax / 2, block.end(), &memory_->pool);
    block.resize(kBlockMax / 2);
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(b) + 1, std::move(tail));
  }
  // Blocks before b did not move: the start of b stays right.
}

// When the block empties it is removed and later blocks shift down, so the cache restarts at 0;
// otherwise it stays valid for b.
void ListItems::erase(int i) {
  keep();
  auto [b, k] = locate(i);
  let(blocks_[b][k]);
  blocks_[b].erase(blocks_[b].begin() + k);
  if (blocks_[b].empty()) {
    blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(b));
    cachedBlock_ = 0, cachedStart_ = 0;
  }
  --size_;
}

// The blocks are replaced before the pool is released, so no vector is left pointing into freed
// memory.
void ListItems::clear() {
  // Every block and held text at once: the memory goes back to the system.
  blocks_ = std::pmr::vector<Block>(&memory_->pool);
  memory_->pool.release();
  memory_->arena.release();
  source_.reset();
  owners_.clear();
  size_ = 0;
  cachedBlock_ = 0, cachedStart_ = 0;
}

// Needs items sorted without case and finds the place after every text that is not greater. For
// "a", "b", "b", "c", the text "b" gives 3, so equal texts keep their order of arrival.
int ListItems::sortedPosition(std::string_view text) const {
  // A source is never sorted (ShowItems): its items go first.
  if (source_) return size_;
  // The first block whose last item is greater than the text, then the
  // first item of that block that is greater.
  auto greater = [&](const Item& item) { return compareNoCase(item.text(), text) > 0; };
  auto block =
      std::partition_point(blocks_.begin(), blocks_.end(), [&](const Block& bl) { return !greater(bl.back()); });
  int start = 0;
  for (auto it = blocks_.begin(); it != block; ++it) start += static_cast<int>(it->size());
  if (block == blocks_.end()) return start;
  auto item = std::partition_point(block->begin(), block->end(), [&](const Item& x) { return !greater(x); });
  return start + static_cast<int>(item - block->begin());
}

// With blocks_ reserved up front, the emplace_back calls in the loop do not reallocate. For 300
// items into an empty list, needed is 1 + 2 + 1 = 4, and blocks of 128, 128 and 44 are made.
template <class Make>
void ListItems::appendInOrder(size_t count, Make make) {
  // The last block is filled up, then new blocks follow; the items before
  // stay where they are.
  if (count == 0) return;
  if (blocks_.empty()) blocks_.emplace_back();
  // Room for the new blocks at once, growing by half at least: the old room
  // stays in the list's memory until it is emptied.
  const size_t needed = blocks_.size() + count / (kBlockMax / 2) + 1;
  if (needed > blocks_.capacity()) blocks_.reserve(std::max(needed, blocks_.capacity() + blocks_.capacity() / 2));
  size_t k = 0;
  for (Block* b = &blocks_.back(); k < count;) {
    if (b->size() >= kBlockMax / 2) {
      blocks_.emplace_back();
      b = &blocks_.back();
      b->reserve(std::min(kBlockMax / 2, count - k));
    }
    const size_t end = std::min(count, k + (kBlockMax / 2 - b->size()));
    for (; k < end; ++k) {
      b->push_back(make(k));
      ++size_;
    }
  }
  cachedBlock_ = 0, cachedStart_ = 0;
}

// Unsorted texts go straight into blocks; sorted ones are copied and merged by appendItems.
void ListItems::append(const std::vector<std::string>& texts, bool sorted) {
  keep();
  if (!sorted) return appendInOrder(texts.size(), [&](size_t k) { return holding(texts[k]); });
  std::vector<Item> added;
  added.reserve(texts.size());
  for (const std::string& t : texts) added.push_back(holding(t));
  appendItems(std::move(added), sorted);
}

// An empty batch returns before keep, so a shown source stays shown.
void ListItems::append(const std::vector<std::string_view>& texts, std::shared_ptr<const void> owner, bool sorted) {
  if (texts.empty()) return;
  keep();
  if (owner) owners_.push_back(std::move(owner));
  if (!sorted) return appendInOrder(texts.size(), [&](size_t k) { return referring(texts[k]); });
  std::vector<Item> added;
  added.reserve(texts.size());
  for (const std::string_view t : texts) added.push_back(referring(t));
  appendItems(std::move(added), sorted);
}

// Only Item records are gathered into one vector; the texts stay where they are. With "a", "c" and
// "b", "a" added, the sorted run ends at index 2, the tail sorts to "a", "b", and the merge gives
// a(old), a(new), b, c.
void ListItems::appendItems(std::vector<Item> added, bool sorted) {
  if (added.empty()) return;
  if (!sorted) return appendInOrder(added.size(), [&](size_t k) { return added[k]; });
  std::vector<Item> all;
  all.reserve(static_cast<size_t>(size_) + added.size());
  platform::preferHugePages(all.data(), all.capacity() * sizeof(Item));
  for (const Block& b : blocks_) all.insert(all.end(), b.begin(), b.end());
  all.insert(all.end(), added.begin(), added.end());
  // Frees the added records before the blocks are rebuilt, lowering peak memory.
  std::vector<Item>().swap(added);
  // The old blocks go; the texts the list holds stay where they are.
  blocks_ = std::pmr::vector<Block>(&memory_->pool);
  // A list that was sorted, or a file that a sorted list wrote, is in order
  // but for its tail: one pass finds it, and only the tail is sorted (stably,
  // comparing the texts where they are, without a folded copy of each), then
  // merged in.
  const auto less = [](const Item& a, const Item& b) { return compareNoCase(a.text(), b.text()) < 0; };
  const auto tail = std::is_sorted_until(all.begin(), all.end(), less);
  if (tail != all.end()) {
    std::stable_sort(tail, all.end(), less);
    std::inplace_merge(all.begin(), tail, all.end(), less);
  }
  // appendInOrder counts size_ up again from zero.
  size_ = 0;
  appendInOrder(all.size(), [&](size_t k) { return all[k]; });
}

// --- ListPart ------------------------------------------------------------------

void ListPart::AddItem(const std::string& item) {
  // Sorted lists place the item after equal texts; others append it.
  AddItem(item, sorted_ ? items_.sortedPosition(item) : items_.size());
}

// index may equal the count, to append. A selection at or after index moves down one place.
void ListPart::AddItem(const std::string& item, int index) {
  if (index < 0 || index > items_.size()) throw FormsError("AddItem: invalid index " + std::to_string(index));
  items_.insert(index, item);
  newIndex_ = index;
  if (listIndex_ >= index) ++listIndex_;
  listChanged();
}

void ListPart::AddItems(std::vector<std::string> items) {
  if (items.empty()) return;
  // Kept to find where the last item landed after a sorted merge.
  const std::string last = items.back();
  appendItems(last, static_cast<int>(items.size()), [&](bool sorted) { items_.append(items, sorted); });
}

void ListPart::AddItems(const std::vector<std::string_view>& items, std::shared_ptr<const void> owner) {
  if (items.empty()) return;
  const std::string last(items.back());
  appendItems(last, static_cast<int>(items.size()),
              [&](bool sorted) { items_.append(items, std::move(owner), sorted); });
}

// Unsorted: newIndex_ is the last added item, so 3 items added to 5 give 7.
void ListPart::appendItems(const std::string& last, int count, const std::function<void(bool sorted)>& append) {
  if (!sorted_) {
    const int first = items_.size();
    newIndex_ = first + count - 1;
    append(false);
    listChanged();
    return;
  }
  // The selected item keeps its place among equal texts; the last item
  // added comes after every text that is not greater.
  const std::string selected = listIndex_ >= 0 ? std::string(items_.text(listIndex_)) : std::string();
  // The merge puts old equal texts before new ones. For "a", "b", "b" with index 2 selected (rank
  // 1) and "b", "a" added, the merge gives a, a, b, b, b, and the selection goes back to the first
  // "b" at 2, plus 1, which is the old second "b".
  int selectedRank = 0;  // equal texts before the selected item
  for (int i = 0; i < listIndex_; ++i) selectedRank += compareNoCase(items_.text(i), selected) == 0;
  append(true);
  // Equal texts keep their order: the old ones first, then the new ones.
  newIndex_ = items_.sortedPosition(last) - 1;
  if (listIndex_ >= 0) {
    int at = items_.sortedPosition(selected);
    while (at > 0 && compareNoCase(items_.text(at - 1), selected) == 0) --at;
    listIndex_ = at + selectedRank;
  }
  listChanged();
}

// The selection is reset, and newIndex_ is -1 when nothing is shown.
void ListPart::ShowItems(int count, std::function<std::string_view(int)> text, std::function<int(int)> data,
                         std::shared_ptr<const void> owner) {
  if (sorted_) throw FormsError("ShowItems: a sorted list keeps its items");
  items_.show({count, std::move(text), std::move(data), std::move(owner)});
  listIndex_ = -1;
  newIndex_ = items_.size() - 1;
  cleared();
  listChanged();
}

void ListPart::RemoveItem(int index) {
  if (index < 0 || index >= items_.size()) throw FormsError("RemoveItem: invalid index " + std::to_string(index));
  items_.erase(index);
  // The removed item's selection is lost; a later selection follows its item down.
  if (listIndex_ == index)
    listIndex_ = -1;
  else if (listIndex_ > index)
    --listIndex_;
  listChanged();
}

void ListPart::Clear() {
  items_.clear();
  listIndex_ = -1;
  newIndex_ = -1;
  cleared();
  listChanged();
}

std::string ListPart::List(int index) const { return std::string(ListText(index)); }

// An out-of-range index gives an empty view instead of throwing; the view lasts only until the
// list changes.
std::string_view ListPart::ListText(int index) const {
  if (index < 0 || index >= items_.size()) return {};
  return items_.text(index);
}

void ListPart::setList(int index, const std::string& text) {
  if (index < 0 || index >= items_.size()) throw FormsError("List: invalid index " + std::to_string(index));
  items_.setText(index, text);
  listChanged();
}

int ListPart::ItemData(int index) const {
  if (index < 0 || index >= items_.size()) throw FormsError("ItemData: invalid index " + std::to_string(index));
  return items_.data(index);
}

void ListPart::setItemData(int index, int value) {
  if (index < 0 || index >= items_.size()) throw FormsError("ItemData: invalid index " + std::to_string(index));
  items_.setData(index, value);
}

// Searches in a circle from the item after start, so with 5 items and start 3 it checks 4, 0, 1,
// 2, 3. Start -1 or out of range begins at 0.
int ListPart::FindString(std::string_view prefix, int start) const {
  const int n = items_.size();
  if (prefix.empty() || n == 0) return -1;
  if (start < -1 || start >= n) start = -1;
  for (int k = 1; k <= n; ++k) {
    const int i = (start + k) % n;
    if (startsWithNoCase(items_.text(i), prefix)) return i;
  }
  return -1;
}

void ListPart::setListIndex(int index) {
  if (index < -1 || index >= items_.size()) throw FormsError("ListIndex: invalid value " + std::to_string(index));
  // Selecting the same index again fires no selectionChanged, hence no Click.
  if (index == listIndex_) return;
  listIndex_ = index;
  selectionChanged();
}

// keyAscii is a Windows-1252 byte, turned into UTF-8 to compare with the texts. Searching after
// the selection makes the same letter cycle through matches.
void ListPart::selectByLetter(int keyAscii) {
  if (keyAscii < 32 || keyAscii > 255) return;
  std::string letter;
  platform::appendUtf8(letter, platform::cp1252ToCodePoint(static_cast<unsigned char>(keyAscii)));
  const int found = FindString(letter, listIndex_);
  if (found >= 0) setListIndex(found);
}

// Gives the raw target, which may be out of range, and in step the direction to keep going past
// separators: Home gives 1 and End gives -1. Shift 0 still matches because these rows leave every
// Shift bit free. A page moves pageRows - 1 rows, at least 1.
int ListPart::keyTarget(int keyCode, int pageRows, int& step) const {
  const int n = items_.size();
  const int li = listIndex_;
  using keys::Command;
  step = 1;
  if (keys::is(Command::RowDown, keyCode, 0)) return li + 1;
  if (keys::is(Command::PageOn, keyCode, 0)) return li + std::max(pageRows - 1, 1);
  if (keys::is(Command::FirstRow, keyCode, 0)) return 0;
  step = -1;
  if (keys::is(Command::RowUp, keyCode, 0)) return li - 1;
  if (keys::is(Command::PageBack, keyCode, 0)) return li - std::max(pageRows - 1, 1);
  if (keys::is(Command::LastRow, keyCode, 0)) return n - 1;
  return kNoMove;
}

void ListPart::moveSelection(int keyCode, int pageRows) {
  const int n = items_.size();
  int step;
  const int to = keyTarget(keyCode, pageRows, step);
  if (n == 0 || to == kNoMove) return;
  // Clamping lets Up with nothing selected (target -2) reach row 0.
  setListIndex(std::clamp(to, 0, n - 1));
}

// --- ListBox -------------------------------------------------------------------

ListBox::ListBox() {
  backColor_ = vbWindowBackground;
  foreColor_ = vbWindowText;
}

int ListBox::itemHeight() const { return fontEngine().textHeight(font_); }

int ListBox::clientHeightPx() const { return std::max(0, height_ / TwipsPerPixel - 4); }

// Keeps the last page full: 20 items and 8 rows allow a top of at most 12.
void ListBox::setTopIndex(int index) {
  const int rows = std::max(1, clientHeightPx() / std::max(1, itemHeight()));
  const int top = std::clamp(index, 0, std::max(0, ListCount() - rows));
  if (top == topIndex_) return;
  topIndex_ = top;
  notify(What::Selection);
}

void ListBox::setTabStops(std::vector<int> stops) {
  tabStops_ = std::move(stops);
  notify(What::Appearance);
}

// Scrolls just enough to show the selection: 8 rows, top 0, selecting 10 makes top 3.
void ListBox::selectionChanged() {
  const int rows = std::max(1, clientHeightPx() / std::max(1, itemHeight()));
  if (listIndex_ >= 0 && listIndex_ < topIndex_) topIndex_ = listIndex_;
  if (listIndex_ >= topIndex_ + rows) topIndex_ = listIndex_ - rows + 1;
  notify(What::Selection);
  detail::raise(Click);
}

void ListBox::listChanged() {
  topIndex_ = std::clamp(topIndex_, 0, std::max(0, ListCount() - 1));
  notify(What::List);
}

int ListBox::firstRow() const {
  for (int i = 0; i < ListCount(); ++i)
    if (!isSeparator(i)) return i;
  return -1;
}

// Only with separatorLines_ on is a row of only spaces and tabs (or empty) a separator.
bool ListBox::isSeparator(int row) const {
  if (!separatorLines_ || row < 0 || row >= ListCount()) return false;
  return items_.text(row).find_first_not_of(" \t") == std::string_view::npos;
}

// With 3 a separator, Down from 2 reaches 4. If row 4 is the last and a separator, Down from 3
// finds nothing forward, falls back to 3 and leaves the selection where it is.
void ListBox::keyAction(int keyCode, int) {
  const int rows = std::max(1, clientHeightPx() / std::max(1, itemHeight()));
  if (!separatorLines_) return moveSelection(keyCode, rows);
  // The row the key reaches, then on in the same direction past the
  // separator lines (back when the end is one); the selection stays where
  // it is when only separators lie that way.
  const int n = ListCount();
  int step;
  int to = keyTarget(keyCode, rows, step);
  if (n == 0 || to == kNoMove) return;
  to = std::clamp(to, 0, n - 1);
  int found = to;
  while (found >= 0 && found < n && isSeparator(found)) found += step;
  if (found < 0 || found >= n) {
    found = to;
    while (found >= 0 && found < n && isSeparator(found)) found -= step;
  }
  if (found >= 0 && found < n) setListIndex(found);
}

// With nothing selected, the highlighted row (the one the keys start from)
// is the first.
void ListBox::charAction(int keyAscii) {
  const int n = ListCount();
  if (keys::types(keys::Command::PickRow, keyAscii)) {
    if (n > 0 && listIndex_ < 0) setListIndex(firstRow());
    return;
  }
  if (keys::types(keys::Command::TakeRow, keyAscii)) {
    // The row is taken as a double click takes it: Click, then DblClick.
    if (n == 0 || firstRow() < 0) return;
    // setListIndex raises Click through selectionChanged, so Click comes once either way.
    if (listIndex_ < 0)
      setListIndex(firstRow());
    else
      detail::raise(Click);
    // A Click handler may unload the form, and then DblClick is not raised.
    if (form().isLoaded()) detail::raise(DblClick);
    return;
  }
  selectByLetter(keyAscii);
}

// Pixels in the control: the bottom of the selected row, or of the top row when the selection is
// above it or absent. With rows of 15, top 0 and selection 2, y is 2 + 3 * 15 = 47, clamped to the
// height.
Point ListBox::menuPoint() const {
  constexpr int kIndent = 16;
  const int height = Height() / TwipsPerPixel;
  const int row = std::max(listIndex_, topIndex_);
  const int below = 2 + (row - topIndex_ + 1) * itemHeight();
  return {std::min(kIndent, Width() / TwipsPerPixel / 2), std::clamp(below, 0, height)};
}

void ListBox::contextMenuAction() {
  // The middle of that row, in twips as the mouse events count.
  const Point under = menuPoint();
  // The row's top; the point sent is halfway down that row.
  const int top = under.y - itemHeight();
  const auto x = static_cast<float>(under.x * TwipsPerPixel);
  const auto y = static_cast<float>((top + itemHeight() / 2) * TwipsPerPixel);
  detail::raise(MouseDown, vbRightButton, 0, x, y);
  // MouseDown may unload the form; MouseUp is then skipped.
  if (form().isLoaded()) detail::raise(MouseUp, vbRightButton, 0, x, y);
}

// --- ComboBox ------------------------------------------------------------------

void ComboBox::setStyle(int style) {
  if (style != vbComboDropDown && style != vbComboDropDownList)
    throw FormsError("unsupported combo style " + std::to_string(style));
  style_ = style;
  notify(What::Appearance);
}

// For a drop-down list an empty text clears the selection, and any other text selects the first
// item equal to it without case, throwing when none is.
void ComboBox::setText(const std::string& text) {
  if (style_ == vbComboDropDown) return EditControl::setText(text);
  if (text.empty()) return setListIndex(-1);
  for (int i = 0; i < ListCount(); ++i) {
    if (compareNoCase(items_.text(i), text) == 0) return setListIndex(i);
  }
  throw FormsError("combo box has no item \"" + text + "\"");
}

void ComboBox::textEdited() {
  // Typing away from the selected item drops the selection without Click but still repaints it.
  if (listIndex_ >= 0 && items_.text(listIndex_) != text_) {
    setListIndexSilently(-1);
    notify(What::Selection);
  }
}

void ComboBox::selectionChanged() {
  showText(listIndex_ >= 0 ? std::string(items_.text(listIndex_)) : std::string());
  notify(What::Selection);
  detail::raise(Click);
}

void ComboBox::cleared() { showText({}); }

void ComboBox::listChanged() { notify(What::List); }

void ComboBox::contextMenuAction() {
  if (style_ == vbComboDropDown) EditControl::contextMenuAction();
}

// Up and Down move by one item in both styles. A drop-down list also steps with Left and Right;
// other keys go to moveSelection with a page of 1, so Page Up and Page Down move a single item.
void ComboBox::keyAction(int keyCode, int shift) {
  using keys::Command;
  if (keys::is(Command::RowUp, keyCode, shift) || keys::is(Command::RowDown, keyCode, shift))
    return moveSelection(keyCode, 1);
  if (style_ == vbComboDropDown) return EditControl::keyAction(keyCode, shift);
  if (keys::is(Command::StepBack, keyCode, shift)) return moveSelection(vbKeyUp, 1);
  if (keys::is(Command::StepOn, keyCode, shift)) return moveSelection(vbKeyDown, 1);
  moveSelection(keyCode, 1);
}

void ComboBox::charAction(int keyAscii) {
  if (style_ == vbComboDropDown) return EditControl::charAction(keyAscii);
  selectByLetter(keyAscii);
}

// --- FileListBox ---------------------------------------------------------------

void FileListBox::setPath(const std::string& path) {
  // Reads the folder at once and throws if it cannot.
  path_ = path;
  Refresh();
}

void FileListBox::setPattern(const std::string& pattern) {
  pattern_ = pattern;
  // Without a folder the pattern is only stored.
  if (!path_.empty()) Refresh();
}

void FileListBox::Refresh() {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::directory_iterator it(path_, ec);
  if (ec) throw FormsError(platform::FileError(ec.value(), "Impossibile leggere la cartella", path_).what());
  std::vector<std::u32string> patterns;
  // The pattern splits at ';', and "*.*" becomes "*" so names without a dot match too.
  for (size_t start = 0; start <= pattern_.size();) {
    size_t end = std::min(pattern_.find(';', start), pattern_.size());
    std::u32string p = folded(pattern_.substr(start, end - start));
    patterns.push_back(p == U"*.*" ? U"*" : p);
    start = end + 1;
  }
  std::vector<std::string> names;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) throw FormsError(platform::FileError(ec.value(), "Impossibile leggere la cartella", path_).what());
    // Entries that are not regular files, or whose type cannot be read, are skipped.
    if (!it->is_regular_file(ec)) continue;
    std::string name = it->path().filename().string();
    const std::u32string f = folded(name);
    if (std::any_of(patterns.begin(), patterns.end(), [&](const auto& p) { return wildcard(f, p); }))
      names.push_back(std::move(name));
  }
  // Sorted here, then appended at the end of the list one by one, each AddItem raising
  // listChanged.
  std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return compareNoCase(a, b) < 0; });
  Clear();
  for (auto& n : names) ListPart::AddItem(n, ListCount());
}

}  // namespace forms
