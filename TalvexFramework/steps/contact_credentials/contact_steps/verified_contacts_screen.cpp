/*
 * Runs the verified list: viewDidLoad asks the view model for the items and wires the buttons and
 * table, and handle turns outputs into a table reload or the step-engine hand-off. The data source
 * methods read only shownRows_, the snapshot taken at the last ItemsFetched. Cell taps come back
 * as Delete or MakeDefault inputs on input_, the same stream that approve and the fetch use.
 */
#include "TalvexFramework/steps/contact_credentials/contact_steps/verified_contacts_screen.h"

#include "TalvexFramework/steps/contact_credentials/contact_steps/contact_table.h"

#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/engine/app_configurations_view_model.h"
#include "TalvexFramework/steps/contact_credentials/contact_steps/scene_views.h"
#include "TalvexFramework/uikit/base/bind_outputs.h"
#include "platform/dispatch/dispatch_queue.h"

namespace talvex {

namespace ui = platform::ui;

VerifiedContactsScreen::VerifiedContactsScreen(std::shared_ptr<VerifiedContactsViewModel> viewModel)
    : screenViewModel_(std::move(viewModel)) {}

void VerifiedContactsScreen::viewDidLoad() {
  // Set before the base class's viewDidLoad runs, so the view model is in place for whatever that
  // call does with it.
  viewModel = screenViewModel_;
  BaseViewController::viewDidLoad();
  input_.send(VerifiedContactsInput::GetItems{});
  const auto self = sharedAs<VerifiedContactsScreen>();
  auto approve = approveButton.lock();
  approve->setTitle(texts::confirmAndContinue(), ui::UIControlState::normal);
  approve->addTarget(self, &VerifiedContactsScreen::approveButtonAction, ui::touchUpInside);
  auto add = addButton();
  add->setTitle(addButtonTitle(), ui::UIControlState::normal);
  add->addTarget(self, &VerifiedContactsScreen::addButtonAction, ui::touchUpInside);
  auto table = tableView();
  contact_steps::setUpContactTable(*table, self);
  contact_steps::attachDismissKeyboard(self);
}

void VerifiedContactsScreen::bind() {
  bindError();
  bindLoading();
  bindOutputs(*this, screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables),
              [](const std::shared_ptr<VerifiedContactsScreen>& self, const VerifiedContactsViewModel::Output& output) {
                self->handle(output);
              });
}

void VerifiedContactsScreen::handle(const VerifiedContactsViewModel::Output& output) {
  platform::dispatch::assertOnMainQueue();
  std::visit(Overloaded{
                 [this](const VerifiedContactsOutput::ItemsFetched&) {
                   // Copying the rows here keeps the row count and the cells consistent with each
                   // other until the next reload, even if the view model's list changes in
                   // between.
                   shownRows_ = screenViewModel_->rows();
                   addButton()->setHidden(hidesAddButton(shownRows_.size()));
                   tableView()->reloadData();
                 },
                 [this](const VerifiedContactsOutput::ApprovedSuccessfully&) {
                   screenViewModel_->configurationViewModel()->navigateToNextStep(sharedAs<ui::UIViewController>());
                 },
                 [](const auto&) {},
             },
             output);
}

int VerifiedContactsScreen::numberOfRowsInSection(ui::UITableView&, int) { return static_cast<int>(shownRows_.size()); }

std::shared_ptr<ui::UITableViewCell> VerifiedContactsScreen::cellForRowAt(ui::UITableView& table,
                                                                          ui::IndexPath indexPath) {
  std::weak_ptr<VerifiedContactsScreen> weak = sharedAs<VerifiedContactsScreen>();
  // The style closure captures the raw screen because contactCell calls it before returning.
  // `send` goes into the cell's tap handlers, which outlive this call, so it holds the screen
  // weakly and drops taps once the screen is gone.
  return contact_steps::contactCell(
      table, indexPath, shownRows_, [this](UserDataItemView& cell) { styleCell(cell); },
      [weak](const VerifiedContactsViewModel::Input& input) {
        if (auto self = weak.lock()) self->input_.send(input);
      });
}

void VerifiedContactsScreen::approveButtonAction() { input_.send(VerifiedContactsInput::Approve{}); }

void VerifiedContactsScreen::addButtonAction() {
  // The add screen opens only when no request of the list's view model is running.
  if (screenViewModel_->isRequestInFlight()) return;
  pushAddScreen();
}

}  // namespace talvex
