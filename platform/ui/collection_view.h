// Stand-in for UICollectionView with a flow layout, and UICollectionViewCell: a grid of items from
// a data source, with cells registered by reuse identifier and dequeued from a pool.
//
// Headless and small: one section; reloadData() asks the data source for every item at once and
// places the cells in rows, left to right from the layout's section inset, each at the size that the
// flow-layout delegate gives (else the layout's itemSize), starting a new row when the next cell
// would cross the right inset. There is no scrolling. An IndexPath's `row` is the item's position.
// Hosts and tests tap an item with selectItem(), which tells the delegate.
// Thread contract: main queue only. The data source and the delegate are held weakly.
#ifndef PLATFORM_UI_COLLECTION_VIEW_H_
#define PLATFORM_UI_COLLECTION_VIEW_H_

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/table_view.h"
#include "platform/ui/view.h"

namespace platform::ui {

class UICollectionView;

class UICollectionViewCell : public UIView {
 public:
  explicit UICollectionViewCell(CGRect frame = {}) : UIView(frame), contentView_(std::make_shared<UIView>()) {}

  const std::string& reuseIdentifier() const { return reuseIdentifier_; }
  // The cell's content goes here (the first subview of the cell, placed at first use).
  const std::shared_ptr<UIView>& contentView() const;
  virtual void prepareForReuse() {}
  void setFrame(CGRect frame) override;

 private:
  friend class UICollectionView;
  std::string reuseIdentifier_;
  std::shared_ptr<UIView> contentView_;
};

struct UICollectionViewFlowLayout {
  UIEdgeInsets sectionInset{};
  CGSize itemSize{50, 50};
  // Horizontal space between items of a row, and vertical space between rows.
  CGFloat minimumInteritemSpacing = 10;
  CGFloat minimumLineSpacing = 10;
};

class UICollectionViewDataSource {
 public:
  virtual ~UICollectionViewDataSource() = default;
  virtual int numberOfItemsInSection(UICollectionView& collectionView, int section) = 0;
  virtual std::shared_ptr<UICollectionViewCell> cellForItemAt(UICollectionView& collectionView,
                                                              IndexPath indexPath) = 0;
};

// UICollectionViewDelegate and UICollectionViewDelegateFlowLayout; every requirement is optional.
class UICollectionViewDelegate {
 public:
  virtual ~UICollectionViewDelegate() = default;
  virtual void didSelectItemAt(UICollectionView&, IndexPath) {}
  // The size of one item; none: the layout's itemSize.
  virtual std::optional<CGSize> sizeForItemAt(UICollectionView&, const UICollectionViewFlowLayout&, IndexPath) {
    return std::nullopt;
  }
};

class UICollectionView : public UIView {
 public:
  using CellFactory = std::function<std::shared_ptr<UICollectionViewCell>()>;

  UICollectionView(CGRect frame, UICollectionViewFlowLayout layout) : UIView(frame), layout_(layout) {}

  std::weak_ptr<UICollectionViewDataSource> dataSource;
  std::weak_ptr<UICollectionViewDelegate> delegate;
  UIEdgeInsets contentInset{};
  const UICollectionViewFlowLayout& collectionViewLayout() const { return layout_; }

  // register(_:forCellWithReuseIdentifier:).
  void registerCell(std::string reuseIdentifier, CellFactory factory);
  // A pooled cell of that identifier (after its prepareForReuse()), else a new one; an identifier
  // that was never registered stops the program, as on the platform.
  std::shared_ptr<UICollectionViewCell> dequeueReusableCell(const std::string& identifier, IndexPath indexPath);

  // Asks the data source again for every item; the previous cells go back to the pool.
  void reloadData();
  int numberOfItems() const { return items_; }
  // The cell shown for the item, or null.
  std::shared_ptr<UICollectionViewCell> cellForItem(IndexPath indexPath) const;
  std::vector<std::shared_ptr<UICollectionViewCell>> visibleCells() const;
  // The item a shown cell stands for.
  std::optional<IndexPath> indexPathForCell(const UICollectionViewCell& cell) const;
  // A tap on an item that exists: tells the delegate.
  bool selectItem(IndexPath indexPath);

 private:
  UICollectionViewFlowLayout layout_;
  std::map<std::string, CellFactory> factories_;
  std::multimap<std::string, std::shared_ptr<UICollectionViewCell>> pool_;
  int items_ = 0;
  std::map<IndexPath, std::shared_ptr<UICollectionViewCell>> cells_;
};

}  // namespace platform::ui

#endif  // PLATFORM_UI_COLLECTION_VIEW_H_
