/*
 * Implements the headless table: cells come from factories registered per reuse identifier, and
 * reloadData() rebuilds every row in one pass. Each reload moves the current cells into a multimap
 * pool keyed by reuse identifier. It then asks the data source for the section and row counts and
 * for each cell, and the data source can obtain them through dequeueReusableCell(), which takes
 * pooled cells before calling a factory. Laid-out cells are kept in cells_ by IndexPath, and rows_
 * holds the row count of each section for the query methods.
 */
#include "platform/ui/table_view.h"

#include <algorithm>

#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/internal/fatal.h"

namespace platform::ui {

UITableViewCell::UITableViewCell(UITableViewCellStyle, std::string reuseIdentifier)
    : reuseIdentifier_(std::move(reuseIdentifier)), contentView_(std::make_shared<UIView>()) {}

// const_cast is needed because the accessor is const while attaching changes the cell; index 0
// makes the content view the cell's first subview.
const std::shared_ptr<UIView>& UITableViewCell::contentView() const {
  // A view cannot take subviews while it is being built, so the content view joins at first use.
  if (!contentView_->superview()) const_cast<UITableViewCell*>(this)->insertSubview(contentView_, 0);
  return contentView_;
}

void UITableViewCell::setFrame(CGRect frame) {
  UIView::setFrame(frame);
  // The content view always fills the cell's bounds, so resizing the cell resizes it.
  contentView_->setFrame(bounds());
}

void UITableView::registerCell(std::string reuseIdentifier, CellFactory factory) {
  factories_[std::move(reuseIdentifier)] = std::move(factory);
}

std::shared_ptr<UITableViewCell> UITableView::dequeueReusableCell(const std::string& identifier, IndexPath) {
  dispatch::assertOnMainQueue();
  // When several cells share the identifier, which one the multimap returns is not specified.
  if (auto pooled = pool_.find(identifier); pooled != pool_.end()) {
    auto cell = pooled->second;
    pool_.erase(pooled);
    cell->prepareForReuse();
    return cell;
  }
  auto factory = factories_.find(identifier);
  if (factory == factories_.end()) {
    internal::fatal("unable to dequeue a cell with identifier " + identifier +
                    " - must register a nib or a class for the identifier");
  }
  // A newly made cell is not given prepareForReuse(); only pooled ones are.
  return factory->second(identifier);
}

void UITableView::reloadData() {
  dispatch::assertOnMainQueue();
  // Every previous cell leaves the view tree and joins the pool; pooled cells that are not
  // dequeued again stay there.
  for (auto& [path, cell] : cells_) {
    cell->removeFromSuperview();
    pool_.emplace(cell->reuseIdentifier(), cell);
  }
  cells_.clear();
  rows_.clear();
  auto source = dataSource.lock();
  if (!source) return;
  // Negative counts from the data source become zero.
  const int sections = std::max(0, source->numberOfSections(*this));
  CGFloat y = 0;
  for (int section = 0; section < sections; ++section) {
    const int rows = std::max(0, source->numberOfRowsInSection(*this, section));
    rows_.push_back(rows);
    for (int row = 0; row < rows; ++row) {
      auto cell = source->cellForRowAt(*this, {section, row});
      // A null cell leaves its row without a cell and takes no height, so the rows after it move
      // up, and cellForRow() returns null for that path.
      if (!cell) continue;
      // Example: with rowHeight 44 and no null cells before it, the third cell gets y = 88.
      cell->setFrame({0, y, frame().width(), rowHeight});
      y += rowHeight;
      addSubview(cell);
      cells_[{section, row}] = cell;
    }
  }
}

int UITableView::numberOfRows(int section) const {
  // Out-of-range sections, including every section before the first reload, give zero.
  if (section < 0 || section >= numberOfSections()) return 0;
  return rows_[static_cast<std::size_t>(section)];
}

std::shared_ptr<UITableViewCell> UITableView::cellForRow(IndexPath indexPath) const {
  auto it = cells_.find(indexPath);
  return it == cells_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<UITableViewCell>> UITableView::visibleCells() const {
  std::vector<std::shared_ptr<UITableViewCell>> cells;
  for (const auto& [path, cell] : cells_) cells.push_back(cell);
  return cells;
}

bool UITableView::selectRow(IndexPath indexPath) {
  // Only rows that got a cell can be selected; the result is true even with no delegate.
  if (!cellForRow(indexPath)) return false;
  if (auto d = delegate.lock()) d->didSelectRowAt(*this, indexPath);
  return true;
}

}  // namespace platform::ui
