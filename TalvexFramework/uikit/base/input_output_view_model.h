// The shape of a view model whose screen talks to it in `Input` cases and hears back in `Output`
// cases, each a std::variant of small structs:
//
//   class PasswordViewModel final : public ViewModel,
//                                   public InputOutputViewModel<PasswordViewModel, PasswordInput, PasswordOutput> {
//     void handle(const PasswordInput& input) override;     // the one entry point
//   };
//   // in the screen's bind(), once:
//   viewModel->transform(input_.eraseToAnyPublisher(), cancellables)
//       .receive(DispatchQueue::main())
//       .sink([weak](const PasswordOutput& output) { ... });
//
// transform() subscribes to the screen's inputs holding the view model weakly (an input sink never
// keeps its view model alive) and hands each case to handle(); the view model answers with
// publish(), so only the view model writes its outputs.
// Thread contract: inputs are handled on the queue they are sent on (the main queue for a screen);
// publish() may be called from any thread.
#ifndef TALVEXFRAMEWORK_UIKIT_BASE_INPUT_OUTPUT_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_UIKIT_BASE_INPUT_OUTPUT_VIEW_MODEL_H_

#include <memory>

#include "platform/reactive/any_publisher.h"
#include "platform/reactive/cancellable.h"
#include "platform/reactive/passthrough_subject.h"

namespace talvex {

template <class Self, class Input, class Output>
class InputOutputViewModel : public std::enable_shared_from_this<Self> {
 public:
  using InputType = Input;
  using OutputType = Output;

  virtual ~InputOutputViewModel() = default;

  // Subscribes to `input` (the subscription goes into `cancellables`, the screen's set) and
  // returns the outputs, which never fail.
  platform::reactive::AnyPublisher<Output> transform(platform::reactive::AnyPublisher<Input> input,
                                                     platform::reactive::Cancellables& cancellables) {
    std::weak_ptr<Self> weak = this->weak_from_this();
    input
        .sink([](const platform::reactive::Completion&) {},
              [weak](const Input& received) {
                if (auto self = weak.lock()) static_cast<InputOutputViewModel*>(self.get())->handle(received);
              })
        .store(cancellables);
    return output_.eraseToAnyPublisher();
  }

 protected:
  // The one entry point of the screen's inputs.
  virtual void handle(const Input& input) = 0;
  void publish(const Output& output) const { output_.send(output); }

 private:
  platform::reactive::PassthroughSubject<Output> output_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_UIKIT_BASE_INPUT_OUTPUT_VIEW_MODEL_H_
