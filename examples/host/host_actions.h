// The user's hand: each function tries one action on what is shown now and answers whether it
// was done. An action that cannot be done yet (the control is not there, disabled, or cannot be
// hit: hidden, covered, out of the key window, or a transition is running; platform/ui/hit_testing.h)
// changes nothing and says why in `why`, so the host can try again after the next turn of the main
// loop, as UI test drivers wait for a control to become hittable.
// Thread contract: main queue only.
#ifndef EXAMPLES_HOST_HOST_ACTIONS_H_
#define EXAMPLES_HOST_HOST_ACTIONS_H_

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "examples/host/host_script.h"
#include "examples/host/screen_watcher.h"
#include "platform/ui/view.h"

namespace talvex::host {

// The shown view below `root` (itself included) with that accessibility identifier that a finger
// reaches, looked up from the top (later subviews lie above earlier ones, a subview above its
// superview); when none is reached, the topmost of them; null when none is shown.
std::shared_ptr<platform::ui::UIView> findShownView(const std::shared_ptr<platform::ui::UIView>& root,
                                                    const std::string& identifier);

// A tap on a button or another control (touch-up-inside), on a text input (it takes the focus), or
// on a view with a tap recognizer. performStep() also taps the buttons of declarative trees that
// the screen hosts.
bool tapView(platform::ui::UIView& view, std::string* why = nullptr);
// Typing into a text field or text view: a tap gives it the focus, then it takes the text as one
// edit, each backspace character (U+0008) in it as a press of the delete key.
bool typeInto(platform::ui::UIView& view, const std::string& text, std::string* why = nullptr);

// Plays one step on the popup when one is up, else on the top screen. What the step itself gives
// (the export of a document picker) is added to `events`.
bool performStep(const ScriptStep& step, const ScreenWatcher& watcher, std::string* why = nullptr,
                 std::vector<HostEvent>* events = nullptr);

// Where the host keeps the documents the user exports: "Exports" beside the app's documents
// folder, created private (0700) when needed.
std::filesystem::path exportFolder();

}  // namespace talvex::host

#endif  // EXAMPLES_HOST_HOST_ACTIONS_H_
