// The segmented control and the export document picker of the stand-in platform.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "platform/foundation/file_manager.h"
#include "platform/ui/document_picker_view_controller.h"
#include "platform/ui/segmented_control.h"
#include "platform/ui/view_description.h"
#include "support/test_environment.h"
#include "uikit/uikit_test_support.h"

namespace platform::ui::testing {
namespace {

using SegmentedControlTest = UIKitTest;

// Adds a control at a fixed frame to the root view, so descriptions of the screen include it.
std::shared_ptr<UISegmentedControl> shownControl(UIViewController& root) {
  auto control = std::make_shared<UISegmentedControl>(CGRect{{10, 100}, {300, 32}});
  control->accessibilityIdentifier = "pageSegmentController";
  root.view()->addSubview(control);
  return control;
}

TEST_F(SegmentedControlTest, SegmentsSelectionAndDescription) {
  auto root = screen("root");
  show(root);
  auto control = shownControl(*root);
  // A control with no segments has no selection.
  EXPECT_EQ(control->selectedSegmentIndex(), UISegmentedControl::noSegment);
  // Inserting at 0, 1 and 2 gives "1" "2" "3"; then "0" goes to the front and index 99 appends
  // "last", making five segments.
  for (std::size_t i = 0; i < 3; ++i) control->insertSegment(std::to_string(i + 1), i, false);
  control->insertSegment("0", 0, false);
  control->insertSegment("last", 99, false);  // past the end appends
  EXPECT_EQ(control->numberOfSegments(), 5u);
  EXPECT_EQ(control->titleForSegment(0), "0");
  EXPECT_EQ(control->titleForSegment(4), "last");
  // Index 5 is one past the last of five segments.
  EXPECT_EQ(control->titleForSegment(5), std::nullopt);

  control->setSelectedSegmentIndex(2);
  // The brackets mark the selected segment, index 2, titled "2".
  EXPECT_EQ(control->describeDetails(), R"("0" "1" ["2"] "3" "last")");
  // An insert before the selection keeps the same segment selected.
  control->insertSegment("a", 0, false);
  // After the insert at 0 the selection moves to index 3, which still holds "2".
  EXPECT_EQ(control->titleForSegment(control->selectedSegmentIndex()), "2");
  // Indexes that name no segment select none.
  for (int index : {-1, 6, 100}) {
    control->setSelectedSegmentIndex(index);
    EXPECT_EQ(control->selectedSegmentIndex(), UISegmentedControl::noSegment) << index;
  }
  control->setSelectedSegmentIndex(1);
  control->removeAllSegments();
  EXPECT_EQ(control->numberOfSegments(), 0u);
  EXPECT_EQ(control->selectedSegmentIndex(), UISegmentedControl::noSegment);
  control->setEnabled(false);
  // Descriptions say when there are no segments and when the control is disabled.
  EXPECT_EQ(control->describeDetails(), "no segments disabled");

  // A hidden control leaves the screen's description.
  control->insertSegment("1", 0, false);
  EXPECT_NE(describeView(*root->view()).find("UISegmentedControl #pageSegmentController"), std::string::npos);
  control->setHidden(true);
  // The hidden control, identifier included, is gone from the screen's description.
  EXPECT_EQ(describeView(*root->view()).find("pageSegmentController"), std::string::npos);
}

TEST_F(SegmentedControlTest, OnlyAUsersTapOnAnEnabledSegmentSelectsAndSendsValueChanged) {
  auto root = screen("root");
  show(root);
  auto control = shownControl(*root);
  for (std::size_t i = 0; i < 3; ++i) control->insertSegment(std::to_string(i + 1), i, false);
  int changes = 0;
  control->addAction([&](UIControl&) { ++changes; }, valueChanged);
  control->setSelectedSegmentIndex(0);  // set in code: no event
  EXPECT_EQ(changes, 0);
  // A tap returns true, selects segment 2 and sends valueChanged once.
  EXPECT_TRUE(control->tapSegment(2));
  EXPECT_EQ(control->selectedSegmentIndex(), 2);
  EXPECT_EQ(changes, 1);
  // Index 3 is past three segments.
  EXPECT_FALSE(control->tapSegment(3));
  // Only segment 1 is disabled here; the next call disables the whole control.
  control->setEnabled(false, 1);
  EXPECT_FALSE(control->tapSegment(1));
  control->setEnabled(false);
  EXPECT_FALSE(control->tapSegment(0));
  // None of the refused taps changed the selection or sent an event.
  EXPECT_EQ(control->selectedSegmentIndex(), 2);
  EXPECT_EQ(changes, 1);
}

// Keeps each list of exported paths the picker reports and counts cancellations.
class Listener : public UIDocumentPickerDelegate {
 public:
  void documentPickerDidPickDocumentsAt(UIDocumentPickerViewController&,
                                        const std::vector<std::filesystem::path>& urls) override {
    picked.push_back(urls);
  }
  void documentPickerWasCancelled(UIDocumentPickerViewController&) override { ++cancelled; }
  std::vector<std::vector<std::filesystem::path>> picked;
  int cancelled = 0;
};

class DocumentPickerTest : public UIKitTest {
 protected:
  // Each test starts from a fresh folder with an empty exports folder and a 17-byte document.
  void SetUp() override {
    folder_ = talvex::testing::appHome() / "picker";
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "exports");
    source_ = folder_ / "Contract7.pdf";
    std::ofstream(source_) << "%PDF-1.4 contract";
  }
  std::shared_ptr<UIDocumentPickerViewController> presentPicker(bool asCopy) {
    auto picker = std::make_shared<UIDocumentPickerViewController>(std::vector{source_}, asCopy);
    picker->shouldShowFileExtension = true;
    picker->delegate = listener_;
    root_ = screen("root");
    show(root_);
    root_->present(picker, true);
    // Moves the test clock on one second so the animated presentation has run before the test
    // checks.
    advance(1);
    return picker;
  }
  std::filesystem::path folder_, source_;
  std::shared_ptr<Listener> listener_ = std::make_shared<Listener>();
  // Kept so tests can check what the root presents after exports and cancels.
  std::shared_ptr<LoggingController> root_;
};

TEST_F(DocumentPickerTest, ExportingAsACopyWritesAPrivateCopyDismissesAndTellsTheDelegate) {
  auto picker = presentPicker(true);
  EXPECT_NE(describeViewController(*picker).find("documentName.0 \"Contract7.pdf\""), std::string::npos);
  // A destination that is no folder: nothing happens.
  EXPECT_EQ(picker->exportTo(folder_ / "missing"), std::nullopt);
  EXPECT_EQ(root_->presentedViewController(), picker);

  auto exported = picker->exportTo(folder_ / "exports");
  ASSERT_TRUE(exported);
  ASSERT_EQ(exported->size(), 1u);
  EXPECT_EQ(exported->front(), folder_ / "exports" / "Contract7.pdf");
  // "%PDF-1.4" is 8 bytes, plus a space, plus "contract" at 8 bytes, makes the 17 bytes written in
  // SetUp.
  EXPECT_EQ(
      foundation::FileManager::contents(exported->front(), UIDocumentPickerViewController::maximumFileSize)->size(),
      17u);
  struct stat info{};
  ASSERT_EQ(stat(exported->front().c_str(), &info), 0);
  // The exported copy is readable and writable by its owner only.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_TRUE(std::filesystem::exists(source_));  // a copy leaves the document
  // The delegate hears once, with exactly the paths exportTo returned.
  EXPECT_EQ(listener_->picked, (std::vector<std::vector<std::filesystem::path>>{*exported}));
  advance(1);
  // The picker dismisses itself once the clock moves on.
  EXPECT_EQ(root_->presentedViewController(), nullptr);
}

TEST_F(DocumentPickerTest, CancellingOrAMissingDocumentWritesNothing) {
  std::filesystem::remove(source_);
  auto picker = presentPicker(true);
  // With the document deleted before presenting, the export returns nullopt and writes nothing.
  EXPECT_EQ(picker->exportTo(folder_ / "exports"), std::nullopt);
  EXPECT_TRUE(std::filesystem::is_empty(folder_ / "exports"));
  picker->cancel();
  // Cancelling tells the delegate once and reports no exported documents.
  EXPECT_EQ(listener_->cancelled, 1);
  EXPECT_TRUE(listener_->picked.empty());
  advance(1);
  EXPECT_EQ(root_->presentedViewController(), nullptr);
}

TEST_F(DocumentPickerTest, ExportingWithoutACopyMovesTheDocument) {
  auto picker = presentPicker(false);
  ASSERT_TRUE(picker->exportTo(folder_ / "exports"));
  // Without a copy the document leaves its source folder and appears in the destination under the
  // same name.
  EXPECT_FALSE(std::filesystem::exists(source_));
  EXPECT_TRUE(std::filesystem::exists(folder_ / "exports" / "Contract7.pdf"));
}

}  // namespace
}  // namespace platform::ui::testing
