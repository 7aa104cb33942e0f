// Stand-in for UITableView and UITableViewCell: a list of rows from a data source, with cells
// registered by reuse identifier and dequeued from a pool of cells that left the table.
//
// Headless: reloadData() asks the data source for every row at once and stacks the cells at
// `rowHeight`; there is no scrolling. Cells of the previous load go back to the pool, so the next
// load dequeues them again (prepareForReuse() runs then). Hosts and tests tap a row with
// selectRow(), which tells the delegate.
// Thread contract: main queue only. The data source and the delegate are held weakly.
#ifndef PLATFORM_UI_TABLE_VIEW_H_
#define PLATFORM_UI_TABLE_VIEW_H_

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/view.h"

namespace platform::ui {

class UITableView;

struct IndexPath {
  int section = 0;
  int row = 0;
  friend auto operator<=>(const IndexPath&, const IndexPath&) = default;
};

enum class UITableViewCellStyle { defaultStyle, value1, value2, subtitle };
enum class UITableViewCellSelectionStyle { none, blue, gray, defaultStyle };

class UITableViewCell : public UIView {
 public:
  explicit UITableViewCell(UITableViewCellStyle style = UITableViewCellStyle::defaultStyle,
                           std::string reuseIdentifier = {});

  const std::string& reuseIdentifier() const { return reuseIdentifier_; }
  // The cell's content goes here (the first subview of the cell, placed at first use).
  const std::shared_ptr<UIView>& contentView() const;
  UITableViewCellSelectionStyle selectionStyle = UITableViewCellSelectionStyle::defaultStyle;
  // Runs when the cell is dequeued again, before the data source configures it.
  virtual void prepareForReuse() {}
  void setFrame(CGRect frame) override;

 private:
  std::string reuseIdentifier_;
  std::shared_ptr<UIView> contentView_;
};

// UITableViewDataSource: sections default to one.
class UITableViewDataSource {
 public:
  virtual ~UITableViewDataSource() = default;
  virtual int numberOfSections(UITableView&) { return 1; }
  virtual int numberOfRowsInSection(UITableView& tableView, int section) = 0;
  virtual std::shared_ptr<UITableViewCell> cellForRowAt(UITableView& tableView, IndexPath indexPath) = 0;
};

// UITableViewDelegate; every requirement is optional.
class UITableViewDelegate {
 public:
  virtual ~UITableViewDelegate() = default;
  virtual void didSelectRowAt(UITableView&, IndexPath) {}
};

class UITableView : public UIView {
 public:
  // Makes a cell for a reuse identifier (register(_:forCellReuseIdentifier:)).
  using CellFactory = std::function<std::shared_ptr<UITableViewCell>(const std::string& reuseIdentifier)>;

  using UIView::UIView;

  std::weak_ptr<UITableViewDataSource> dataSource;
  std::weak_ptr<UITableViewDelegate> delegate;
  CGFloat rowHeight = 44;

  // Registers (or replaces) the factory of `reuseIdentifier`.
  void registerCell(std::string reuseIdentifier, CellFactory factory);
  // A pooled cell of that identifier (after its prepareForReuse()), else a new one from the
  // registered factory. An identifier that was never registered stops the program, as on the
  // platform.
  std::shared_ptr<UITableViewCell> dequeueReusableCell(const std::string& identifier, IndexPath indexPath);

  // Asks the data source again for every row; the previous cells go back to the pool.
  void reloadData();
  int numberOfSections() const { return static_cast<int>(rows_.size()); }
  int numberOfRows(int section) const;
  // The cell shown at `indexPath`, or null.
  std::shared_ptr<UITableViewCell> cellForRow(IndexPath indexPath) const;
  std::vector<std::shared_ptr<UITableViewCell>> visibleCells() const;
  // A tap on a row that exists: tells the delegate.
  bool selectRow(IndexPath indexPath);

 private:
  std::map<std::string, CellFactory> factories_;
  std::multimap<std::string, std::shared_ptr<UITableViewCell>> pool_;
  std::vector<int> rows_;
  std::map<IndexPath, std::shared_ptr<UITableViewCell>> cells_;
};

}  // namespace platform::ui

#endif  // PLATFORM_UI_TABLE_VIEW_H_
