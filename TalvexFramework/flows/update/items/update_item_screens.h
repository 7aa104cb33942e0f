// Makes the update items' screens known: the nibs of the password and device screens (and their
// makers, by which a passed gate opens them), and the scenes of the phone and e-mail lists, add
// screens and code screens in "UpdateMobileVerificationStoryboard" and
// "UpdateEmailVerificationStoryBoard"; then those of the security-question, location, passport and national-ID
// items. Safe to call again: a later call puts the same screens back.
// Thread contract: main queue, or the thread of the entry call.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_ITEM_SCREENS_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_ITEM_SCREENS_H_

namespace talvex {

void registerUpdateItemScreens();

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_ITEM_SCREENS_H_
