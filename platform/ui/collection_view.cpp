/*
 * Implements the collection view's cell pool and its one-section grid. Cells come from the pool
 * when one with the same reuse identifier is waiting, else from the registered factory.
 * reloadData() returns every shown cell to the pool, then asks the data source for each item,
 * places the cells in rows and records them in cells_ by index path. cellForItem, visibleCells,
 * indexPathForCell and selectItem all read that map, so they answer only for the latest reload.
 */
#include "platform/ui/collection_view.h"

#include <algorithm>

#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/internal/fatal.h"

namespace platform::ui {

const std::shared_ptr<UIView>& UICollectionViewCell::contentView() const {
  // A view cannot take subviews while it is being built, so the content view joins at first use.
  if (!contentView_->superview()) const_cast<UICollectionViewCell*>(this)->insertSubview(contentView_, 0);
  return contentView_;
}

void UICollectionViewCell::setFrame(CGRect frame) {
  UIView::setFrame(frame);
  // The content view always fills the cell. Going through contentView_ rather than contentView()
  // keeps a frame change from attaching it.
  contentView_->setFrame(bounds());
}

void UICollectionView::registerCell(std::string reuseIdentifier, CellFactory factory) {
  // Registering an identifier again replaces its factory; cells already pooled under it stay
  // there.
  factories_[std::move(reuseIdentifier)] = std::move(factory);
}

std::shared_ptr<UICollectionViewCell> UICollectionView::dequeueReusableCell(const std::string& identifier, IndexPath) {
  dispatch::assertOnMainQueue();
  // The pool is a multimap, so this takes one of possibly several cells for the key. Erasing it
  // stops the same cell being handed out twice.
  if (auto pooled = pool_.find(identifier); pooled != pool_.end()) {
    auto cell = pooled->second;
    pool_.erase(pooled);
    // Only recycled cells get prepareForReuse(); new cells from a factory do not.
    cell->prepareForReuse();
    return cell;
  }
  auto factory = factories_.find(identifier);
  if (factory == factories_.end()) {
    // Reached only when no cell is pooled under the identifier and no factory is registered for
    // it.
    internal::fatal("could not dequeue a view of kind: UICollectionElementKindCell with identifier " + identifier +
                    " - must register a nib or a class for the identifier");
  }
  auto cell = factory->second();
  // The cell is stamped with its identifier so that reloadData() pools it under the same key. A
  // factory that returns null passes the null on.
  if (cell) cell->reuseIdentifier_ = identifier;
  return cell;
}

void UICollectionView::reloadData() {
  dispatch::assertOnMainQueue();
  for (auto& [path, cell] : cells_) {
    cell->removeFromSuperview();
    pool_.emplace(cell->reuseIdentifier(), cell);
  }
  cells_.clear();
  // The count is reset before the data source is checked, so a data source that is gone leaves an
  // empty view with zero items.
  items_ = 0;
  auto source = dataSource.lock();
  if (!source) return;
  // A negative count is treated as zero.
  items_ = std::max(0, source->numberOfItemsInSection(*this, 0));
  const CGFloat right = frame().width() - layout_.sectionInset.right;
  CGFloat x = layout_.sectionInset.left;
  CGFloat y = layout_.sectionInset.top;
  CGFloat rowHeight = 0;
  for (int item = 0; item < items_; ++item) {
    const IndexPath path{0, item};
    auto cell = source->cellForItemAt(*this, path);
    // A null cell takes no space, but its item still counts in items_, and cellForItem returns
    // null for it.
    if (!cell) continue;
    CGSize size = layout_.itemSize;
    if (auto d = delegate.lock()) size = d->sizeForItemAt(*this, layout_, path).value_or(size);
    // A row wraps only when the item is not its first, so an item wider than the row still gets a
    // row of its own. Example: width 200, zero insets, 50x50 items, spacing 10: x runs 0, 60, 120;
    // at 180, 180+50 exceeds 200, so the next row starts at y = 0+50+10 = 60.
    if (x > layout_.sectionInset.left && x + size.width > right) {
      x = layout_.sectionInset.left;
      y += rowHeight + layout_.minimumLineSpacing;
      rowHeight = 0;
    }
    cell->setFrame({x, y, size.width, size.height});
    x += size.width + layout_.minimumInteritemSpacing;
    // The row is as tall as its tallest item.
    rowHeight = std::max(rowHeight, size.height);
    addSubview(cell);
    cells_[path] = cell;
  }
}

std::shared_ptr<UICollectionViewCell> UICollectionView::cellForItem(IndexPath indexPath) const {
  auto it = cells_.find(indexPath);
  return it == cells_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<UICollectionViewCell>> UICollectionView::visibleCells() const {
  std::vector<std::shared_ptr<UICollectionViewCell>> cells;
  for (const auto& [path, cell] : cells_) cells.push_back(cell);
  return cells;
}

std::optional<IndexPath> UICollectionView::indexPathForCell(const UICollectionViewCell& cell) const {
  for (const auto& [path, shown] : cells_) {
    // Cells are matched by identity, not by value.
    if (shown.get() == &cell) return path;
  }
  return std::nullopt;
}

bool UICollectionView::selectItem(IndexPath indexPath) {
  // Only items that have a shown cell can be selected. The result is true even when there is no
  // delegate to tell.
  if (!cellForItem(indexPath)) return false;
  if (auto d = delegate.lock()) d->didSelectItemAt(*this, indexPath);
  return true;
}

}  // namespace platform::ui
