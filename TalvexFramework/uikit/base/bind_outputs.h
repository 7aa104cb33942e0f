// Binds a view model's outputs to its screen, the one way every screen does it: each output reaches
// `handle` on the main queue together with the screen (a shared_ptr, held for the call only; the
// binding itself holds the screen weakly); an output that finds the screen gone prints "bind()"
// and is dropped. The subscription is kept in the screen's `cancellables`, for the screen's life.
//
//   void PasswordViewController::bind() {
//     bindLoading();
//     bindError();
//     bindOutputs(*this, screenViewModel_->transform(input.eraseToAnyPublisher(), cancellables),
//                 [](const std::shared_ptr<PasswordViewController>& self, const PasswordViewModel::Output&) {...});
//   }
//
// Thread contract: call on the main queue; the outputs may be sent on any queue.
#ifndef TALVEXFRAMEWORK_UIKIT_BASE_BIND_OUTPUTS_H_
#define TALVEXFRAMEWORK_UIKIT_BASE_BIND_OUTPUTS_H_

#include <iostream>
#include <memory>
#include <utility>

#include "platform/dispatch/dispatch_queue.h"
#include "platform/reactive/any_publisher.h"
#include "platform/reactive/completion.h"

namespace talvex {

// What an output does when its screen has gone: the screens print "bind()"; a few stay silent.
enum class WhenScreenGone { printBind, drop };

template <class Screen, class Output, class Handle>
void bindOutputs(Screen& screen, platform::reactive::AnyPublisher<Output> outputs, Handle handle,
                 WhenScreenGone whenGone = WhenScreenGone::printBind) {
  std::weak_ptr<Screen> weak = screen.template sharedAs<Screen>();
  outputs.receive(platform::dispatch::DispatchQueue::main())
      .sink([](const platform::reactive::Completion&) {},
            [weak, whenGone, handle = std::move(handle)](const Output& output) {
              auto self = weak.lock();
              if (!self) {
                if (whenGone == WhenScreenGone::printBind) std::cout << "bind()" << std::endl;
                return;
              }
              handle(self, output);
            })
      .store(screen.cancellables);
}

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_UIKIT_BASE_BIND_OUTPUTS_H_
