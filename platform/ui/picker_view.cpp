/*
 * Caches each component's row count and selected row in two parallel vectors. They are filled from
 * the data source on the first query or on a reload, and every public read that needs counts goes
 * through loadIfNeeded. Titles are asked from the delegate on demand and never cached.
 */
#include "platform/ui/picker_view.h"

#include <algorithm>

#include "platform/dispatch/dispatch_queue.h"

namespace platform::ui {

void UIPickerView::loadIfNeeded() {
  if (!loaded_) reloadAllComponents();
}

void UIPickerView::loadComponent(std::size_t component, UIPickerViewDataSource& source) {
  const int rows = std::max(0, source.numberOfRowsInComponent(*this, static_cast<int>(component)));
  rows_[component] = rows;
  int& selected = selected_[component];
  // Keeps the selection inside the new count: 5 with 3 rows becomes 2, the -1 of a new component
  // becomes 0, and any selection becomes -1 when the component has no rows.
  selected = rows == 0 ? -1 : std::clamp(selected, 0, rows - 1);
}

void UIPickerView::reloadAllComponents() {
  dispatch::assertOnMainQueue();
  loaded_ = true;
  auto source = dataSource.lock();
  const int components = source ? std::max(0, source->numberOfComponents(*this)) : 0;
  // Counts are rebuilt from scratch, but resize keeps the selections of components that still
  // exist. With no data source there are zero components, so the loop never touches the null
  // source.
  rows_.assign(static_cast<std::size_t>(components), 0);
  selected_.resize(static_cast<std::size_t>(components), -1);
  for (std::size_t component = 0; component < rows_.size(); ++component) loadComponent(component, *source);
}

void UIPickerView::reloadComponent(int component) {
  dispatch::assertOnMainQueue();
  if (!loaded_) return reloadAllComponents();
  auto source = dataSource.lock();
  if (!source || component < 0 || component >= static_cast<int>(rows_.size())) return;
  loadComponent(static_cast<std::size_t>(component), *source);
}

int UIPickerView::numberOfComponents() {
  loadIfNeeded();
  return static_cast<int>(rows_.size());
}

int UIPickerView::numberOfRows(int component) {
  loadIfNeeded();
  if (component < 0 || component >= static_cast<int>(rows_.size())) return 0;
  return rows_[static_cast<std::size_t>(component)];
}

void UIPickerView::selectRow(int row, int component, bool /*animated*/) {
  dispatch::assertOnMainQueue();
  // numberOfRows returns 0 for a component that does not exist, so this check also keeps the index
  // into selected_ in range.
  if (row < 0 || row >= numberOfRows(component)) return;
  selected_[static_cast<std::size_t>(component)] = row;
}

int UIPickerView::selectedRow(int component) {
  loadIfNeeded();
  if (component < 0 || component >= static_cast<int>(selected_.size())) return -1;
  return selected_[static_cast<std::size_t>(component)];
}

std::optional<NSAttributedString> UIPickerView::titleOfRow(int row, int component) {
  dispatch::assertOnMainQueue();
  if (row < 0 || row >= numberOfRows(component)) return std::nullopt;
  return titleAt(row, component);
}

std::optional<NSAttributedString> UIPickerView::titleAt(int row, int component) const {
  auto d = delegate.lock();
  if (!d) return std::nullopt;
  // The delegate's requirements take the picker as on the platform, which does not change it.
  auto& self = const_cast<UIPickerView&>(*this);
  // The attributed title wins; a plain title is wrapped with empty attributes.
  if (auto attributed = d->attributedTitleForRow(self, row, component)) return attributed;
  if (auto title = d->titleForRow(self, row, component)) return NSAttributedString{*title, {}, {}};
  return std::nullopt;
}

bool UIPickerView::pickRow(int row, int component) {
  dispatch::assertOnMainQueue();
  if (row < 0 || row >= numberOfRows(component)) return false;
  selected_[static_cast<std::size_t>(component)] = row;
  if (auto d = delegate.lock()) d->didSelectRow(*this, row, component);
  return true;
}

std::string UIPickerView::describeDetails() const {
  // The picker as it stands: one not yet loaded shows nothing.
  std::string out;
  // Reads the cached selections without loading. An unloaded picker gives an empty string, and two
  // components with "May" and no selection give "May" "".
  for (std::size_t component = 0; component < selected_.size(); ++component) {
    if (!out.empty()) out += ' ';
    const int row = selected_[component];
    auto title = row < 0 ? std::nullopt : titleAt(row, static_cast<int>(component));
    // Appended piece by piece: GCC 12 reports a false -Wrestrict for `"\"" + std::string(...)`.
    out += '"';
    if (title) out += title->string;
    out += '"';
  }
  return out;
}

}  // namespace platform::ui
