// Stand-in for UIPickerView: spinning columns ("components") of rows, counted by a data source and
// titled by a delegate.
//
// Headless: the picker asks its data source for the counts at its first use and again on each
// reload, and keeps them until then, so rows added to the model show only after a reload (as on
// the platform). Titles are asked from the delegate when someone reads them: its attributed title
// first, else its plain title. Each component has a selected row: row 0 once it has rows, -1 while
// it has none; a reload keeps the selection within the new rows.
//
//   picker->dataSource = screen;  picker->delegate = screen;
//   picker->selectRow(2, 0, false);   // in code: the delegate is not told
//   picker->pickRow(3, 0);            // the applicant spins to row 3: the delegate is told
//
// Thread contract: main queue only. The data source and the delegate are held weakly.
#ifndef PLATFORM_UI_PICKER_VIEW_H_
#define PLATFORM_UI_PICKER_VIEW_H_

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/attributed_string.h"
#include "platform/ui/view.h"

namespace platform::ui {

class UIPickerView;

// UIPickerViewDataSource: both requirements are required.
class UIPickerViewDataSource {
 public:
  virtual ~UIPickerViewDataSource() = default;
  virtual int numberOfComponents(UIPickerView& pickerView) = 0;
  virtual int numberOfRowsInComponent(UIPickerView& pickerView, int component) = 0;
};

// UIPickerViewDelegate; every requirement is optional (no title means an empty row).
class UIPickerViewDelegate {
 public:
  virtual ~UIPickerViewDelegate() = default;
  virtual std::optional<std::string> titleForRow(UIPickerView&, int /*row*/, int /*component*/) { return std::nullopt; }
  virtual std::optional<NSAttributedString> attributedTitleForRow(UIPickerView&, int /*row*/, int /*component*/) {
    return std::nullopt;
  }
  virtual void didSelectRow(UIPickerView&, int /*row*/, int /*component*/) {}
};

class UIPickerView : public UIView {
 public:
  using UIView::UIView;

  std::weak_ptr<UIPickerViewDataSource> dataSource;
  std::weak_ptr<UIPickerViewDelegate> delegate;

  int numberOfComponents();
  // 0 for a component that does not exist.
  int numberOfRows(int component);
  // Asks the data source again for every count.
  void reloadAllComponents();
  void reloadComponent(int component);

  // Selects `row` of `component` in code, without telling the delegate. A row or component that
  // does not exist changes nothing. Nothing is animated here; `animated` is kept for the callers.
  void selectRow(int row, int component, bool animated);
  // The selected row of `component`, -1 when it has no rows or does not exist.
  int selectedRow(int component);
  // The title row `row` of `component` shows (the delegate's attributed title, else its plain
  // title), or nullopt for a row that does not exist or has no title.
  std::optional<NSAttributedString> titleOfRow(int row, int component);

  // The applicant spins `component` to `row`: it is selected and the delegate is told. False, and
  // nothing happens, when that row does not exist.
  bool pickRow(int row, int component);

  // The selected title of each component.
  std::string describeDetails() const override;

 private:
  void loadIfNeeded();
  std::optional<NSAttributedString> titleAt(int row, int component) const;
  void loadComponent(std::size_t component, UIPickerViewDataSource& source);

  bool loaded_ = false;
  std::vector<int> rows_;
  std::vector<int> selected_;
};

}  // namespace platform::ui

#endif  // PLATFORM_UI_PICKER_VIEW_H_
